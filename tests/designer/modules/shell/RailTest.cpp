/*
 * Checks where the rail and the window docked beside it are placed, first as plain arithmetic on a
 * made-up work area and then with real widgets. The second test reads and writes the application's
 * settings, so it needs them without a saved place at the start and clears them at the end.
 */
#include "designer/modules/shell/uModulePanel.h"
#include "designer/modules/shell/uRailPlacement.h"
#include "tests/support/uWindowDriver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

TEST(RailPlacement, AWindowDocksOnTheSideThatHasRoom)
{
    const QRect workArea(-1920, 40, 1920, 1000); // A monitor left of the main one, under a task bar.
    // The rail sits at the right edge, centred in height: 40 + (1000 − 448) / 2 = 316.
    EXPECT_EQ(DefaultRailPosition({60, 448}, workArea), QPoint(-60, 316));

    // The flyout is centred on the rail, then kept inside the work area. First case: x is −60 −
    // 900 and y is 316 + 224 − 300 = 240. The third would get 516 and is held at 1040 − 600 = 440.
    const struct {
        QPoint Rail;
        QSize Flyout;
        QPoint Expected;
    } cases[] = {
        {{-60, 316}, {900, 600}, {-960, 240}},    // Right edge.
        {{-1920, 40}, {900, 600}, {-1860, 40}},   // Top left corner.
        {{-1020, 592}, {900, 600}, {-1920, 440}}, // Just fits on the left, though the right has more room.
        {{-1021, 316}, {900, 600}, {-961, 240}},  // Just does not.
        {{-900, 316}, {1200, 600}, {-1920, 240}}, // Fits on neither side.
        {{-60, 316}, {2500, 1500}, {-1920, 40}},  // Larger than the work area.
    };
    for (const auto& test : cases)
        EXPECT_EQ(FlyoutPosition(test.Flyout, {test.Rail, QSize(60, 448)}, workArea), test.Expected) << test.Rail.x();

    // At half time the slide has covered three quarters of the way, or one quarter when the last
    // argument is true.
    EXPECT_EQ(SlideX(1000, 200, 0.5, false), 400);
    EXPECT_EQ(SlideX(200, 1000, 0.5, true), 400);
}

TEST(Rail, ADragMovesTheDockedWindowAndIsRememberedWhileAMonitorShowsThePlace)
{
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const auto placeOfANewRail = [&] {
        TfrmModulePanel rail;
        rail.ShowPanel(screen);
        return rail.pos();
    };
    const QPoint defaultPlace = DefaultRailPosition({60, 448}, screen.availableGeometry());
    EXPECT_EQ(placeOfANewRail(), defaultPlace);

    TfrmModulePanel rail;
    QWidget flyout;
    flyout.resize(300, 5000);
    rail.ShowPanel(screen);
    rail.ShowFlyout(flyout);
    QWidget* grip = &TWindowDriver(rail).Find("btnPanelMove");
    QTest::mousePress(grip, Qt::LeftButton, {}, {19, 19});
    // The pointer goes far past the left edge, so the rail stops at 0, while the 50 upwards count
    // in full.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, {-5000, 19 - 50});

    EXPECT_EQ(rail.pos(), QPoint(0, defaultPlace.y() - 50));
    EXPECT_EQ(flyout.pos(), QPoint(60, 0));
    EXPECT_EQ(flyout.frameSize().height(), screen.availableSize().height());
    EXPECT_EQ(placeOfANewRail(), rail.pos());

    QSettings().setValue("ModulePanel/Left", -3000);
    EXPECT_EQ(placeOfANewRail(), defaultPlace);
    QSettings().clear();
}
