/*
 * Checks when two regions collide, and how regions are united and offset. The collision tests go
 * from a table of cases to random stars compared with brute force, and on to contacts that are
 * slanted, long or toothed, where rounding could pass for overlap. The tests of the operations
 * mostly compare areas that can be worked out by hand. Touching within ContactTolerance counts as
 * contact, so the depths used lie closely on both sides of it.
 */
#include "designer/geometry/uPolygonCollision.h"
#include "designer/geometry/uPolygonOperations.h"
#include "tests/support/layout/uLayoutCheck.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

namespace {

TPolygonD Box(double x, double y, double width, double height)
{
    return MakePolygon(BoxPath(x, y, width, height), true);
}

} // namespace

TEST(Collision, FollowsTheSpacingRuleToItsTolerance)
{
    const TPolygonRegion frame = PartOf({BoxPath(0, 0, 100, 100), BoxPath(40, 40, 30, 30)}).Geometry;
    // The hole spans 40 to 70. The box at 15 is at least 15 away from all edges of the frame, so
    // distance alone would miss it and containment has to be tested. The box from 50 to 60 has 10
    // around it in the hole: a clearance of 9 fits and 11 does not.
    const struct {
        const char* What;
        TPolygonRegion Other;
        double Clearance;
        bool AllowContact, Collides;
    } cases[] = {
        {"at the clearance", BoxRegion(109, 0, 1, 1), 9, true, false},
        {"just within it", BoxRegion(108.9999998, 0, 1, 1), 9, true, true},
        {"touching", BoxRegion(100, 0, 9, 9), 0, true, false},
        {"touching when it may not", BoxRegion(100, 0, 9, 9), 0, false, true},
        {"overlapping by a hair", BoxRegion(100 - 1e-6, 0, 9, 9), 0, true, true},
        {"a corner by a hair", BoxRegion(100 - 1e-6, 100 - 1e-6, 9, 9), 0, true, true},
        {"in the material", BoxRegion(15, 15, 9, 9), 9, true, true},
        {"in the material, no clearance", BoxRegion(15, 15, 9, 9), 0, true, true},
        {"in the material, touching", BoxRegion(0, 0, 9, 9), 0, true, true},
        {"the same", frame, 0, true, true},
        {"in the hole", BoxRegion(50, 50, 10, 10), 9, true, false},
        {"tight in the hole", BoxRegion(50, 50, 10, 10), 11, true, true},
        {"filling the hole", BoxRegion(40, 40, 30, 30), 0, true, false},
        {"empty", {}, 9, false, false},
    };
    for (const auto& [what, other, clearance, allowContact, collides] : cases) {
        EXPECT_EQ(RegionsCollide(frame, other, clearance, allowContact), collides) << what;
        // The answer must not depend on which region comes first.
        EXPECT_EQ(RegionsCollide(other, frame, clearance, allowContact), collides) << what;
    }
}

TEST(Collision, AgreesWithBruteForce)
{
    TRandomShapes random(3);
    int freeCount = 0;
    for (int i = 0; i < 600; ++i) {
        const TPolygonRegion fixed = PartOf({random.Star(40, 100), random.Star(12, 35)}).Geometry;
        // Alternates between large stars and ones small enough to fit into the hole of the fixed
        // star.
        const TPolygonRegion moving = PartOf({random.Star(25, i % 2 ? 6 : 60)}).Geometry;
        const TPointD shift = TTurn(i)({random.Between(0, 170), 0});
        const TPolygonRegion moved = TransformRegion(moving, 0, shift);
        const double distance = BruteDistance(fixed, moved);
        const bool overlap = BruteOverlapArea(fixed, moved) > 0;
        freeCount += !overlap;

        ASSERT_NEAR(PathsDistance(fixed, moved), distance, 1e-9) << i;
        ASSERT_EQ(RegionsOverlapFast(fixed, moved), overlap) << i;
        const auto index = TRegionCollisionIndex::CreateValidated(fixed);
        // A clearance equal to the distance is still free, and 1e-6 more collides. The index gets
        // the unmoved star and the shift apart, and must agree with the star that was really
        // moved.
        for (const double clearance : {0.0, 3.0, distance, distance + 1e-6})
            ASSERT_EQ(index.Collides(TRegionCollisionIndex::CreateValidated(moving), shift, clearance, true),
                      overlap || clearance > distance)
                << i << " at " << clearance;
    }
    // Guards the test itself: of the 600 pairs, more than 100 must be free and more than 100 must
    // overlap, or one of the answers would hardly be tried.
    EXPECT_THAT(freeCount, testing::AllOf(testing::Gt(100), testing::Lt(500)));
}

TEST(Collision, SlantedContactStaysContactWhereverItIsMoved)
{
    const TPolygonRegion large = PartOf({{{0, 0}, {201.1, 0}, {0, 42.3}}}).Geometry;
    // Its first two corners lie on the slanted side of the large triangle, along the first
    // seventh, so the two touch without overlap.
    const TPolygonRegion small = PartOf({{{0, 42.3}, {201.1 / 7, 42.3 * 6 / 7}, {201.1 / 7, 42.3}}}).Geometry;
    // Unit vector at right angles to the shared side, pointing into the large triangle: -42.3 *
    // 201.1 + 201.1 * 42.3 = 0.
    const TPointD inwards = TPointD{-42.3, -201.1} * (1 / std::hypot(42.3, 201.1));
    TRandomShapes random(4);
    for (int i = 0; i < 2000; ++i) {
        const double angle = i % 2 ? random.Between(0, 360) : 0;
        const TPointD shift{random.Between(0, 3000), random.Between(0, 3000)};
        // The small triangle is pushed in before both are turned and shifted together, so the
        // depth stays the same at any angle.
        for (const double depth : {0.0, 5e-8, 2e-7, 1e-6})
            ASSERT_EQ(RegionsCollide(TransformRegion(large, angle, shift),
                                     TransformRegion(TransformRegion(small, 0, inwards * depth), angle, shift), 0,
                                     true),
                      depth > ContactTolerance)
                << i << " at " << depth;
    }
}

TEST(Collision, ALongContactHidesNoSmallOverlap)
{
    // Along 900 the region dips just 5e-8 below y = 0, which is contact, then a barb 1e-4 wide
    // goes 1e-4 deep. The shallow strip has the larger area, 4.5e-5 against 1e-8, so area alone
    // cannot decide.
    const TPolygonRegion barbed =
        PartOf({{{0, -5e-8}, {900, -5e-8}, {900, -1e-4}, {900.0001, -1e-4}, {900.0001, 9}, {0, 9}}}).Geometry;
    EXPECT_TRUE(RegionsOverlap(BoxRegion(0, -9, 1000, 9), barbed));
}

TEST(Collision, LongZigzagsOverlapOnlyWhereAToothBites)
{
    constexpr int LastTooth = 500;
    // A strip with a zigzag side between y = 0 and y = 3; the sign of back tells on which side the
    // body lies. Two strips with opposite signs fit flush, and depth lowers one corner of the
    // second into the first.
    const auto toothed = [](double back, int bittenAt, double depth) {
        TPathD outline{{LastTooth, back}, {0, back}};
        for (int i = 0; i <= LastTooth; ++i)
            outline.push_back({1.0 * i, i % 2 * 3 - (i == bittenAt ? depth : 0)});
        return PartOf({outline}).Geometry;
    };
    TRandomShapes random(3);
    for (int tooth = 0; tooth <= LastTooth; tooth += 25) {
        // Every second round uses a multiple of 90 degrees, the others a random angle.
        const double angle = tooth % 50 == 0 ? tooth / 50 * 90 : random.Between(0, 360);
        const TPointD shift{random.Between(0, 900), random.Between(0, 900)};
        // Across the steep flanks a bite of 1e-6 is only about 3.2e-7 thick, still more than
        // contact.
        for (const double depth : {0.0, 1e-6})
            EXPECT_EQ(RegionsOverlap(TransformRegion(toothed(-9, 0, 0), angle, shift),
                                     TransformRegion(toothed(9, tooth, depth), angle, shift)),
                      depth > 0)
                << tooth;
    }
    // This bite lies on the first cut, and neither half of it is thicker than the sliver.
    EXPECT_TRUE(RegionsOverlap(toothed(-9, 0, 0), toothed(9, LastTooth / 2, 3), 0.8));
}

TEST(RegionOperations, UnitesByTheFillRule)
{
    const std::vector nested{Box(0, 0, 10, 10), Box(2, 2, 5, 5)};
    EXPECT_EQ(RegionArea(UnionToRegion(nested, true)), 100);
    // With true the inner box is merely covered again; with false it becomes a hole, 100 - 25.
    EXPECT_EQ(RegionArea(UnionToRegion(nested, false)), 75);
    // Each group is filled by its own rule before they are united: 75, plus the 10 that the narrow
    // box covers of the hole.
    EXPECT_EQ(RegionArea(UnionContourFills({{nested, false}, {{Box(1, 1, 3, 8)}, false}})), 85);
    EXPECT_EQ(RegionArea(UnionRegions({BoxRegion(0, 0, 10, 10), BoxRegion(5, 5, 10, 10)})), 175);

    const TPolygonD eight = MakePolygon({{0, 0}, {9, 9}, {9, 0}, {0, 9}}, true);
    EXPECT_EQ(ErrorOf([&] { UnionToRegion({eight}, true); }),
              "Kontur kendiyle kesişiyor veya temas ediyor: kenar 0 / 2.");
}

TEST(RegionOperations, MergesFillsThatMeetAtAnEdgeOrACorner)
{
    for (const double y : {0, 10}) {
        const TPolygonRegion region = UnionContourFills({{{Box(0, 0, 10, 10)}}, {{Box(10, y, 10, 10)}}});
        EXPECT_EQ(region.Contours.size(), 1);
        EXPECT_NEAR(RegionArea(region), 200, 0.001);
        // Boxes that share an edge give no more than 200. Those that meet at a corner need a tiny
        // bridge to become one contour, which adds a little area.
        EXPECT_EQ(RegionArea(region) > 200, y > 0);
    }
}

TEST(RegionOperations, OffsetsWithinTheArcTolerance)
{
    TRandomShapes random(5);
    for (int i = 0; i < 40; ++i) {
        const TPolygonRegion star = PartOf({random.Star(9, 100)}).Geometry;
        // Arcs are replaced by chords, so the offset may fall short by up to the tolerance: the
        // distance lies between 11.95 and 12.
        EXPECT_NEAR(BruteDistance(star, OffsetPolygons(star, 12, 0.05)), 12 - 0.025, 0.02501);
    }
    const TPolygonRegion frame = PartOf({BoxPath(0, 0, 30, 30), BoxPath(10, 10, 10, 10)}).Geometry;
    // The outside shrinks to 28 by 28. The hole grows by 1 with rounded corners, to 100 + 40 + pi.
    EXPECT_NEAR(RegionArea(OffsetPolygons(frame, -1, 0.001)), 28 * 28 - (140 + std::numbers::pi), 0.01);
    EXPECT_EQ(OffsetPolygons(frame, 0, 0.1), frame);
    // The frame's walls are 10 thick, so taking 8 from both sides leaves nothing.
    EXPECT_TRUE(OffsetPolygons(frame, -8, 0.1).Contours.empty());
    // The tolerance of 0 is wrong here too, but the range is checked first.
    EXPECT_EQ(ErrorOf([&] { OffsetPolygons(frame, -2e6, 0); }), "Offset desteklenen aralığın dışında.");
    EXPECT_EQ(ErrorOf([&] { OffsetPolygons(frame, 1, 0); }), "Offset yay toleransı pozitif olmalıdır.");
}
