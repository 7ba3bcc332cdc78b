// Shows where the bend check warns: for each shape in millimetres, the radius settings tried and whether each one is
// warned; for S-curves and for circles traced from photos, the setting from which each is warned against its radius;
// then the time of the check on a route of 100,000 points.
//   neon_bends

#include "common/uFormat.h"
#include "designer/geometry/uPolygonValidation.h"
#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonPhotoEditing.h"
#include "tests/support/photo/uDrawnPhoto.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <iostream>
#include <numbers>
#include <random>
#include <tuple>

namespace {

/// The magic length of a quarter circle drawn as one cubic, as drawing programs do.
constexpr double Kappa = 0.5522847498;

// One row of the table. A row counts as warned at a setting when at least one of its routes is; a
// shape whose tracing gave no route prints 0 routes and stays unwarned.
struct TShape {
    QString Name;
    std::vector<TPolygonD> Routes;
    std::vector<double> Settings;
    QString Note;
};

/// A quarter arc from the angle given, counter-clockwise, as one cubic.
TCurveSegment QuarterArc(TPointD centre, double radius, double degrees)
{
    // Both are offsets from the centre, so that they can be turned about it before the centre is
    // added. For radius 40 and -90° the arc runs from (0, -40) to (40, 0).
    const TPointD from = TTurn(degrees)({radius, 0}), to = TTurn(degrees + 90)({radius, 0});
    // The handles stand at right angles to the radii, 0.5523 of the radius long, which is 22.1 for
    // a radius of 40. If they were not square to the radii, the arc would meet the straight sides
    // in a kink.
    const TPointD pull = TTurn(90)(from) * Kappa, push = TTurn(-90)(to) * Kappa;
    return {skCubic, centre + from, centre + from + pull, centre + to + push, centre + to};
}

/// A rectangle with rounded corners as drawing programs hand it over: lines and quarter cubics, flattened.
TPolygonD CurveRectangle(double width, double height, double corner, double tolerance)
{
    std::vector<TCurveSegment> segments;
    // The centres stand in the order in which the arcs turn: the first arc runs from -90° to 0°
    // and each next one goes on by 90°. For 100 × 50 with corners of 3 the first goes from (97, 0)
    // to (100, 3) and the second from (100, 47) to (97, 50). Another order would send the sides
    // across the shape.
    const TPointD centres[] = {
        {width - corner, corner}, {width - corner, height - corner}, {corner, height - corner}, {corner, corner}};
    for (int i = 0; i < 4; ++i) {
        const TCurveSegment arc = QuarterArc(centres[i], corner, 90.0 * i - 90);
        // The side that leads to this corner. The first corner has no arc before it yet, so its
        // side is added after the loop.
        if (!segments.empty())
            segments.push_back({skLine, segments.back().P3, {}, {}, arc.P0});
        segments.push_back(arc);
    }
    // The last side closes the outline exactly on the first arc's start.
    segments.push_back({skLine, segments.back().P3, {}, {}, segments.front().P0});
    return FlattenBezierPath(segments, tolerance, false);
}

// The quarters start at 0°, 90°, 180° and 270°, each where the one before ends, so no lines are
// needed between them.
TPolygonD CurveCircle(double radius, double tolerance)
{
    std::vector<TCurveSegment> segments;
    for (int i = 0; i < 4; ++i)
        segments.push_back(QuarterArc({}, radius, 90.0 * i));
    return FlattenBezierPath(segments, tolerance, false);
}

/// A rectangle whose corners are arcs of a few or many straight edges.
TPolygonD PolygonRectangle(double width, double height, double corner, int edgesPerCorner)
{
    TPolygonD path{{}, true};
    const TPointD centres[] = {
        {width - corner, corner}, {width - corner, height - corner}, {corner, height - corner}, {corner, corner}};
    for (int i = 0; i < 4; ++i) {
        // Both ends of the arc are included, so a corner has one point more than edges and the
        // sides arise between the corners. With 2 edges and a corner of 40 the points lie 45°
        // apart and the edges are 30.6 long.
        for (int step = 0; step <= edgesPerCorner; ++step)
            path.Points.push_back(centres[i] + TTurn(90.0 * i - 90 + 90.0 * step / edgesPerCorner)({corner, 0}));
    }
    return path;
}

// Moves each coordinate by up to the amplitude on its own, so a point can end up 1.41 times as far
// away, 0.14 for 0.1. The seed is fixed, so that a shape is the same from run to run.
TPolygonD Noisy(TPolygonD path, double amplitude)
{
    std::minstd_rand random(7);
    std::uniform_real_distribution<double> offset(-amplitude, amplitude);
    for (TPointD& point : path.Points)
        point = point + PointD(offset(random), offset(random));
    return path;
}

/// The drawn tube traced from its photo, in millimetres as wide as the target.
std::vector<TPolygonD> Traced(const TPolygonD& tube, QSize size, bool tubeCentre, bool curves, double targetWidth)
{
    // The tube's coordinates are pixels of this photo, so it must lie inside the size given. The
    // millimetres come in only with the target width below.
    const QImage photo = DrawNeonPhoto(size, {{tube}});
    TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre);
    // The curves must be fitted before the conversion, which the same flag tells to go by them.
    if (curves) {
        for (TNeonPhotoRoute& route : routes)
            route.Curves = FitBeziers(route.Path, 0.85);
    }
    std::vector<TPolygonD> paths;
    for (const TNeonPhotoRoute& route : RoutesInMillimetres(routes, curves, targetWidth))
        paths.push_back(route.Path);
    return paths;
}

/// The mean distance of the points from their centroid.
double MeanRadius(const TPolygonD& path)
{
    // This is the centroid of the points, not of the area, so it suits evenly spaced points. A
    // path without points gives NaN from the division at the end.
    TPointD centre{};
    for (const TPointD point : path.Points)
        centre = centre + point * (1.0 / path.Points.size());
    double sum = 0;
    for (const TPointD point : path.Points)
        sum += PointDistance(point, centre);
    return sum / path.Points.size();
}

// Two settings below the radius and two above it: for 20 they are 14, 19, 21 and 26. A check that
// judges the radius within 5 % leaves the first two quiet and warns at the last two.
std::vector<double> AroundRadius(double radius)
{
    std::vector<double> settings;
    for (const double factor : {0.7, 0.95, 1.05, 1.3})
        settings.push_back(radius * factor);
    return settings;
}

std::vector<TShape> Shapes()
{
    // For shapes with corners of radius 0 or 3: the settings from 10 up are well above both, while
    // 3 lies right on the rounded corner's radius.
    const std::vector<double> fixed{3, 10, 30, 50};
    std::vector<TShape> shapes{
        {"sharp rectangle 100 × 50", {{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true}}, fixed, "sharp corners"},
        {"plain 90° corner, legs 100", {{{{0, 100}, {0, 0}, {100, 0}}, false}}, fixed, "sharp corner"},
        {"rectangle 100 × 50, 3 mm corners, curves", {CurveRectangle(100, 50, 3, 0.04)}, fixed, "radius 3"},
        {"rectangle 200 × 120, 40 mm corners, curves",
         {CurveRectangle(200, 120, 40, 0.04)},
         {30, 38, 42, 46, 50},
         "radius 40"},
        {"rectangle 200 × 120, 40 mm corners, 2 edges a corner",
         {PolygonRectangle(200, 120, 40, 2)},
         {30, 38, 42, 46, 50},
         "radius 40"},
        {"rectangle 200 × 120, 40 mm corners, 64 edges a corner",
         {PolygonRectangle(200, 120, 40, 64)},
         {30, 38, 42, 46, 50},
         "radius 40"},
    };
    // The same circle comes as long chords and as tiny steps: at radius 20 the edges of 12, 90 and
    // 2000 corners are 10.4, 1.4 and 0.06 mm long.
    for (const double radius : {20.0, 130.0, 190.0}) {
        for (const int corners : {12, 90, 2000})
            shapes.push_back({Format("circle r %g, polygon of %d", radius, corners),
                              {RingPath({}, radius, corners)},
                              AroundRadius(radius),
                              ""});
        // At radius 20 the points lie 0.06 mm apart, less than the noise, so the path runs back
        // and forth on itself; at 190 they lie 0.6 mm apart.
        shapes.push_back({Format("circle r %g, 2000 points, noise ±0.1", radius),
                          {Noisy(RingPath({}, radius, 2000), 0.1)},
                          AroundRadius(radius),
                          ""});
        for (const double tolerance : {0.04, 1.0})
            shapes.push_back({Format("circle r %g, 4 cubics flattened at %g", radius, tolerance),
                              {CurveCircle(radius, tolerance)},
                              AroundRadius(radius),
                              ""});
    }
    // The band between radii 180 and 200 has its middle at 190, which is the radius the settings
    // below go around.
    const auto ring = RegionCenterLines(BuildRegion({RingPath({}, 200), RingPath({}, 180)}));
    shapes.push_back({"centre line of the ring 180..200", ring, AroundRadius(190), ""});

    // Two methods in two forms, with four circles, an arc, a wave and a line for each: 28 rows.
    for (const bool tubeCentre : {true, false}) {
        const QString method = tubeCentre ? "tube centres" : "bright areas";
        for (const bool curves : {false, true}) {
            const QString form = curves ? "curves" : "polyline";
            // Pairs of the radius in millimetres and in pixels, giving 0.2, 1.3, 0.5 and 0.73 mm a
            // pixel. Radius 130 comes at two resolutions, which shows how much the pixel size
            // matters to the check.
            for (const auto& [radius, pixels] :
                 {std::pair{20.0, 100.0}, {130.0, 100.0}, {130.0, 260.0}, {190.0, 260.0}}) {
                // The target is the circle's diameter, so the traced radius should come out at the
                // radius the settings are built around. The largest circle, 260 px, still leaves
                // 40 px to the photo's edge.
                const auto routes = Traced(RingPath({300, 300}, pixels), {600, 600}, tubeCentre, curves, 2 * radius);
                shapes.push_back({Format("traced circle r %g, %g px, %s, %s", radius, pixels, method, form), routes,
                                  AroundRadius(radius),
                                  Format("%.2f mm a pixel, mean radius %.1f", radius / pixels,
                                         routes.empty() ? 0.0 : MeanRadius(routes.front()))});
            }
            TPolygonD arc{{}, false};
            // The arc passes both 0° and 180°, so it is as wide as its whole circle, 500 px. At a
            // target of 260 mm that makes 0.52 mm a pixel and a radius of 130.
            for (int degrees = 0; degrees <= 270; ++degrees)
                arc.Points.push_back(PointD(300, 300) + TTurn(degrees)({250, 0}));
            const auto arcs = Traced(arc, {600, 600}, tubeCentre, curves, 260);
            shapes.push_back({Format("traced open arc of 270° r 130, %s, %s", method, form), arcs, AroundRadius(130),
                              "0.52 mm a pixel"});
            shapes.push_back({Format("traced open wave, %s, %s", method, form),
                              Traced(WavePath({30, 150}, 540, 60), {600, 300}, tubeCentre, curves, 540),
                              {10, 30, 100},
                              "a gentle wave, 540 wide"});
            // The line falls 95 px over 540 px, close to 10°, so its pixels form steps. It has no
            // bend at all: a warning here can come only from what tracing adds, which is why
            // settings up to 1000 are tried.
            const TPolygonD slant{{{30, 40}, {570, 135}}, false};
            shapes.push_back({Format("traced straight line at 10°, %s, %s", method, form),
                              Traced(slant, {600, 180}, tubeCentre, curves, 540),
                              {10, 30, 100, 1000},
                              "straight"});
        }
    }
    return shapes;
}

// Every setting takes 15 characters and the dash is padded to the length of "warned", so that the
// columns stay in line from row to row.
void PrintTable()
{
    for (const TShape& shape : Shapes()) {
        QString row = shape.Name.leftJustified(58) +
                      Format("%d route%s", shape.Routes.size(), shape.Routes.size() == 1 ? " " : "s");
        for (const double setting : shape.Settings) {
            const bool warned =
                std::ranges::any_of(shape.Routes, [&](const TPolygonD& route) { return HasTightTurn(route, setting); });
            row += Format("%.1f %s", setting, warned ? "warned" : "-     ").rightJustified(15);
        }
        std::cout << (row + "  " + shape.Note).toStdString() << '\n';
    }
}

/// Two waves of a sine whose tightest radius, at its crests, is the radius given: y = a·sin(2πx/λ) bends there on
/// λ² / (4π²a). Its points are a step apart along x, each moved at random by up to the noise.
TPolygonD Sine(double amplitude, double radius, double step, double noise)
{
    // The formula above solved for the wavelength: an amplitude of 40 and a radius of 20.5 give
    // 180.
    const double wavelength = 2 * std::numbers::pi * std::sqrt(amplitude * radius);
    std::minstd_rand random(11);
    std::uniform_real_distribution<double> offset(-noise, noise);
    TPolygonD sine{{}, false};
    for (double x = 0; x <= 2 * wavelength; x += step) {
        const TPointD point{x, amplitude * std::sin(2 * std::numbers::pi * x / wavelength)};
        sine.Points.push_back(noise > 0 ? point + PointD(offset(random), offset(random)) : point);
    }
    return sine;
}

/// The smallest setting at which a route is warned, to a thousandth of the radius, searched between a quarter and three
/// times it.
double FirstWarned(const std::vector<TPolygonD>& routes, double radius)
{
    // Halves the range, 2.75 times the radius at first, until it is below a thousandth, which
    // takes 12 steps. This needs a check that, once warned, stays warned at larger settings. A
    // result of 3 times the radius means that no setting tried was warned, as with no routes; one
    // just above a quarter means that every setting tried was.
    double low = radius / 4, high = 3 * radius;
    while (high - low > radius / 1000) {
        const double middle = (low + high) / 2;
        const bool warned =
            std::ranges::any_of(routes, [&](const TPolygonD& route) { return HasTightTurn(route, middle); });
        (warned ? high : low) = middle;
    }
    return high;
}

void PrintSCurves()
{
    std::cout << "\nS-curves: warned at 0.85 and 1.15 times the tightest radius, and the first setting warned\n";
    struct TWave {
        double Amplitude, Radius;
    };
    // The first three are 40 high and 180, 300 and 460 long; the others have the amplitude a share of the radius.
    std::vector<TWave> waves{{40, 180.0 * 180 / (4 * std::numbers::pi * std::numbers::pi * 40)},
                             {40, 300.0 * 300 / (4 * std::numbers::pi * std::numbers::pi * 40)},
                             {40, 460.0 * 460 / (4 * std::numbers::pi * std::numbers::pi * 40)}};
    // The share sets how steep the wave is, as its steepest slope is the root of the share: 0.25
    // climbs at 27° and 3 at 60°.
    for (const double radius : {20.0, 57.0, 135.0, 300.0}) {
        for (const double share : {0.25, 0.3, 0.5, 1.0, 3.0})
            waves.push_back({share * radius, radius});
    }
    int right = 0, count = 0;
    for (const auto& [amplitude, radius] : waves) {
        // The same wave finely stepped, with noise, and coarsely stepped. At radius 20 and share
        // 0.25 the wave is 62.8 long, so steps of 5 mm leave about 12 points for it.
        for (const auto& [form, step, noise] :
             {std::tuple{"1 mm steps", 1.0, 0.0}, {"0.5 mm steps, noise ±0.1", 0.5, 0.1}, {"5 mm steps", 5.0, 0.0}}) {
            const TPolygonD sine = Sine(amplitude, radius, step, noise);
            const bool low = HasTightTurn(sine, 0.85 * radius), high = HasTightTurn(sine, 1.15 * radius);
            // Counts only a pair with both answers as expected; a check that warned everywhere or
            // nowhere would score nothing.
            right += !low && high;
            ++count;
            std::cout << Format(
                             "sine %.1f high, tightest radius %.1f, %s 0.85: %s  1.15: %s  first warned %.3f × radius",
                             amplitude, radius, QString(form).leftJustified(26), low ? "warned" : "-     ",
                             high ? "warned" : "-     ", FirstWarned({sine}, radius) / radius)
                             .toStdString()
                      << '\n';
        }
    }
    std::cout << Format("%d of %d S-curves warned at 1.15 and not at 0.85\n", right, count).toStdString();

    // The first three again, 40 px high, drawn in a photo and traced, then handed over at their drawn width: about
    // 1 mm a pixel, as a traced line loses a pixel or so at its ends.
    for (std::size_t i = 0; i < 3; ++i) {
        // Takes the waves by position, so the three with a height of 40 must stay first in the
        // list.
        const auto [amplitude, radius] = waves[i];
        TPolygonD drawn = Sine(amplitude, radius, 1, 0);
        for (TPointD& point : drawn.Points)
            point = point + PointD(30, 80);
        // The shift above leaves 30 px at the left and puts the wave's middle at half the height
        // of 160, with crests at 40 and 120. The last X already holds that shift, so 30 more gives
        // the same margin at the right.
        const QSize size(static_cast<int>(drawn.Points.back().X) + 30, 160);
        for (const bool tubeCentre : {true, false}) {
            for (const bool curves : {false, true}) {
                // Taking the 30 off again gives the drawn width as the target, so the radius in
                // pixels can serve as the one in millimetres.
                const auto routes = Traced(drawn, size, tubeCentre, curves, drawn.Points.back().X - 30);
                const auto warned = [&](double setting) {
                    return std::ranges::any_of(routes,
                                               [&](const TPolygonD& route) { return HasTightTurn(route, setting); });
                };
                std::cout << Format("traced sine, tightest radius %.1f, %s, %s: %d route%s  0.85: %s  1.15: %s  "
                                    "first warned %.3f × radius",
                                    radius, tubeCentre ? "tube centres" : "bright areas",
                                    curves ? "curves  " : "polyline", routes.size(), routes.size() == 1 ? " " : "s",
                                    warned(0.85 * radius) ? "warned" : "-     ",
                                    warned(1.15 * radius) ? "warned" : "-     ", FirstWarned(routes, radius) / radius)
                                 .toStdString()
                          << '\n';
            }
        }
    }
    std::cout << '\n';
}

/// Circles of many sizes traced from photos, as polylines and as the Bézier view's curves flattened by the neon
/// window: the setting from which each is warned, in pixels, which should lie between 0.95 and 1.05 times the radius.
void PrintTracedCircles()
{
    std::cout << "Traced circles: first warned × radius, as a polyline and as curves\n";
    int right = 0, count = 0;
    for (const double pixels : {90.0, 100.0, 115.0, 130.0, 150.0, 180.0, 220.0, 260.0}) {
        // The second centre lies off the pixel grid, which shows whether the result depends on
        // where the circle falls on it.
        for (const TPointD centre : {PointD(300, 300), PointD(300.4, 299.7)}) {
            for (const bool tubeCentre : {true, false}) {
                const QImage photo = DrawNeonPhoto({600, 600}, {{RingPath(centre, pixels)}});
                const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre);
                std::vector<TPolygonD> lines, curves;
                // Both forms come from one trace, so a difference between them is due to fitting
                // and flattening alone.
                for (const TNeonPhotoRoute& route : routes) {
                    lines.push_back(route.Path);
                    curves.push_back(FlattenBeziers(FitBeziers(route.Path, 0.85), route.Path.Closed, 0.05));
                }
                const double line = FirstWarned(lines, pixels) / pixels, curve = FirstWarned(curves, pixels) / pixels;
                for (const double first : {line, curve}) {
                    // Below 0.95 the warning comes too early and above 1.05 too late. A photo
                    // without a route gives 3 from FirstWarned and so counts as wrong in both
                    // forms, of which there are 64 in all.
                    right += first > 0.95 && first <= 1.05;
                    ++count;
                }
                std::cout << Format("r %g px at (%g, %g), %s: %d route%s  polyline %.3f  curves %.3f", pixels, centre.X,
                                    centre.Y, tubeCentre ? "tube centres" : "bright areas", routes.size(),
                                    routes.size() == 1 ? " " : "s", line, curve)
                                 .toStdString()
                          << '\n';
            }
        }
    }
    std::cout
        << Format("%d of %d traced circles not warned at 0.95 and warned at 1.05\n\n", right, count).toStdString();
}

// The circle's radius of 5000 lies above the three settings. The wave bends tightest at its
// crests, on 1000² / 400 = 2500, so of the settings only 3000 exceeds that.
void MeasureSpeed()
{
    const TPolygonD circle = Noisy(RingPath({}, 5000, 100'000), 0.1);
    TPolygonD wave{{}, false};
    for (int i = 0; i < 100'000; ++i)
        wave.Points.push_back({i * 0.5, 400 * std::sin(i * 0.5 / 1000)});
    for (const auto& [name, route] : {std::pair{"closed circle r 5000", circle}, {"open wave", wave}}) {
        for (const double setting : {30.0, 300.0, 3000.0}) {
            // The clock starts after the routes are built and copied into the list, so it times
            // the check alone: a single call, in whole milliseconds.
            QElapsedTimer clock;
            clock.start();
            const bool warned = HasTightTurn(route, setting);
            std::cout << Format("%s of %d points at %g: %s in %d ms\n", name, route.Points.size(), setting,
                                warned ? "warned" : "not warned", clock.elapsed())
                             .toStdString();
        }
    }
}

} // namespace

int main(int argc, char** argv)
try {
    // Qt picks its platform when the application is constructed, so this must come first; with it
    // the bench runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    PrintTable();
    PrintSCurves();
    PrintTracedCircles();
    MeasureSpeed();
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
