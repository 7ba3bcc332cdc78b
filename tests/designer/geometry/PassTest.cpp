/*
 * Runs nesting passes over a few small parts and compares order, positions and leftovers with
 * values worked out by hand. A test fills Parts and adjusts Settings first; Run then builds its
 * helpers from them, calls CalculateNestPass and has LayoutFaults check the layout. Where a pass
 * starts from an earlier result, Layout builds that result by hand. The Compaction tests share the
 * fixture but let TightenPlacements change such a layout in place, so they call LayoutFaults
 * themselves.
 */
#include "designer/geometry/uNestCompaction.h"
#include "designer/geometry/uNestContacts.h"
#include "designer/geometry/uNestPass.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/layout/uLayoutCheck.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

using namespace testing;

namespace {

TNestPart Plate(double width, double height)
{
    return PartOf({BoxPath(0, 0, width, height)});
}

std::vector<int> PartOrder(const TNestResult& result)
{
    std::vector<int> order;
    for (const TNestPlacement& placement : result.Placements)
        order.push_back(placement.PartIndex);
    return order;
}

// Compares just the lower left corner of the bounding box, within 0.011 on each axis; size and
// angle need checks of their own.
MATCHER_P2(LiesAt, x, y, "")
{
    const TBoundsD box = RegionBounds(arg.Geometry);
    *result_listener << "at " << box.MinX << ", " << box.MinY;
    return std::abs(box.MinX - x) < 0.011 && std::abs(box.MinY - y) < 0.011;
}

class Pass : public Test {
protected:
    TNestResult Run(TNestPassPlan plan = {}, const TNestResult& previous = {})
    {
        // Built anew for each call, because tests change Parts and Settings between runs. The plan
        // holds a mere pointer to this local, which must outlive the pass.
        TNestContactCache cache(Parts, Settings, 0.025, {});
        plan.ContactCache = &cache;
        TPreparedParts prepared(Parts, Settings);
        TNestResult result = CalculateNestPass(prepared, Settings, Callbacks, plan, previous);
        // Must stay an EXPECT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_THAT(LayoutFaults(Parts, result), IsEmpty());
        return result;
    }

    /// The first parts, unturned at the given positions; the others are left over.
    TNestResult Layout(const TPathD& positions) const
    {
        // Copies Settings and counts Parts as they are now, so both must be set before the call.
        // With four parts and one position, part 0 is placed and 1, 2 and 3 are left over.
        TNestResult result{.Settings = Settings, .TotalCount = static_cast<int>(Parts.size()), .SheetCount = 1};
        for (int index = 0; index < result.TotalCount; ++index)
            if (index < std::ssize(positions))
                result.Placements.push_back(
                    MakePlacement(index, Parts[index].Geometry, Parts[index].Geometry, 0, positions[index]));
            else
                result.Unplaced.push_back(index);
        return result;
    }

    // Filled by position, so the order of the fields in TNestSettings matters. A test that assigns
    // a whole new value gets the struct's defaults for the fields it does not name, not these
    // numbers.
    TNestSettings Settings{100, 100, 0, 0, 360, 10, 3600};
    std::vector<TNestPart> Parts;
    TNestCallbacks Callbacks;
};

using Compaction = Pass;

} // namespace

TEST_F(Pass, KeepsTheHeightOrTheWidthLowWithMarginsAndAllowances)
{
    Settings = {.RotationStep = 90, .TimeLimitSeconds = 3600};
    Parts = {Plate(30, 100), Plate(20, 90)};
    const TNestResult low = Run({.Strategy = 0});
    // Both plates are turned to lie flat, side by side: 9.1 + 100 + 9.2 = 118.3. Strategy 1 below
    // puts the second plate above the first at the same distance instead.
    EXPECT_THAT(low.Placements, ElementsAre(LiesAt(9.1, 9.1), LiesAt(118.3, 9.1)));
    EXPECT_EQ(low.Placements[0].Angle, 90);
    // The plates cover 3000 + 1800 = 4800, which is 0.24 percent of 2,000,000.
    EXPECT_NEAR(low.UsagePercent, 0.24, 1e-9);
    EXPECT_THAT(Run({.Strategy = 1}).Placements, ElementsAre(LiesAt(9.1, 9.1), LiesAt(9.1, 118.3)));
}

TEST_F(Pass, OrdersPartsByExchangeSortAndByTheStrategysFactor)
{
    Parts = {Plate(10, 10), Plate(10, 10), Plate(10, 10), Plate(20, 20)};
    // Exchanging the large plate 3 with plate 0 leaves 1 and 2 where they were. A stable sort
    // would give 3, 0, 1, 2, so the order among equal plates is part of what is checked.
    EXPECT_THAT(PartOrder(Run({.Strategy = 0})), ElementsAre(3, 1, 2, 0));
    EXPECT_THAT(PartOrder(Run({.Strategy = 4})), ElementsAre(3, 0, 2, 1));
    EXPECT_THAT(PartOrder(Run({.Strategy = 6})), ElementsAre(3, 2, 1, 0));
}

TEST_F(Pass, UsesPocketsAndUsesHolesOnlyWhenAllowed)
{
    Settings.Clearance = 2;
    Parts = {PartOf({CupPath(100, 100, 20)}), Plate(40, 40)};
    EXPECT_THAT(Run().Unplaced, IsEmpty());
    Parts[0] = PartOf({BoxPath(0, 0, 100, 100), BoxPath(20, 20, 60, 60)});
    // The frame fills the sheet, so the hole is the one place left. It starts at 20, and the
    // clearance of 2 plus a further 0.2 gives 22.2.
    EXPECT_THAT(Run().Placements, ElementsAre(_, LiesAt(22.2, 22.2)));
    Settings.AllowInsideHoles = false;
    EXPECT_THAT(Run().Unplaced, ElementsAre(1));
}

TEST_F(Pass, ContactsFindAPlaceThatNoBoxOffers)
{
    // Above the large triangle a strip just 1 high stays free, so the bounding boxes of the two
    // triangles have to overlap. The small one fits only with its long side against the slant of
    // the large one.
    Settings.SheetHeight = 101;
    Parts = {PartOf({{{0, 0}, {100, 0}, {0, 100}}}), PartOf({{{0, 40}, {40, 0}, {40, 40}}})};
    const TNestResult result = Run({.Strategy = 4});
    ASSERT_THAT(result.Unplaced, IsEmpty());
    EXPECT_LT(BruteDistance(result.Placements[0].Geometry, result.Placements[1].Geometry), 0.06);
}

TEST_F(Pass, TheRasterFindsAPlaceThatNoVertexOffers)
{
    // The only room is in the middle of a diamond, whose tail draws the middle of the hole's box away.
    const TPathD hole{{3, 35}, {35, 3}, {66, 34}, {95, 34}, {95, 36}, {66, 36}, {35, 67}};
    Parts = {PartOf({BoxPath(0, 0, 100, 100), hole}), Plate(30, 30)};
    // A plate at (20, 20) has its corners about 1.41 from the slanted edges, enough for this
    // clearance. The middle of the hole's box is (49, 35), whereas that of the diamond is (35,
    // 35).
    Settings.Clearance = 1;
    Settings.SearchStep = 0;
    const TNestResult previous = Layout({{0, 0}});
    EXPECT_THAT(Run({.KeepPrevious = true}, previous).Unplaced, ElementsAre(1));
    Settings.SearchStep = 10;
    EXPECT_THAT(Run({.KeepPrevious = true}, previous).Placements, ElementsAre(_, LiesAt(20, 20)));
}

TEST_F(Pass, RetriesLeftOverPartsInASecondRound)
{
    std::vector<std::pair<int, int>> progress;
    Callbacks.Progress = [&](int done, int total) { progress.emplace_back(done, total); };
    Parts = {Plate(10, 10), Plate(500, 10)};
    const TNestResult result = Run({.Strategy = 4});
    // The second round counts just the one plate left over, hence 1 of 1. It places nothing, and
    // no third round follows.
    EXPECT_THAT(progress, ElementsAre(Pair(1, 2), Pair(2, 2), Pair(1, 1)));
    EXPECT_THAT(result.Unplaced, ElementsAre(1));
    EXPECT_FALSE(result.TimeLimitReached || result.PartBudgetReached);
}

TEST_F(Pass, SearchesOnlyOnceForCopiesThatDoNotFit)
{
    // Widths that differ by 1e-12 must still count as copies.
    for (const double rounding : {0.0, 1e-12, 2e-12})
        Parts.push_back(Plate(60 + rounding, 60));
    Parts.push_back(Plate(40, 90)); // The same area, but no copy.
    int polls = 0;
    std::vector<int> pollsOfPart;
    // Never cancels, since polls only grows from 0; it merely counts how often the search asks.
    // Progress takes the count for each part and sets it back to 0.
    Callbacks.Cancel = [&] { return ++polls < 0; };
    Callbacks.Progress = [&](int, int) { pollsOfPart.push_back(std::exchange(polls, 0)); };
    Settings.SearchStep = 1;
    // Plate 0 is kept and reports no progress. The 40 by 90 plate fits exactly into the strip to
    // its right, 60 + 40 = 100, and that placement is what makes a second round search afresh.
    EXPECT_THAT(Run({.KeepPrevious = true}, Layout({{0, 0}})).Unplaced, ElementsAre(1, 2));
    // The second round searches again, because a part has been placed since.
    EXPECT_THAT(pollsOfPart, ElementsAre(Gt(1000), Lt(5), _, Gt(1000), Lt(5)));
}

TEST_F(Pass, ImprovingPlacesAgainOnlyWhatTheModeRemoves)
{
    Parts.assign(3, Plate(10, 10));
    const TNestResult previous = Layout({{40, 80}, {80, 40}, {40, 20}});
    // The removed plate is placed again last: the highest is 0 at y = 80, the rightmost 1 at x =
    // 80, the lowest 2 at y = 20.
    const std::pair<TImproveMode, std::vector<int>> cases[] = {{imRemoveNone, {0, 1, 2}},
                                                               {imRemoveHighest, {1, 2, 0}},
                                                               {imRemoveRightmost, {0, 2, 1}},
                                                               {imRemoveLowest, {0, 1, 2}}};
    for (const auto& [mode, order] : cases) {
        const TNestResult result = Run({.Strategy = 6, .ImproveMode = mode, .Improving = true}, previous);
        EXPECT_EQ(PartOrder(result), order);
        EXPECT_EQ(result.Placements[1].Translation, previous.Placements[order[1]].Translation);
        // Removing none and removing the lowest give the same order, so this tells them apart: a
        // plate placed again lands in the free corner at (0, 0).
        EXPECT_EQ(Value(result.Placements[2], LiesAt(0, 0)), mode != imRemoveNone);
    }
}

TEST_F(Pass, FillingGapsRespectsTheAllowanceOfTheKeptParts)
{
    Parts = {Plate(50, 100), Plate(20, 20)};
    Parts[0].LinearContours = false;
    Parts[0].ContourTolerance = 0.25;
    // Exactly the kept plate's height with its tolerance of 0.25 on both sides. Its right edge is
    // at 50.25, and the same allowance puts the straight plate at 50.5, while that plate may touch
    // the sheet's edge at y = 0.
    Settings.SheetHeight = 100.5;
    EXPECT_THAT(Run({.KeepPrevious = true}, Layout({{0.25, 0.25}})).Placements, ElementsAre(_, LiesAt(50.5, 0)));
}

TEST_F(Pass, WithoutTimeLeavesThingsAsTheyWere)
{
    Parts.assign(3, Plate(10, 10));
    const TNestResult previous = Layout({{40, 80}});
    // Set after Layout, so the limit of 0 applies to the runs below and not to the copy of
    // Settings in previous.
    Settings.TimeLimitSeconds = 0;
    const TNestResult fresh = Run();
    EXPECT_THAT(fresh.Unplaced, ElementsAre(0, 1, 2));
    EXPECT_TRUE(fresh.TimeLimitReached);
    EXPECT_THAT(Run({.KeepPrevious = true}, previous).Placements, ElementsAre(LiesAt(40, 80)));
}

TEST_F(Compaction, SlidesPartsDownAndLeftToTheGap)
{
    Settings = {.Clearance = 5, .BorderGap = 0};
    Parts = {Plate(100, 100), Plate(100, 100), Plate(100, 100)};
    TNestResult result = Layout({{0, 0}, {30, 700}, {600, 0}});
    // A callback that cancels at once must leave the layout as it was; the same result is then
    // tightened in full.
    TightenPlacements(Parts, result, [] { return true; });
    EXPECT_THAT(result.Placements[1], LiesAt(30, 700));
    TightenPlacements(Parts, result, {});
    // 100 for the plate, 5 for the clearance and a further 0.2 make 105.2.
    EXPECT_THAT(result.Placements, ElementsAre(LiesAt(0, 0), LiesAt(0, 105.2), LiesAt(105.2, 0)));
    EXPECT_THAT(LayoutFaults(Parts, result), IsEmpty());
}

TEST_F(Compaction, TurnsAPartIntoAPocket)
{
    Settings = {.Clearance = 0, .BorderGap = 0};
    Parts = {PartOf({CupPath(100, 100, 30)}), Plate(60, 30)};
    Parts[0].SourceShapeID = 7;
    Parts[1].SourceShapeID = 8;
    TNestResult result = Layout({{0, 0}, {100, 0}});
    TightenPlacements(Parts, result, {});
    // Starting beside the cup, the plate has to be turned as well as moved: at 90 degrees it is 30
    // wide and 60 high.
    EXPECT_THAT(result.Placements[1], LiesAt(30, 30));
    EXPECT_EQ(result.Placements[1].Angle, 90);
    EXPECT_THAT(LayoutFaults(Parts, result), IsEmpty());
}
