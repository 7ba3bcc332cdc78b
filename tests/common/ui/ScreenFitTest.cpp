#include "common/ui/uScreenFit.h"
#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// Openbox's frame: a 20 px title bar and a 5 px foot.
constexpr QMargins Frame(1, 20, 1, 5);

QRect Outer(const QRect& client)
{
    return client.marginsAdded(Frame);
}

} // namespace

TEST(ScreenFit, AFrameThatFitsKeepsItsSizeAndOneThatDoesNotGetsAllTheWorkArea)
{
    struct TCase {
        QSize Client, Minimum;
        QRect WorkArea;
        QSize Expected, ExpectedMinimum;
    };
    const QRect laptop(0, 0, 1366, 728); // 1366 × 768 above a 40 px taskbar.
    const TCase cases[] = {
        {{1064, 744}, {920, 680}, {0, 0, 1600, 1000}, {1064, 744}, {920, 680}},
        {{1064, 744}, {920, 680}, laptop, {1064, 703}, {920, 680}},
        {{1064, 744}, {920, 680}, {0, 0, 1280, 720}, {1064, 695}, {920, 680}},
        // Smaller than the minimum: the minimum comes down to what the screen holds.
        {{1064, 744}, {920, 680}, {0, 0, 800, 600}, {798, 575}, {798, 575}},
        // The frame alone fills the height; the client keeps a pixel.
        {{300, 200}, {0, 0}, {0, 0, 1366, 20}, {300, 1}, {0, 0}},
    };
    for (const TCase& test : cases) {
        const TWindowFit fit = FitToWorkArea(test.Client, test.Minimum, Frame, test.WorkArea.center(), test.WorkArea);
        EXPECT_EQ(fit.Client.size(), test.Expected) << test.WorkArea.width() << " × " << test.WorkArea.height();
        EXPECT_EQ(fit.Minimum, test.ExpectedMinimum);
        if (test.WorkArea.height() > Frame.top() + Frame.bottom()) {
            EXPECT_TRUE(test.WorkArea.contains(Outer(fit.Client))) << test.WorkArea.width();
        }
    }
}

TEST(ScreenFit, TheFrameIsCentredAndThenMovedInsideTheWorkAreaWithItsTitleBar)
{
    const QRect workArea(100, 30, 1366, 728); // A second screen, below a taskbar at the top.
    const TWindowFit centred = FitToWorkArea({600, 400}, {}, Frame, workArea.center(), workArea);
    EXPECT_EQ(Outer(centred.Client).center(), workArea.center());

    for (const QPoint centre : {QPoint(0, 0), QPoint(5000, 5000), QPoint(120, 760)}) {
        const QRect outer = Outer(FitToWorkArea({1140, 708}, {}, Frame, centre, workArea).Client);
        EXPECT_TRUE(workArea.contains(outer)) << centre.x() << ", " << centre.y();
    }
    EXPECT_EQ(Outer(FitToWorkArea({1140, 708}, {}, Frame, {0, 0}, workArea).Client).topLeft(), workArea.topLeft());
}

TEST(ScreenFit, AWindowThatFitsIsLeftAsItWasBuilt)
{
    TToolWindow window("Araç", {400, 300}, {320, 200});
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(NewButton("btnRun", "Hesapla", {}));
    FitSizeToWorkArea(window, {0, 0, 1600, 1000});
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.minimumSize(), QSize(320, 200));
    EXPECT_EQ(window.findChildren<QScrollArea*>().size(), 0);
}

/// A window whose content is taller than the screen: the content scrolls and the closing row stays in sight.
class TTallWindow : public TToolWindow {
public:
    TTallWindow() : TToolWindow("Uzun", {500, 1100})
    {
        auto* fields = new QVBoxLayout(Content);
        for (int row = 0; row < 20; ++row)
            fields->addLayout(Captioned(QString::number(row), NewEdit("edtRow", {})));
        auto* page = new QVBoxLayout(this);
        page->setContentsMargins({});
        page->addWidget(Page, 1);
        page->addWidget(Use);
    }

    QWidget* Content = new QWidget;
    TScrollPage* Page = new TScrollPage(Content, "pgFields");
    QPushButton* Use = NewButton("btnUse", "Kullan", {});
};

TEST(ScreenFit, ATooTallWindowScrollsItsPageAndKeepsItsClosingButtonsInSight)
{
    TTallWindow window;
    const QSize natural = window.minimumSizeHint();
    ASSERT_GT(natural.height(), 500);

    const QRect small(0, 0, 1024, 500);
    const QMargins frame = ExpectedFrameMargins(window);
    EXPECT_TRUE(FitSizeToWorkArea(window, small));
    EXPECT_EQ(window.height(), small.height() - frame.top() - frame.bottom());
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.Page->verticalScrollBar()->isVisible());
    EXPECT_TRUE(window.rect().contains(window.Use->geometry()));
    EXPECT_LE(window.minimumHeight(), window.height());

    // On a large screen again it is as it was built, and nothing scrolls.
    EXPECT_FALSE(FitSizeToWorkArea(window, {0, 0, 1600, 1300}));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(500, 1100));
    EXPECT_EQ(window.minimumSizeHint(), natural);
    EXPECT_FALSE(window.Page->verticalScrollBar()->isVisible());
}

TEST(ScreenFit, AWindowWithoutAPageScrollsAsAWholeWhereItCannotShrink)
{
    TToolWindow window("Sabit", {400, 700});
    auto* rows = new QVBoxLayout(&window);
    for (int row = 0; row < 12; ++row) {
        rows->addWidget(NewButton("btnRow", QString::number(row), {}));
        rows->itemAt(row)->widget()->setMinimumHeight(50);
    }
    FitSizeToWorkArea(window, {0, 0, 800, 400});
    window.show();
    QApplication::processEvents();

    const auto* page = dynamic_cast<TScrollPage*>(window.findChild<QScrollArea*>());
    ASSERT_TRUE(page);
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 12);
    EXPECT_TRUE(page->isAncestorOf(window.findChildren<QPushButton*>().value(11)));
    EXPECT_LE(window.frameGeometry().height(), 400);
}

TEST(ScreenFit, TheFrameIsGuessedBeforeTheDesktopDrawsIt)
{
    const QWidget window;
    const QMargins frame = ExpectedFrameMargins(window);
    EXPECT_GT(frame.top(), frame.bottom()); // The title bar.
    EXPECT_EQ(ExpectedFrameSize(window), window.size().grownBy(frame));
}

TEST(ScreenFit, EveryWindowThatIsShownGetsItsFrameIntoTheWorkArea)
{
    FitWindowsToScreens(*qApp);
    TToolWindow window("Büyük", {2000, 1500});
    new QVBoxLayout(&window);
    window.show();
    QApplication::processEvents();
    const QRect frame = window.geometry().marginsAdded(ExpectedFrameMargins(window));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(frame));

    // Shown again on a screen that has room, it gets back the size that it was built with.
    window.hide();
    FitSizeToWorkArea(window, {0, 0, 2560, 1600});
    EXPECT_EQ(window.size(), QSize(2000, 1500));
}
