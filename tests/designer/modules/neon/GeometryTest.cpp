#include "designer/modules/neon/uNeonGeometry.h"
#include "designer/modules/neon/uNeonPolylines.h"
#include "designer/modules/neon/uNeonRoutes.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uTesting.h"

#include <random>

using testing::ElementsAre;

namespace {

const TPolygonD Square{{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true};

TPathD NodesOf(const TNeonCurves& curves)
{
    TPathD nodes;
    for (const TNeonBezier& curve : curves)
        nodes.push_back(curve.EndPoint);
    return nodes;
}

} // namespace

TEST(NeonGeometry, CornersAndTurningExtremesEndASegment)
{
    const TNeonCurves sides = FitBeziers(Square, 0.85);
    ASSERT_EQ(NodesOf(sides), (TPathD{{30, 0}, {30, 30}, {0, 30}, {0, 0}}));
    EXPECT_EQ(sides[0].Control1, PointD(10, 0));
    EXPECT_EQ(sides[0].Control2, PointD(20, 0));
    EXPECT_EQ(FlattenBeziers(sides, true, 0.05), Square);

    EXPECT_EQ(FitBeziers(RingPath({}, 10, 64), 0.85).size(), 2u);
    const TPolygonD crest{{{0, 0}, {10, 2}, {20, 0}}, false};
    EXPECT_EQ(FitBeziers(crest, 2).size(), 2u);
    EXPECT_EQ(FitBeziers(crest, 3).size(), 1u) << "its legs are shorter than four tolerances";
    EXPECT_EQ(NodesOf(FitBeziers({{{0, 0}, {5, 0}, {5, 0}, {9, 0}}, false}, 1)), (TPathD{{5, 0}, {9, 0}}));
    EXPECT_TRUE(FitBeziers({{{1, 1}}, true}, 1).empty());
}

TEST(NeonGeometry, AFittedChainKeepsItsToleranceAlongTheEdgesToo)
{
    std::vector paths{RoundGentleCorners({{{0, 0}, {400, 0}, {700, 300}}, false}), RingPath({}, 200),
                      WavePath({}, 400, 80)};
    std::minstd_rand random;
    for (int walk = 0; walk < 40; ++walk) {
        TPolygonD& path = paths.emplace_back(TPolygonD{{{0, 0}}, walk % 2 == 0});
        for (double heading = 0; path.Points.size() < 12; heading += random() % 100 - 50.0)
            path.Points.push_back(path.Points.back() + TTurn(heading)({1.0 + random() % 12 * (random() % 12), 0}));
    }
    for (const TPolygonD& path : paths) {
        const TPolygonD fitted = FlattenBeziers(FitBeziers(path, 0.85), path.Closed, 0.01);
        EXPECT_LE(Deviation(fitted, {path}), 0.87);
        EXPECT_LE(Deviation(path, {fitted}), 0.87);
    }
    EXPECT_LE(FitBeziers(paths[1], 0.85).size(), 8u);
}

TEST(NeonGeometry, TightTurns)
{
    const TPolygonD elbow{{{0, 10}, {0, 0}, {10, 0}}, false};
    EXPECT_FALSE(HasTightTurn(elbow, 7));
    EXPECT_TRUE(HasTightTurn(elbow, 7.1));
    EXPECT_TRUE(HasTightTurn({elbow.Points, true}, 1)) << "closed, it turns by 135 degrees";
    EXPECT_FALSE(HasTightTurn({elbow.Points, true}, 0));
    EXPECT_FALSE(HasTightTurn({{{0, 0}, {1, 0}, {2, 0}}, false}, 1000));
}

TEST(NeonRoutes, Settings)
{
    for (const auto& [text, value] : {std::pair{" ", 0.0}, {"0", 0}, {"0,01", 0.01}, {"2.5", 2.5}, {"100000", 100'000}})
        EXPECT_EQ(ParseMillimetres(text, "Azami hat"), value);
    for (const char* text : {"0,005", "-1", "100000,1", "abc", "1.000,5", "inf"}) {
        EXPECT_EQ(ErrorOf([&] { ParseMillimetres(text, "Azami hat"); }),
                  "Azami hat için 0 veya 0,01 ile 100.000 mm arasında değer girin.");
    }
}

TEST(NeonRoutes, OnlyClosedPathsOfFilledSourcesDependOnTheMode)
{
    const TPolygonD hole = RingPath({15, 15}, 5), line{{{0, 40}, {30, 40}}, false};
    TNeonSource source{1, "O", true, false, {Square, hole, line}};
    const auto lengths = [&](TNeonMode mode, double offset, bool withHoles) {
        std::vector<std::int64_t> result;
        for (const TPolygonD& route : RoutesOfSource(source, mode, offset, withHoles))
            result.push_back(Round(PolygonLength(route)));
        return result;
    };
    EXPECT_THAT(lengths(TNeonMode::Around, 0, false), ElementsAre(30, 120));
    EXPECT_THAT(lengths(TNeonMode::Around, 2, true), ElementsAre(30, 133, 19));
    EXPECT_EQ(RoutesOfSource(source, TNeonMode::Follow, 2, false), source.Paths);
    source.NonZero = true;
    EXPECT_THAT(lengths(TNeonMode::Around, 0, true), ElementsAre(30, 120));
    source.Filled = false;
    EXPECT_EQ(RoutesOfSource(source, TNeonMode::Inside, 2, false), source.Paths);

    source = {1, "O", true, false, {Square, Square}};
    EXPECT_EQ(ErrorOf([&] { lengths(TNeonMode::Inside, 0, false); }), "O · Dolgulu bölge bulunamadı.");
}

TEST(NeonRoutes, Warnings)
{
    const auto warnings = [](double length) { return RouteWarnings({{{0, 0}, {length, 0}}, false}, {30, 100, 400}); };
    EXPECT_THAT(warnings(250), ElementsAre(Regional("Kesim adımı seçenekleri 200,0 / 300,0") + " mm."));
    EXPECT_THAT(warnings(60), ElementsAre(Regional("En kısa kesim 100,0") + " mm."));
    EXPECT_THAT(warnings(300.005), ElementsAre());
    EXPECT_THAT(warnings(400), ElementsAre());
    EXPECT_THAT(RouteWarnings(Square, {30, 0, 100}), ElementsAre("Dar dönüşü kontrol edin.", "Azami hat boyu aşıldı."));
}

TEST(NeonRoutes, Cutting)
{
    const auto cut = [](const TPolygonD& route, TPointD at) {
        return CutRoute(route, NearestRoutePlace(route, at, 12).value());
    };
    const TPolygonD open{Square.Points, false};
    EXPECT_THAT(cut(open, {15, 3}),
                ElementsAre(TPolygonD{{{0, 0}, {15, 0}}}, TPolygonD{{{15, 0}, {30, 0}, {30, 30}, {0, 30}}}));
    EXPECT_THAT(cut(open, {33, -3}),
                ElementsAre(TPolygonD{{{0, 0}, {30, 0}}}, TPolygonD{{{30, 0}, {30, 30}, {0, 30}}}));
    EXPECT_THAT(cut(Square, {-2, 15}), ElementsAre(TPolygonD{{{0, 15}, {0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}}}));
    EXPECT_THAT(cut(Square, {30, 0}), ElementsAre(TPolygonD{{{30, 0}, {30, 30}, {0, 30}, {0, 0}, {30, 0}}}));
    EXPECT_FALSE(NearestRoutePlace(open, {-2, 15}, 12));

    // On the screen the first and last edges of a finely flattened curve shrink to nothing.
    const TPolygonD onScreen{{{0, 0}, {0, 0}, {9, 0}, {20, 0}, {20, 0}}, false};
    for (const double x : {-3, 1, 9, 23})
        EXPECT_EQ(IsRouteEnd(onScreen, NearestRoutePlace(onScreen, {x, 0}, 12).value()), x < 0 || x > 20) << x;
}
