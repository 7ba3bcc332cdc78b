/*
 * Checks polygon arithmetic, the validation of contours and the flattening of arcs at the edges of
 * their tolerances. Refusals are read through ErrorOf, which gives the message as text, or an
 * empty text when the call succeeds. The messages are compared in full, so rewording one breaks
 * its test. Where an expected value is hard to write down, it comes from a slow comparison of all
 * pairs or from how the shapes were built.
 */
#include "designer/geometry/uAutoCadGeometry.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Expected for points that are out of range on input and for those that leave the range through a
// move.
constexpr auto OutOfRange = "Koordinat desteklenen ±1.000.000 mm aralığı dışında.";

TPolygonD Closed(TPathD points)
{
    return MakePolygon(std::move(points), true);
}

} // namespace

TEST(Polygon, ChecksEveryPointBeforeAndAfterAMove)
{
    // The limit itself is still allowed, on both sides of zero.
    EXPECT_EQ(ErrorOf([] { CheckPoint({1e6, -1e6}); }), "");
    EXPECT_EQ(ErrorOf([] { CheckPoint({0, 1000000.000001}); }), OutOfRange);
    // X is out of range as well, but the check for finite numbers comes first.
    EXPECT_EQ(ErrorOf([] { CheckPoint({2e6, NAN}); }), "Y: sonlu bir sayı gerekiyor.");
    EXPECT_EQ(ErrorOf([] { RotatePolygon({}, Infinity, {}); }), "Açı: sonlu bir sayı gerekiyor.");
    // Turned by 45 degrees the point would be near (848528, 848528) and in range, so this proves
    // that the input is checked too. The move below starts in range and ends at 1000001.
    EXPECT_EQ(ErrorOf([] { RotatePolygon(Closed({{1.2e6, 0}}), 45, {}); }), OutOfRange);
    EXPECT_EQ(ErrorOf([] { TranslatePolygon(Closed({{1, 0}}), 1e6, 0); }), OutOfRange);
    EXPECT_LT(PointDistance(RotatePolygon(Closed({{3, 1}}), 90, {1, 1}).Points[0], {1, 3}), 1e-12);
}

TEST(Polygon, MeasuresBetweenSegments)
{
    EXPECT_EQ(SegmentDistance({0, 0}, {4, 4}, {0, 4}, {4, 0}), 0);
    EXPECT_EQ(SegmentDistance({0, 0}, {4, 0}, {2, 0}, {9, 0}), 0);
    // The nearest points are (4, 0) and (7, 4), which are 3 and 4 apart along the axes.
    EXPECT_EQ(SegmentDistance({0, 0}, {4, 0}, {7, 4}, {7, 9}), 5);
    // A segment without length must act as a point.
    EXPECT_EQ(PointSegmentDistance({3, 4}, {0, 0}, {0, 0}), 5);

    TRandomShapes random(1);
    for (int i = 0; i < 5000; ++i) {
        const TPointD start{random.Between(0, 9), random.Between(0, 9)};
        const TPointD step = TTurn(random.Between(0, 360))({100, 0});
        // Both segments lie on one slanted line. The first ends at 1 step and the second starts at
        // 1.1, so the gap is a tenth of 100. Rounding must not make them look as if they cross.
        ASSERT_NEAR(SegmentDistance(start, start + step, start + step * 1.1, start + step * 2.3), 10, 1e-9);
    }
}

TEST(Polygon, LocatesPointsAroundAHole)
{
    const TPolygonRegion frame = PartOf({BoxPath(0, 0, 10, 10), BoxPath(3, 3, 4, 4)}).Geometry;
    // The points at y = 3 and y = 10 are level with corners and edges, where counting crossings
    // easily goes wrong. Up to 1e-7 from an edge counts as boundary, on either side.
    const std::pair<TPointD, TPointLocation> cases[] = {
        {{1, 3}, plInside},      {{5, 5}, plOutside},     {{3, 5}, plBoundary},      {{-1, 10}, plOutside},
        {{5, 1e-7}, plBoundary}, {{5, 1.1e-7}, plInside}, {{5, -1.1e-7}, plOutside},
    };
    for (const auto& [point, location] : cases)
        EXPECT_EQ(PointInRegion(point, frame), location) << point.X << " " << point.Y;
    EXPECT_EQ(RegionArea(frame), 84);
}

TEST(Validation, NamesTheFaultAtTheLowestEdge)
{
    // One repeated closing point is dropped, which leaves the second case with two corners. With
    // two repeats an edge 4 without length remains, but the contact 0 / 3 is named because it
    // involves a lower edge. The last two cases lie on either side of the 1e-7 tolerance.
    const std::pair<TPathD, const char*> cases[] = {
        {{{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}, ""},
        {{{0, 0}, {9, 0}, {0, 0}}, "Kontur en az üç köşe içermelidir."},
        {{{0, 0}, {0, 1e-8}, {9, 0}, {9, 9}}, "Sıfır uzunluklu kenar: 0."},
        {{{0, 0}, {5, 0}, {10, 0}}, "Konturda geriye katlanan kenar var."},
        {{{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}, {0, 0}}, "Kontur kendiyle kesişiyor veya temas ediyor: kenar 0 / 3."},
        {{{0, 0}, {9, 0}, {0, 9}, {9, 9}}, "Kontur kendiyle kesişiyor veya temas ediyor: kenar 1 / 3."},
        {{{0, 0}, {9, 0}, {9, 9}, {5, 9e-8}, {0, 9}}, "Kontur kendiyle kesişiyor veya temas ediyor: kenar 0 / 2."},
        {{{0, 0}, {9, 0}, {9, 9}, {5, 2e-7}, {0, 9}}, ""},
    };
    for (const auto& example : cases)
        EXPECT_EQ(ErrorOf([&] { ValidateContour(Closed(example.first)); }), example.second);
    EXPECT_EQ(ErrorOf([] { ValidateContour(MakePolygon(BoxPath(0, 0, 1, 1), false)); }),
              "Açık eğri kapalı bir parça olarak kullanılamaz.");
}

TEST(Validation, FindsTheSameContactAsComparingAllPairs)
{
    const auto firstContact = [](const TPathD& points) {
        const std::size_t count = points.size();
        // Neighbouring edges share a corner and are skipped: j starts at i + 2, and edge 0 also
        // leaves out the last edge. The inner loop runs only while i + 2 is below count, so
        // points[i + 1] stays in range.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 2; j < count - (i == 0); ++j)
                if (SegmentDistance(points[i], points[i + 1], points[j], points[(j + 1) % count]) <= 1e-7)
                    return QString("Kontur kendiyle kesişiyor veya temas ediyor: kenar %1 / %2.").arg(i).arg(j);
        return QString();
    };
    TRandomShapes random(2);
    for (int i = 0; i < 60; ++i) {
        TPathD points = random.Star(120, 100);
        // Moves one corner to a random place, which can make edges cross. The index reaches 118,
        // so the star needs at least 119 corners.
        points[i * 2] = {random.Between(-99, 99), random.Between(-99, 99)};
        EXPECT_EQ(ErrorOf([&] { ValidateContour(Closed(points)); }), firstContact(points));
    }
}

TEST(Validation, NestsAndOrientsContoursInAnyOrder)
{
    TPathD clockwise = BoxPath(0, 0, 50, 50);
    std::ranges::reverse(clockwise);
    const TPolygonRegion region =
        PartOf({BoxPath(20, 20, 10, 10), clockwise, BoxPath(10, 10, 30, 30), BoxPath(60, 0, 5, 5)}).Geometry;

    std::vector<std::tuple<int, int, bool, double>> found;
    for (const TPolygonContour& contour : region.Contours)
        found.emplace_back(contour.ParentIndex, contour.Depth, contour.IsHole, SignedArea(contour.Polygon));
    // Contours keep their input order, and parents are given by index. Box 0 lies in hole 2, which
    // lies in contour 1. Holes have odd depth and negative area; the others come out positive,
    // even contour 1, which was given reversed.
    EXPECT_EQ(found,
              (decltype(found){{2, 2, false, 100}, {-1, 0, false, 2500}, {1, 1, true, -900}, {-1, 0, false, 25}}));
    // 2500 + 25: the island of 100 inside the hole is not an outer contour.
    EXPECT_EQ(RegionArea(OuterContours(region)), 2525);
    EXPECT_TRUE(BuildRegion({}).Contours.empty());
}

TEST(Validation, NamesTheFirstPairOfTouchingContours)
{
    // Contour 1 is touched by the triangle at (0, 5) and by the last box at its corner (9, 0). The
    // pair with the lower numbers has to be named.
    const TPathsD contours{BoxPath(50, 50, 1, 1), BoxPath(0, 0, 9, 9), {{0, 5}, {3, 4}, {3, 6}}, BoxPath(9, -1, 1, 1)};
    EXPECT_EQ(ErrorOf([&] { PartOf(contours); }), "Konturlar kesişiyor veya temas ediyor: 1 / 2.");
}

TEST(Validation, SlantedEdgesTouchWithinTheToleranceOnly)
{
    // Strips side by side, so that whole branches of the index hold nothing but parallel edges.
    const auto faultOf = [](int narrowGap, double width) {
        TPathsD strips;
        // Strips are 1 high and 1 apart. The chosen one reaches up to width below the next, so
        // width is the size of that single narrow gap.
        for (int i = 0; i < 40; ++i)
            strips.push_back(i == narrowGap ? BoxPath(1, 2 * i, 998, 2 - width) : BoxPath(0, 2 * i, 1000, 1));
        return ErrorOf([&] { PartOf(TurnedPaths(strips, 30)); });
    };
    // Stops before 39, as the last strip has no neighbour above it.
    for (int gap = 0; gap < 39; ++gap) {
        EXPECT_EQ(faultOf(gap, 1.1e-7), "");
        EXPECT_EQ(faultOf(gap, 0.9e-7),
                  QString("Konturlar kesişiyor veya temas ediyor: %1 / %2.").arg(gap).arg(gap + 1));
    }
}

TEST(Validation, CornersLevelWithAContourDoNotChangeWhatItLiesIn)
{
    // The line y = 0 runs along the lower edges of both boxes, through the tip of the roof and
    // through two corners of the diamond. A crossing test must not count the tip as one crossing,
    // or box 0 would seem to lie inside something.
    const TPathD diamond{{0, 0}, {20, -20}, {40, 0}, {20, 20}};
    const TPathD roof{{-30, 0}, {-50, -20}, {-10, -20}};
    const TPolygonRegion region = PartOf({BoxPath(-60, 0, 1, 1), BoxPath(10, 0, 1, 1), diamond, roof}).Geometry;

    std::vector<int> parents;
    for (const TPolygonContour& contour : region.Contours)
        parents.push_back(contour.ParentIndex);
    EXPECT_EQ(parents, (std::vector{-1, 2, -1, -1}));
}

TEST(CadGeometry, KnowsTheUsualUnitsOnly)
{
    EXPECT_EQ(InsUnitsToMillimetres(1), 25.4);
    EXPECT_EQ(InsUnitsToMillimetres(6), 1000);
    // 0 means that the drawing has no unit, so it is refused instead of being assumed.
    EXPECT_EQ(ErrorOf([] { InsUnitsToMillimetres(0); }),
              "INSUNITS=0 desteklenmiyor. Çizimin gerçek birimini UNITS ile doğrulayın.");
}

TEST(CadGeometry, FlattensCirclesAndBulges)
{
    // 23 chords would already keep within 0.1 of the circle, but 24 are made. A tolerance larger
    // than the circle still gives 16.
    EXPECT_EQ(CirclePolygon({}, 10, 0.1).Points.size(), 24U);
    EXPECT_EQ(CirclePolygon({}, 10, 50).Points.size(), 16U);

    const TPathD chord{{0, 0}, {10, 0}};
    const TBulgePolygon half = BulgePolygon(chord, {1, 0}, 0.1);
    // Eight chords for the half circle make nine points, and the straight way back adds none. A
    // positive bulge runs anticlockwise, so the middle point lies below the chord.
    ASSERT_EQ(half.Polygon.Points.size(), 9U);
    EXPECT_LT(PointDistance(half.Polygon.Points[4], {5, -5}), 1e-12);
    // The height of an arc is the bulge times half the chord, here 3 * 5 = 15, and the negative
    // sign puts it above.
    EXPECT_NEAR(PolygonBounds(BulgePolygon(chord, {-3, 0}, 0.001).Polygon).MaxY, 15, 0.001);

    // This arc rises only 0.05, less than the tolerance, so one chord replaces it. The polygon
    // equals the box, yet Linear must still tell that the source was curved.
    const TBulgePolygon flat = BulgePolygon(BoxPath(0, 0, 10, 10), {0.01, 0, 0, 0}, 0.1);
    EXPECT_EQ(flat.Polygon, Closed(BoxPath(0, 0, 10, 10)));
    EXPECT_FALSE(flat.Linear);
    EXPECT_TRUE(BulgePolygon(BoxPath(0, 0, 10, 10), {0, 0, 0, 0}, 0.1).Linear);
}

TEST(CadGeometry, RefusesArcsThatCannotBeFlattened)
{
    EXPECT_EQ(ErrorOf([] { BulgePolygon({{0, 0}, {1, 0}}, {0}, 0.1); }), "Kapalı polyline köşeleri geçersiz.");
    EXPECT_EQ(ErrorOf([] { BulgePolygon({{0, 0}, {0, 0}}, {1, 0}, 0.1); }), "Yayın uç noktaları aynı.");
    EXPECT_EQ(ErrorOf([] { CirclePolygon({}, 0, 0.1); }), "Yarıçap ve eğri toleransı pozitif olmalıdır.");
    // This circle would need nearly 10,000 chords.
    EXPECT_EQ(ErrorOf([] { CirclePolygon({}, 1e5, 0.005); }), "Yay güvenli örnekleme sınırını aşıyor.");

    TPathD vertices;
    for (int i = 0; i < 1000; ++i)
        vertices.push_back({10.0 * i, 0});
    // Each short arc has a radius of about 2500 and needs some 1110 chords, which is allowed for
    // one arc. Together they pass a million, so a separate limit on the sum has to stop them.
    EXPECT_EQ(ErrorOf([&] { BulgePolygon(vertices, std::vector(vertices.size(), 1000.0), 0.01); }),
              "Poligonlaştırma köşe sınırı aşıldı; toleransı artırın.");
}
