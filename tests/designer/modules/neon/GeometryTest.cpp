/*
 * Checks curve fitting, tight-turn detection, route building, warnings and cutting against shapes
 * whose right answer follows from their geometry. The builders in the unnamed namespace make
 * circles, rounded rectangles and sines of known radius, with or without noise, so a test can put
 * its limit just below and just above that radius. Fitted chains are flattened again before they
 * are measured, so curves and polylines go through the same checks. The tests keep no state
 * between them, and random input comes from default-seeded generators made where they are used, so
 * a failing case comes back on the next run.
 */
#include "designer/modules/neon/uNeonGeometry.h"
#include "designer/modules/neon/uNeonPhoto.h"
#include "designer/modules/neon/uNeonPolylines.h"
#include "designer/modules/neon/uNeonRoutes.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uTesting.h"

#include <numbers>
#include <random>

using testing::ElementsAre;

namespace {

const TPolygonD Square{{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true};

// Lists end points alone: the start of an open chain is missing, while a closed chain shows its
// start as the last node.
TPathD NodesOf(const TNeonCurves& curves)
{
    TPathD nodes;
    for (const TNeonBezier& curve : curves)
        nodes.push_back(curve.EndPoint);
    return nodes;
}

/// A circle as drawing programs hand it over: four quarter cubics, flattened, its first point repeated at the end.
TPolygonD CurveCircle(double radius, double tolerance)
{
    // Handle length, as a share of the radius, with which a cubic follows a quarter circle
    // closely.
    constexpr double Kappa = 0.5522847498;
    std::vector<TCurveSegment> quarters;
    for (int i = 0; i < 4; ++i) {
        const TPointD from = TTurn(90.0 * i)({radius, 0}), to = TTurn(90.0 * i + 90)({radius, 0});
        // Each handle lies along the tangent at its own end. For the first quarter that gives
        // (radius, 0), (radius, Kappa × radius), (Kappa × radius, radius), (0, radius).
        quarters.push_back({skCubic, from, from + TTurn(90)(from) * Kappa, to + TTurn(-90)(to) * Kappa, to});
    }
    return FlattenBezierPath(quarters, tolerance, false);
}

/// Each corner an arc of that many straight edges.
TPolygonD RoundedRectangle(double width, double height, double corner, int edges)
{
    // The order must match the angles below: corner i sweeps from 90i - 90 to 90i degrees, so the
    // first arc runs from (width - corner, 0) to (width, corner).
    const TPointD centres[] = {
        {width - corner, corner}, {width - corner, height - corner}, {corner, height - corner}, {corner, corner}};
    TPolygonD path{{}, true};
    for (int i = 0; i < 4; ++i) {
        // Both ends of the arc are included, which makes edges + 1 points a corner; the straight
        // sides arise between one arc's last point and the next one's first.
        for (int step = 0; step <= edges; ++step)
            path.Points.push_back(centres[i] + TTurn(90.0 * i - 90 + 90.0 * step / edges)({corner, 0}));
    }
    return path;
}

/// Two waves of a sine of that height whose crests bend on the radius, its points a step apart along x.
TPolygonD Sine(double height, double radius, double step)
{
    // The crest of h·sin(kx) has curvature h·k², which equals 1 / radius when k = 1 / √(h·radius).
    // Height 20 and radius 20 give k = 1/20 and a wavelength of about 125.7.
    const double wavelength = 2 * std::numbers::pi * std::sqrt(height * radius);
    TPolygonD sine{{}, false};
    for (double x = 0; x <= 2 * wavelength; x += step)
        sine.Points.push_back({x, height * std::sin(2 * std::numbers::pi * x / wavelength)});
    return sine;
}

// Moves X and Y separately, so a point may shift by up to √2 times the amplitude, 0.14 for 0.1.
TPolygonD Noisy(TPolygonD path, double amplitude)
{
    std::minstd_rand random;
    std::uniform_real_distribution<double> offset(-amplitude, amplitude);
    for (TPointD& point : path.Points)
        point = point + PointD(offset(random), offset(random));
    return path;
}

} // namespace

TEST(NeonGeometry, CornersAndTurningExtremesEndASegment)
{
    const TNeonCurves sides = FitBeziers(Square, 0.85);
    ASSERT_EQ(NodesOf(sides), (TPathD{{30, 0}, {30, 30}, {0, 30}, {0, 0}}));
    // A straight side is expected as a cubic with its handles at the thirds, here 10 and 20 of 30.
    EXPECT_EQ(sides[0].Control1, PointD(10, 0));
    EXPECT_EQ(sides[0].Control2, PointD(20, 0));
    EXPECT_EQ(FlattenBeziers(sides, true, 0.05), Square);

    EXPECT_EQ(FitBeziers(RingPath({}, 10, 64), 0.85).size(), 2u);
    const TPolygonD crest{{{0, 0}, {10, 2}, {20, 0}}, false};
    // Both legs are √104, about 10.2 long: more than four tolerances of 2, but less than four of
    // 3, so the middle point ends a segment here and not in the next check.
    EXPECT_EQ(FitBeziers(crest, 2).size(), 2u);
    EXPECT_EQ(FitBeziers(crest, 3).size(), 1u) << "its legs are shorter than four tolerances";
    // The repeated point must give one node, not a curve of no length.
    EXPECT_EQ(NodesOf(FitBeziers({{{0, 0}, {5, 0}, {5, 0}, {9, 0}}, false}, 1)), (TPathD{{5, 0}, {9, 0}}));
    EXPECT_TRUE(FitBeziers({{{1, 1}}, true}, 1).empty());
}

TEST(NeonGeometry, AFittedChainKeepsItsToleranceAlongTheEdgesToo)
{
    // The ring has to stay at index 1, where the last check of this test looks for it.
    std::vector paths{RoundGentleCorners({{{0, 0}, {400, 0}, {700, 300}}, false}), RingPath({}, 200),
                      WavePath({}, 400, 80)};
    std::minstd_rand random;
    for (int walk = 0; walk < 40; ++walk) {
        TPolygonD& path = paths.emplace_back(TPolygonD{{{0, 0}}, walk % 2 == 0});
        // The heading changes by -50 to 49 degrees, and edges are 1 to 122 long, so short and long
        // ones mix and none is empty. The 50.0 must stay a double: the generator's numbers are
        // unsigned, and subtracting an integer 50 would wrap.
        for (double heading = 0; path.Points.size() < 12; heading += random() % 100 - 50.0)
            path.Points.push_back(path.Points.back() + TTurn(heading)({1.0 + random() % 12 * (random() % 12), 0}));
    }
    for (const TPolygonD& path : paths) {
        const TPolygonD fitted = FlattenBeziers(FitBeziers(path, 0.85), path.Closed, 0.01);
        // Measured both ways, since a chain that skips part of the path may still lie on it
        // everywhere. The limit is the tolerance of 0.85, plus 0.01 for flattening and 0.01 to
        // spare.
        EXPECT_LE(Deviation(fitted, {path}), 0.87);
        EXPECT_LE(Deviation(path, {fitted}), 0.87);
    }
    EXPECT_LE(FitBeziers(paths[1], 0.85).size(), 8u);
}

TEST(NeonGeometry, AKnotKeepsTheTangentOfAnUnevenlyDividedArc)
{
    // Runs of short edges between longer ones, as a traced line is simplified: the vertices next to a knot would turn
    // its tangent off the circle by half the difference of the angles that its two edges span, here a degree.
    TPolygonD ring{{}, true};
    // Points in a run are 360 / (100π), about 1.15 degrees, apart, which leaves a gap of about
    // 3.42 degrees to the next run. Half the difference is 1.13 degrees, and 45 runs of 8 degrees
    // close the circle.
    for (int run = 0; run < 45; ++run)
        for (int i = 0; i < 5; ++i)
            ring.Points.push_back(TTurn(run * 8 + i * 360 / (100 * std::numbers::pi))({100, 0}));
    for (const TNeonBezier& curve : FitBeziers(ring, 0.85)) {
        const TPointD radial = UnitDirection({}, curve.StartPoint);
        // The product is the sine of the tangent's error, so 0.005 allows about 0.3 degrees, well
        // under the error described above.
        EXPECT_NEAR(DotProduct(UnitDirection(curve.StartPoint, curve.Control1), radial), 0, 0.005)
            << curve.StartPoint.X << ", " << curve.StartPoint.Y;
    }
}

TEST(NeonGeometry, ASharpCornerIsTheTightestTurnAndAShortEndIsJudgedFromFartherIn)
{
    const TPolygonD elbow{{{0, 10}, {0, 0}, {10, 0}}, false};
    // The hook is a half circle about (0, 5) that leaves the straight run smoothly at (0, 0). The
    // step turns by 35 degrees, but over a first edge just 1.2 long, and must not count as a bend.
    TPolygonD hooked{{{-100, 0}}, false}, stepped{{{0, 0.7}}, false};
    for (int degrees = -90; degrees <= 90; degrees += 10)
        hooked.Points.push_back(TTurn(degrees)({5, 0}) + PointD(0, 5));
    for (int x = 1; x <= 200; ++x)
        stepped.Points.push_back({double(x), 0});
    const TPolygonD rectangle{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true},
        corner{{{0, 100}, {0, 0}, {100, 0}}, false};
    // Doubling back has no radius at all, so it is tight even at a limit far longer than its legs.
    const TPolygonD reversal{{{0, 0}, {100, 0}, {50, 0}}, false};
    const struct {
        const char* Name;
        TPolygonD Path;
        double Radius;
        bool Tight;
    } cases[] = {
        {"rectangle", rectangle, 30, true},
        {"rectangle", rectangle, 3, true},
        {"corner", corner, 30, true},
        {"corner with legs shorter than the radius", corner, 500, true},
        {"corner of 75 degrees", {{{-100, 0}, {0, 0}, TTurn(75)({100, 0})}, false}, 30, true},
        {"elbow", elbow, 5, true},
        {"elbow", elbow, 8, true},
        {"closed elbow", {elbow.Points, true}, 1, true},
        {"switched off", elbow, 0, false},
        {"reversal", reversal, 30, true},
        {"reversal", reversal, 1000, true},
        {"straight", {{{0, 0}, {1, 0}, {2, 0}}, false}, 1000, false},
        {"one place", {{{1, 1}, {1, 1}, {1, 1}}, true}, 30, false},
        {"hook of radius 5 at the end", hooked, 30, true},
        {"straight with a sideways step at the end", stepped, 30, false},
    };
    for (const auto& [name, path, radius, tight] : cases)
        EXPECT_EQ(HasTightTurn(path, radius), tight) << name << " at " << radius;
}

TEST(NeonGeometry, AnArcIsJudgedByItsRadiusHoweverItIsDivided)
{
    for (const double radius : {20.0, 130.0}) {
        // The coil's last point is at 716 degrees, so its closing edge spans the same 4 degrees as
        // the others and leaves no seam.
        TPolygonD open{{}, false}, coil{{}, true};
        for (int degrees = 0; degrees <= 270; degrees += 3)
            open.Points.push_back(TTurn(degrees)({radius, 0}));
        for (int degrees = 0; degrees < 720; degrees += 4)
            coil.Points.push_back(TTurn(degrees)({radius, 0}));
        // At radius 20 the edges of 2000 corners are about 0.06 long, shorter than the noise of
        // 0.1, so single edges say nothing about the bend.
        const std::pair<const char*, TPolygonD> paths[] = {
            {"12 corners", RingPath({}, radius, 12)},
            {"2000 corners", RingPath({}, radius, 2000)},
            {"2000 noisy corners", Noisy(RingPath({}, radius, 2000), 0.1)},
            {"curves flattened finely", CurveCircle(radius, 0.04)},
            {"curves flattened coarsely", CurveCircle(radius, 1)},
            {"open arc", open},
            {"coil of two turns, closed", coil},
        };
        for (const auto& [name, path] : paths) {
            EXPECT_FALSE(HasTightTurn(path, 0.95 * radius)) << name << ", radius " << radius;
            EXPECT_TRUE(HasTightTurn(path, 1.05 * radius)) << name << ", radius " << radius;
        }
    }
    for (const int edges : {2, 64}) {
        EXPECT_FALSE(HasTightTurn(RoundedRectangle(200, 120, 40, edges), 30)) << edges;
        EXPECT_TRUE(HasTightTurn(RoundedRectangle(200, 120, 40, edges), 50)) << edges;
        EXPECT_TRUE(HasTightTurn(RoundedRectangle(100, 50, 3, edges), 30)) << edges;
    }
}

TEST(NeonGeometry, ACircleTracedFromAPhotoIsJudgedByItsRadiusAsALineAndAsCurves)
{
    // A traced line strays by a fraction of a pixel; a chain fitted along it that follows the strays in its tangents
    // bends unevenly, and was warned at 0.94 times the radius.
    const QImage photo = DrawNeonPhoto({600, 600}, {{RingPath({300, 300}, 100)}});
    for (const bool tubeCentre : {true, false}) {
        const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre);
        // Stops the whole test before an empty result could be indexed below.
        ASSERT_EQ(routes.size(), 1u) << tubeCentre;
        const TPolygonD& line = routes[0].Path;
        const std::pair<const char*, TPolygonD> forms[] = {
            {"polyline", line},
            {"curves", FlattenBeziers(FitBeziers(line, 0.85), line.Closed, 0.05)},
        };
        for (const auto& [form, path] : forms) {
            EXPECT_FALSE(HasTightTurn(path, 95)) << form << ", tube centres " << tubeCentre;
            EXPECT_TRUE(HasTightTurn(path, 105)) << form << ", tube centres " << tubeCentre;
        }
    }
}

TEST(NeonGeometry, AnSCurveIsJudgedByTheRadiusAtItsCrests)
{
    // A crest bends on its radius only briefly, so that a measure over a long chord takes it for a wider bend. A low
    // wave drawn in steps of 5 was missed at 1.15 times, as its chord ran on to the vertex beyond, up to a fifth
    // longer.
    const struct {
        double Height, Radius, Step, Noise;
    } sines[] = {
        {40, 20.5, 1, 0}, {40, 57, 1, 0},    {40, 134, 1, 0},    {40, 134, 0.5, 0.1},
        {6, 20, 1, 0},    {20, 20, 5, 0},    {57, 57, 0.5, 0.1}, {405, 135, 1, 0},
        {90, 300, 1, 0},  {14.25, 57, 5, 0}, {17.1, 57, 5, 0},   {33.75, 135, 5, 0},
    };
    // The steepest slope of each wave is √(height / radius): 14.25 and 57 give 0.5, about 27
    // degrees, while 405 and 135 give 1.73, 60 degrees. Shallow waves turn little around each
    // crest and are the harder ones to judge.
    for (const auto& [height, radius, step, noise] : sines) {
        const TPolygonD sine = noise > 0 ? Noisy(Sine(height, radius, step), noise) : Sine(height, radius, step);
        EXPECT_FALSE(HasTightTurn(sine, 0.85 * radius)) << height << " high, radius " << radius << ", step " << step;
        EXPECT_TRUE(HasTightTurn(sine, 1.15 * radius)) << height << " high, radius " << radius << ", step " << step;
    }
}

TEST(NeonRoutes, Settings)
{
    for (const auto& [text, value] : {std::pair{" ", 0.0}, {"0", 0}, {"0,01", 0.01}, {"2.5", 2.5}, {"100000", 100'000}})
        EXPECT_EQ(ParseMillimetres(text, "Azami hat"), value);
    // Zero is accepted, but values between it and 0,01 are not; grouped thousands and infinity are
    // refused as well.
    for (const char* text : {"0,005", "-1", "100000,1", "abc", "1.000,5", "inf"}) {
        EXPECT_EQ(ErrorOf([&] { ParseMillimetres(text, "Azami hat"); }),
                  "Azami hat için 0 veya 0,01 ile 100.000 mm arasında değer girin.");
    }
}

TEST(NeonRoutes, OnlyClosedPathsOfFilledSourcesDependOnTheMode)
{
    const TPolygonD hole = RingPath({15, 15}, 5), line{{{0, 40}, {30, 40}}, false};
    TNeonSource source{1, "O", true, false, {Square, hole, line}};
    // Captures the source by reference, so the changes to its flags below reach later calls.
    const auto lengths = [&](TNeonMode mode, double offset, bool withHoles) {
        std::vector<std::int64_t> result;
        for (const TPolygonD& route : RoutesOfSource(source, mode, offset, withHoles))
            result.push_back(Round(PolygonLength(route)));
        return result;
    };
    EXPECT_THAT(lengths(TNeonMode::Around, 0, false), ElementsAre(30, 120));
    // The open line comes first, unchanged. Rounded corners add a full circle of radius 2 to the
    // square, 120 + 4π = 132.6, and the hole shrinks to radius 3, 6π = 18.8.
    EXPECT_THAT(lengths(TNeonMode::Around, 2, true), ElementsAre(30, 133, 19));
    EXPECT_EQ(RoutesOfSource(source, TNeonMode::Follow, 2, false), source.Paths);
    // Under the nonzero rule a ring winding the same way as the square cuts nothing out, so no
    // hole is left although holes are asked for.
    source.NonZero = true;
    EXPECT_THAT(lengths(TNeonMode::Around, 0, true), ElementsAre(30, 120));
    source.Filled = false;
    EXPECT_EQ(RoutesOfSource(source, TNeonMode::Inside, 2, false), source.Paths);

    // Without the nonzero rule two equal squares cancel out, which leaves no region to follow.
    source = {1, "O", true, false, {Square, Square}};
    EXPECT_EQ(ErrorOf([&] { lengths(TNeonMode::Inside, 0, false); }), "O · Dolgulu bölge bulunamadı.");
}

TEST(NeonRoutes, Warnings)
{
    // The limits are the bend radius, the cutting step and the greatest length. With a step of
    // 100, 250 lies between two cuts, 60 is below the first, and 300.005 is near enough to a
    // multiple.
    const auto warnings = [](double length) { return RouteWarnings({{{0, 0}, {length, 0}}, false}, {30, 100, 400}); };
    EXPECT_THAT(warnings(250), ElementsAre(Regional("Kesim adımı seçenekleri 200,0 / 300,0") + " mm."));
    EXPECT_THAT(warnings(60), ElementsAre(Regional("En kısa kesim 100,0") + " mm."));
    EXPECT_THAT(warnings(300.005), ElementsAre());
    EXPECT_THAT(warnings(400), ElementsAre());
    EXPECT_THAT(RouteWarnings(Square, {30, 0, 100}), ElementsAre("Dar dönüşü kontrol edin.", "Azami hat boyu aşıldı."));
}

TEST(NeonRoutes, Cutting)
{
    // The reach is 12; a point farther from the route gives no place, and value() would throw.
    const auto cut = [](const TPolygonD& route, TPointD at) {
        return CutRoute(route, NearestRoutePlace(route, at, 12).value());
    };
    const TPolygonD open{Square.Points, false};
    EXPECT_THAT(cut(open, {15, 3}),
                ElementsAre(TPolygonD{{{0, 0}, {15, 0}}}, TPolygonD{{{15, 0}, {30, 0}, {30, 30}, {0, 30}}}));
    // The nearest place is the corner itself, which ends one piece and starts the next without
    // being doubled.
    EXPECT_THAT(cut(open, {33, -3}),
                ElementsAre(TPolygonD{{{0, 0}, {30, 0}}}, TPolygonD{{{30, 0}, {30, 30}, {0, 30}}}));
    // A cut opens a closed route into one piece that starts and ends at the cut.
    EXPECT_THAT(cut(Square, {-2, 15}), ElementsAre(TPolygonD{{{0, 15}, {0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}}}));
    EXPECT_THAT(cut(Square, {30, 0}), ElementsAre(TPolygonD{{{30, 0}, {30, 30}, {0, 30}, {0, 0}, {30, 0}}}));
    // The open route lacks the left edge, so its nearest points are the two ends, √229 or about
    // 15.1 away.
    EXPECT_FALSE(NearestRoutePlace(open, {-2, 15}, 12));

    // On the screen the first and last edges of a finely flattened curve shrink to nothing.
    const TPolygonD onScreen{{{0, 0}, {0, 0}, {9, 0}, {20, 0}, {20, 0}}, false};
    // Beyond either end the place falls on a doubled end point, which must count as an end
    // whichever copy is found; 1 lies within an edge and 9 on an inner vertex.
    for (const double x : {-3, 1, 9, 23})
        EXPECT_EQ(IsRouteEnd(onScreen, NearestRoutePlace(onScreen, {x, 0}, 12).value()), x < 0 || x > 20) << x;
}
