/*
 * Compares single pixels of the sheet row preview with the places they should show, first fitted
 * and then after zooming and dragging. The fixture's size makes the fitted scale exactly one, so
 * At can take millimetres; after a zoom its arguments are plain pixels from the same fixed point.
 */
#include "designer/connectors/windows/uSheetRowPreview.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/support/uTesting.h"

#include <QTest>

namespace {

constexpr QRgb Background = 0xFFF1F1F1;
constexpr QRgb Sheet = 0xFFFFFFFF;
constexpr QRgb SecondPart = 0xFF9FC4E4;

TPolygonD Square(double from, double to)
{
    return {{{from, from}, {to, from}, {to, to}, {from, to}}, true};
}

/// Two sheets of 300 × 100 mm, fitted at one pixel per mm, with a square ring in the corner of the second.
struct SheetRowPreview : testing::Test {
    SheetRowPreview()
    {
        const TPolygonRegion ring = BuildRegion({Square(10, 40), Square(20, 30)});
        // 15 + 300 + 20 + 300 + 15 = 650: margins, sheets and gap fill the width at scale one.
        Preview.resize(650, 400);
        Preview.show();
        Preview.SetResult({.Settings = {300, 100},
                           .Placements = {{.PartIndex = 7, .SheetIndex = 1, .Geometry = ring}},
                           .TotalCount = 8,
                           .SheetCount = 2});
    }

    QImage Picture() { return Preview.grab().toImage(); }

    /// The pixel at a point of the fitted row, measured from the first sheet's lower left corner.
    QRgb At(int x, int y) { return Picture().pixel(15 + x, (505 + Preview.fontMetrics().height()) / 2 - y); }

    void Wheel(int notches)
    {
        QWheelEvent turn({9, 9}, {}, {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Preview, &turn);
    }

    TSheetRowPreview Preview{"preview"};
};

} // namespace

TEST_F(SheetRowPreview, SheetsStandApartAndHolesStayOpen)
{
    EXPECT_EQ(At(297, 50), Sheet);
    EXPECT_EQ(At(303, 50), Background);
    EXPECT_EQ(At(317, 50), Background);
    EXPECT_EQ(At(335, 15), SecondPart);
    EXPECT_EQ(At(345, 25), Sheet);
    // If Y pointed down, this point would fall on the part, at height 100 - 85 = 15.
    EXPECT_EQ(At(335, 85), Sheet);
}

TEST_F(SheetRowPreview, ItZoomsWithinLimitsPansAndFitsAgain)
{
    const QImage fitted = Picture();
    // Forty notches would give 1.15^-40, about 0.004, but the scale stops at 0.1, where a sheet is
    // 30 pixels wide and the whole row 62.
    Wheel(-40);
    EXPECT_EQ(At(27, 5), Sheet);
    EXPECT_EQ(At(65, 5), Background);
    Wheel(10); // 0.1 × 1.15^10 = 0.405
    EXPECT_EQ(At(119, 20), Sheet);
    EXPECT_EQ(At(124, 20), Background);

    Wheel(40);
    QTest::mousePress(&Preview, Qt::LeftButton, {}, {3400, 100});
    QTest::mouseMove(&Preview, {200, 200});
    QTest::mouseRelease(&Preview, Qt::LeftButton, {}, {200, 200});
    // The scale has stopped at 10. The part's left edge at 320 + 10 = 330 mm is 3300 pixels out,
    // and the drag by -3200 brings it to 100.
    EXPECT_EQ(At(97, 50), Sheet);
    EXPECT_EQ(At(103, 50), SecondPart);

    QTest::mouseDClick(&Preview, Qt::LeftButton);
    EXPECT_EQ(Picture(), fitted);
}
