/*
 * Tests the geometry that finds where one part may lie beside another: convex pieces and their
 * sums, convolution, path simplification, the contact cache and the bays of outlines. Results are
 * held against a second, independent way: convolution against the sums of convex pieces, candidate
 * positions against measured distances and overlaps, and a used cache against a fresh one.
 * Positions turns the corners that the cache offers into moved parts, which the cache tests then
 * measure.
 */
#include "designer/geometry/uConvexNfp.h"
#include "designer/geometry/uConvolution.h"
#include "designer/geometry/uNestContacts.h"
#include "designer/geometry/uPathClipping.h"
#include "designer/geometry/uPathTools.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/layout/uLayoutCheck.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

using namespace testing;

namespace {

const TNestCancel AtOnce = [] { return true; };

TNestPlacement Placed(const std::vector<TNestPart>& parts, int index, double angle, TPointD translation)
{
    return MakePlacement(index, parts[index].Geometry, parts[index].Geometry, angle, translation);
}

/// The part at each of its candidate positions.
std::vector<TPolygonRegion> Positions(TNestContactCache& cache, const std::vector<TNestPart>& parts, int index,
                                      int angleIndex, const std::vector<TNestPlacement>& placed,
                                      const TNestSettings& settings)
{
    const TPolygonRegion turned = TransformRegion(parts[index].Geometry, angleIndex * settings.RotationStep, {});
    const TBoundsD box = RegionBounds(turned);
    std::vector<TPolygonRegion> positions;
    // A candidate is the place for the lower left corner of the turned part's box, not a
    // translation. If the box starts at (-3, 2), the candidate (10, 10) means a move by (13, 8).
    for (const TPointD corner : cache.Candidates(index, angleIndex, placed, box, settings, {}, {}))
        positions.push_back(TransformRegion(turned, 0, corner - box.LowerLeft()));
    return positions;
}

} // namespace

TEST(ConvexGeometry, HandlesCollinearAndClockwisePoints)
{
    const TPathD line{{0, 0}, {1, 1}, {2, 2}};
    EXPECT_FALSE(IsConvexPath(line));
    EXPECT_EQ(ConvexHullPath(line), (TPathD{{0, 0}, {2, 2}}));
    // A clockwise path counts as convex. Points on one line do not, and their hull is just the two
    // ends.
    EXPECT_TRUE(IsConvexPath({{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(ConvexHullPath(CupPath(9, 9, 1)), BoxPath(0, 0, 9, 9));
    EXPECT_EQ(ConvexMinkowskiSum(BoxPath(0, 0, 1, 1), {{1, 1}, {1, 0}, {0, 0}, {0, 1}}), BoxPath(0, 0, 2, 2));
}

TEST(ConvexGeometry, CutsOutlinesIntoConvexPieces)
{
    TRandomShapes random(6);
    TPathsD outlines{CupPath(30, 30, 10), {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 5}}};
    for (int corners = 8; corners < 60; ++corners)
        outlines.push_back(random.Star(corners, 100));
    for (const TPathD& outline : outlines) {
        double area = 0;
        for (const TPathD& piece : ConvexDecomposition({outline}, {})) {
            ASSERT_TRUE(IsConvexPath(piece));
            area += PathArea(piece);
        }
        // Together with the convexity of each piece, the equal area shows that nothing was lost or
        // counted twice.
        EXPECT_NEAR(area, PathArea(outline), 1e-5);
    }
    // The cup falls into its base and two walls.
    EXPECT_THAT(ConvexDecomposition({outlines[0]}, {}), SizeIs(3));
    EXPECT_THAT(ConvexDecomposition({outlines[0]}, AtOnce), IsEmpty());

    const TPathsD crossed{{{0, 0}, {9, 9}, {9, 0}, {0, 5}}};
    // An outline that crosses itself is given back uncut, so a caller cannot take every returned
    // piece to be convex.
    EXPECT_EQ(ConvexDecomposition(crossed, {}), crossed);
}

TEST(Convolution, GivesTheSameSumAsTheConvexPieces)
{
    // The narrow mouth leaves a hole in the sum with a small shape; the upright shapes have parallel edges.
    const TPathD bottle{{0, 0},   {90, 0},  {90, 90}, {47, 90}, {47, 80}, {80, 80},
                        {80, 10}, {10, 10}, {10, 80}, {43, 80}, {43, 90}, {0, 90}};
    // The 9 × 9 box is too wide for the bottle's mouth, 43 to 47, but has room inside between 10
    // and 80, which is what leaves the hole.
    TPathsD outlines{bottle, CupPath(30, 20, 5), BoxPath(0, 0, 9, 9), TurnedPaths({CupPath(60, 60, 9)}, 90)[0]};
    TRandomShapes random(9);
    for (int corners = 6; corners < 24; corners += 3)
        outlines.push_back(random.Star(corners, 3.0 * corners));

    for (const TPathD& a : outlines)
        for (const TPathD& b : outlines) {
            TPathsD pieceSums;
            for (const TPathD& pieceOfA : ConvexDecomposition({a}, {}))
                for (const TPathD& pieceOfB : ConvexDecomposition({b}, {}))
                    pieceSums.push_back(ConvexMinkowskiSum(pieceOfA, pieceOfB));
            double difference = 0;
            // The symmetric difference of both sums must have no area. Non-zero filling merges the
            // overlapping piece sums into one shape.
            for (const TPathD& path : ClipPaths(coXor, ConvolutionSum(a, b).value(), pieceSums, frNonZero))
                difference += PathArea(path);
            EXPECT_NEAR(difference, 0, 1e-3);
        }
    // For two outlines of 200 corners no sum is returned, so a caller must test the result before
    // using its value.
    EXPECT_FALSE(ConvolutionSum(random.Star(200, 50), random.Star(200, 50)));
}

TEST(PathTools, SimplifiesWithinTheTolerance)
{
    TPathD circle;
    for (int degree = 0; degree < 360; ++degree)
        circle.push_back(TTurn(degree)({100, 0}));
    const TPathD simplified = SimplifyPath(circle, 0.5, {}).value();
    EXPECT_LT(simplified.size(), 65U);
    // Chords may cut into the circle by 0.5, down to 99.5 from the centre. The remaining 0.01
    // allows for the tiny box that marks the centre.
    EXPECT_GE(BruteDistance(PartOf({simplified}).Geometry, BoxRegion(0, 0, 1e-3, 1e-3)), 99.49);
}

TEST(ContactCache, PositionsJustClearThePlacedPartForEitherOrderOfAPair)
{
    constexpr double Tolerance = 0.1;
    TRandomShapes random(7);
    for (const double step : {90, 50, 15})
        for (const double clearance : {0, 4}) {
            const TNestSettings settings{.SheetHeight = 1000, .Clearance = clearance, .RotationStep = step};
            const std::vector parts{PartOf({random.Star(11, 60)}), PartOf({CupPath(150, 90, 12)})};
            // The parts are turned by different angles, the second and the last of the steps, so
            // that a mix-up of the two would show.
            const int angleIndices[] = {1, RotationCount(step) - 1};
            TNestContactCache cache(parts, settings, Tolerance, {});
            for (const int fixed : {0, 1}) {
                const TNestPlacement placed = Placed(parts, fixed, angleIndices[fixed] * step, {500, 500});
                int besideCount = 0;
                for (const auto& position :
                     Positions(cache, parts, 1 - fixed, angleIndices[1 - fixed], {placed}, settings)) {
                    const double distance = BruteDistance(placed.Geometry, position);
                    ASSERT_GT(distance, clearance);
                    ASSERT_EQ(BruteOverlapArea(placed.Geometry, position), 0);
                    // Beside the placed part a position may be at most 0.61 farther than the
                    // clearance. Those more than 200 away, as in the sheet's corners, are allowed
                    // but not counted.
                    ASSERT_THAT(distance, AnyOf(Lt(clearance + 6.1 * Tolerance), Gt(200)));
                    besideCount += distance < 200;
                }
                EXPECT_GT(besideCount, 8);
            }
            EXPECT_EQ(cache.PairCount(), 1);
        }
}

TEST(ContactCache, CopesWithAnOutlineThatCrossesItselfOnceSimplified)
{
    // The bottom bulges by less than the tolerance, and the tip of the notch reaches into the bulge.
    const std::vector parts{
        PartOf({{{0, 0}, {50, -0.4}, {100, 0}, {100, 50}, {60, 50}, {50, -0.2}, {40, 50}, {0, 50}}}),
        PartOf({BoxPath(0, 0, 5, 5)})};
    const TNestSettings settings;
    // Dropping the point (50, -0.4), which is within the tolerance of 0.5, leaves the bottom at 0,
    // and the notch's tip at -0.2 then pokes through it.
    TNestContactCache cache(parts, settings, 0.5, {});
    const TNestPlacement placed = Placed(parts, 0, 0, {500, 500});
    const auto positions = Positions(cache, parts, 1, 0, {placed}, settings);
    EXPECT_GT(positions.size(), 8U);
    for (const TPolygonRegion& position : positions) {
        EXPECT_GE(BruteDistance(placed.Geometry, position), 9);
        EXPECT_EQ(BruteOverlapArea(placed.Geometry, position), 0);
    }
}

TEST(ContactCache, KeepsClearOfEveryOutlineOfAPart)
{
    const std::vector parts{PartOf({CupPath(60, 60, 9), BoxPath(200, 0, 9, 9)}), PartOf({CupPath(12, 12, 3)})};
    const TNestSettings settings;
    TNestContactCache cache(parts, settings, 0.1, {});
    const TNestPlacement placed = Placed(parts, 0, 90, {500, 500});
    std::vector<double> distances;
    for (const TPolygonRegion& position : Positions(cache, parts, 1, 2, {placed}, settings))
        distances.push_back(BruteDistance(placed.Geometry, position));
    // Near the cup or near the detached square, the distance must be the same 9.34 to 9.46;
    // positions far from both are more than 200 away.
    EXPECT_THAT(distances, AllOf(SizeIs(Gt(16U)), Each(AnyOf(DoubleNear(9.4, 0.06), Gt(200)))));
}

TEST(ContactCache, SharesShapesAndForgetsAnEarlierLayout)
{
    std::vector parts(9, PartOf({CupPath(90, 90, 20)}));
    parts.push_back(PartOf({CupPath(90.01, 90, 20)}));
    const TNestSettings settings;
    TNestContactCache used(parts, settings, 0.5, {});
    // The tenth part is only 0.01 wider, far below the tolerance of 0.5, and shares the template
    // of the other nine.
    EXPECT_EQ(used.TemplateCount(), 1);

    const TNestPlacement first = Placed(parts, 0, 0, {200, 200});
    const std::vector<TNestPlacement> layouts[] = {
        {first}, {first, Placed(parts, 1, 90, {700, 200})}, {first, Placed(parts, 1, 90, {700, 900})}, {first}};
    // The layout gains a second part, which then moves and finally disappears. Nothing that the
    // used cache keeps from the layout before may show in its answers, though their order is free.
    for (const auto& layout : layouts) {
        TNestContactCache fresh(parts, settings, 0.5, {});
        EXPECT_THAT(Positions(used, parts, 2, 1, layout, settings),
                    UnorderedElementsAreArray(Positions(fresh, parts, 2, 1, layout, settings)));
    }
}

TEST(ContactCache, OffersTheCornersOfAnEmptySheetWithinItsMargins)
{
    // Thirds cannot be stored exactly, so the moves to the corners are rounded, and the boxes must
    // stay within the sheet all the same.
    const std::vector parts{PartOf({BoxPath(1.0 / 3, 2.0 / 3, 100, 50)}), PartOf({BoxPath(0, 0, 3000, 50)})};
    const TNestSettings settings{.BorderGap = 0};
    TNestContactCache cache(parts, settings, 0.5, {});
    const auto positions = Positions(cache, parts, 0, 0, {}, settings);
    EXPECT_THAT(positions, SizeIs(4));
    for (const TPolygonRegion& position : positions)
        EXPECT_TRUE(BoundsContain({0, 0, 1000, 2000}, RegionBounds(position)));
    EXPECT_THAT(Positions(cache, parts, 1, 0, {}, settings), IsEmpty());

    TNestContactCache unprepared(parts, settings, 0.5, AtOnce);
    // A cancelled preparation raises nothing; the cache just offers no positions.
    EXPECT_THAT(Positions(unprepared, parts, 0, 0, {}, settings), IsEmpty());
    EXPECT_EQ(ErrorOf([&] { TNestContactCache(parts, settings, 0, {}); }), "NFP aday toleransı pozitif olmalıdır.");
}

TEST(Pockets, AreTheBaysOfOutlines)
{
    // The tip between the two upper bays only touches the hull's edge; the bay on the left ends at the first vertex.
    const TPathD crown{{0, 0}, {50, 0}, {50, 9}, {40, 9}, {40, 3}, {30, 9}, {20, 5}, {9, 9}, {0, 9}, {2, 4}};
    // The left bay runs from (0, 9) over (2, 4) to (0, 0), so the walk along the outline must
    // continue past the end of the point list.
    EXPECT_THAT(ConcavityPocketBounds(PartOf({crown}).Geometry),
                ElementsAre(TBoundsD{30, 3, 40, 9, true}, TBoundsD{9, 5, 30, 9, true}, TBoundsD{0, 0, 2, 9, true}));
    // After a turn by 50 degrees, rounding may lift the tip off the hull's edge, yet it must still
    // divide the two upper bays.
    EXPECT_THAT(ConcavityPocketBounds(PartOf(TurnedPaths({crown}, 50)).Geometry), SizeIs(3));
    // The cup lies inside the box, and the bay of an inner outline does not count as a pocket.
    EXPECT_THAT(ConcavityPocketBounds(PartOf({BoxPath(-9, -9, 99, 99), CupPath(50, 40, 10)}).Geometry), IsEmpty());
}
