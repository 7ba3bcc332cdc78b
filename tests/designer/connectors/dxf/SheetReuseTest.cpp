/*
 * Checks how ReuseSheets moves parts from later sheets into free space on earlier ones. TSheets
 * builds a layout of plain rectangles with chained calls to Put; Reused then runs the function on
 * it and returns the places as short texts. ReuseSheets changes the layout in place, so sheet
 * count and usage can be read from the same object afterwards.
 */
#include "designer/connectors/dxf/uDxfSheetReuse.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/designer/connectors/dxf/uDxfSamples.h"
#include "tests/support/uTesting.h"

using testing::ElementsAre;

namespace {

/// Rectangles on sheets of 1000 × 1000.
struct TSheets {
    // TotalCount doubles as the index of the part just added, so parts and placements stay in
    // step. Sheets must be given in ascending order, because the count is taken from the latest
    // call.
    TSheets& Put(int sheet, TPointD corner, double width, double height)
    {
        Parts.push_back({.Geometry = BuildRegion({{{{0, 0}, {width, 0}, {width, height}, {0, height}}, true}}),
                         .LinearContours = true});
        Layout.Placements.push_back(PlacementOf(Parts, Layout.TotalCount++, sheet, corner));
        Layout.SheetCount = sheet + 1;
        return *this;
    }

    /// Where each part is afterwards, as "sheet: x y".
    QStringList Reused()
    {
        ReuseSheets(Parts, Layout);
        QStringList places;
        for (const TNestPlacement& placement : Layout.Placements) {
            const TPointD corner = RegionBounds(placement.Geometry).LowerLeft();
            // Each rectangle has its corner at the origin and is not turned, so its translation
            // has to equal its lower left corner. This catches a move that updates only one of the
            // two.
            EXPECT_LT(PointDistance(corner, placement.Translation), 1e-9);
            EXPECT_EQ(placement.Geometry, placement.CollisionGeometry);
            places << Format("%d: %s %s", placement.SheetIndex, FormatFloat("0.##", corner.X, u'.'),
                             FormatFloat("0.##", corner.Y, u'.'));
        }
        return places;
    }

    std::vector<TNestPart> Parts;
    TNestResult Layout{.Settings = {.SheetWidth = 1000, .SheetHeight = 1000, .Clearance = 0, .BorderGap = 0},
                       .UsagePercent = 20};
};

} // namespace

TEST(SheetReuse, BandsAreTriedAboveRightBelowAndLeft)
{
    // The part needs 300. Above a square at (400, 400) there are 400 left, from y = 600. At (400,
    // 800) nothing is free above, so the strip from x = 600 is used.
    const std::pair<TPointD, QString> cases[] = {
        {{400, 400}, "0: 0 600"}, {{400, 800}, "0: 600 0"}, {{800, 800}, "0: 0 0"}, {{800, 0}, "0: 0 200"}};
    for (const auto& [corner, place] : cases)
        EXPECT_EQ(TSheets().Put(0, corner, 200, 200).Put(1, {50, 50}, 300, 300).Reused()[1], place);
    // Only the left side is free here, as the obstacle takes the full height at the right edge.
    EXPECT_EQ(TSheets().Put(0, {800, 0}, 200, 1000).Put(1, {50, 50}, 300, 300).Reused()[1], "0: 0 0");
}

TEST(SheetReuse, ASheetMovesAsAWholeWhenItCanAndElsePartByPart)
{
    TSheets whole;
    // The two parts span 600 × 250 from (100, 100). Moved together to (0, 400), the second goes
    // from (500, 150) to (400, 450).
    whole.Put(0, {0, 0}, 1000, 400).Put(1, {100, 100}, 200, 200).Put(1, {500, 150}, 200, 200);
    EXPECT_THAT(whole.Reused(), ElementsAre("0: 0 0", "0: 0 400", "0: 400 450"));
    EXPECT_EQ(whole.Layout.SheetCount, 1);
    // The same area on one sheet instead of two doubles the 20 percent.
    EXPECT_EQ(whole.Layout.UsagePercent, 40);

    // Together these two are 1000 high and cannot fit into the remaining 600, but each fits alone.
    EXPECT_THAT(TSheets().Put(0, {0, 0}, 1000, 400).Put(1, {0, 0}, 200, 200).Put(1, {0, 800}, 200, 200).Reused(),
                ElementsAre("0: 0 0", "0: 0 400", "0: 0 600"));
}

TEST(SheetReuse, AnEmptiedSheetTakesNothingAndTheLaterOnesMoveUp)
{
    TSheets sheets;
    // Sheet 1 is emptied into sheet 0. The last part would fit there, yet goes above the large one
    // at 5 + 600 = 605, and that sheet becomes number 1.
    sheets.Put(0, {0, 0}, 1000, 700).Put(1, {0, 0}, 100, 100).Put(2, {5, 5}, 600, 600).Put(3, {0, 0}, 300, 300);
    EXPECT_THAT(sheets.Reused(), ElementsAre("0: 0 0", "0: 0 700", "1: 5 5", "1: 0 605"));
    EXPECT_EQ(sheets.Layout.SheetCount, 2);
}

TEST(SheetReuse, MovedPartsKeepTheClearanceAndABorderSmallerThanHalfOfIt)
{
    TSheets sheets;
    sheets.Layout.Settings.Clearance = 10;
    sheets.Layout.Settings.BorderGap = 2;
    sheets.Put(0, {3, 3}, 990, 397).Put(1, {50, 50}, 300, 300);
    EXPECT_EQ(ErrorOf([&] { ReuseSheets(sheets.Parts, sheets.Layout, [] { return true; }); }), "Nesting iptal edildi.");
    // 410.2 is the top edge at 400, the clearance of 10 and a margin of 0.2; 2.1 is the border of
    // 2 and 0.1. Half the clearance, 5, must not replace the smaller border. The cancelled call
    // before has not spoiled the layout.
    EXPECT_THAT(sheets.Reused(), ElementsAre("0: 3 3", "0: 2.1 410.2"));
}
