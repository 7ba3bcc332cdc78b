// Traces night photos of neon signs, drawn apart from the tests' photos, and tells how many tubes come out right.
//   neon_photos [--family NAME[,NAME...]] [--width W] [--glow G] [--noise N] [--method bright|centre]
//               [--threads N] [--save DIR] [--detail] [--summary] [--seeds K]
// Every family is drawn at four widths, four halo strengths (none up to as bright as the tube's rim) and three noise
// levels, in four photos per cell, and traced by both methods with sensitivity 55, without and with a click on each
// tube. A tube is right when exactly one route lies along it (its points within half the tube's width and 1.5 px of
// its centre line on the mean), within 3 % (or 5 %) of its length and, with clicks, of that tube's ink. A route that
// lies along no tube is stray. Self-crossing tubes are judged after the Bézier view's join. Summaries by family,
// halo, noise, width, photo and colour follow the table. --save writes every photo, as the tracer sees it, with
// photos.txt listing its tubes and clicks; --detail adds a line per photo and trace, --summary prints only the
// summaries. --seeds K (K > 0) draws every photo with other seeds: the same cases, drawn afresh.

#include "bench/uNightSignPhoto.h"
#include "designer/geometry/uPolygon.h"
#include "designer/modules/neon/uNeonPhoto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <atomic>
#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <thread>

namespace {

// The value neon_bends passes to the tracer too, so that both benches try it at the same setting.
constexpr int Sensitivity = 55;
constexpr double Pi = std::numbers::pi;

// ColourName looks these up by their exact value, so a new sign colour needs a name there or its
// tubes are counted as "other".
const QRgb White = qRgb(235, 240, 255), Pink = qRgb(255, 80, 190), Red = qRgb(255, 35, 45), Blue = qRgb(40, 110, 255),
           Green = qRgb(40, 255, 110);

const std::vector<double> Glows{0, 0.35, 0.7, 1.0};
const std::vector<double> Noises{0, 4, 8};
/// Photos per cell: two shapes, each on brick and on plaster, mid grey and dark, with a narrow and a wide halo, over-
/// and rightly exposed; the photos on plaster have a reflection.
constexpr int Variants = 4;

// Everything that sets a photo apart. The tubes, the look and the seeds follow from these fields
// and SeedSet, so a single photo can be drawn again by filtering for its case.
struct TCase {
    QString Family;
    double Width = 8;
    double Glow = 0;
    double Noise = 0;
    int Variant = 0;

    // Variants 0 and 1 share the first shape, 2 and 3 the second, so each shape is seen in two
    // looks.
    int Shape() const { return Variant / 2; }
};

// Tubes draws the centre lines about an origin of its own; Prepared moves them onto the photo.
// JudgedJoined makes the tables take the verdict after JoinAtCrossings instead of the raw one.
struct TFamily {
    QString Name;
    std::vector<double> Widths;
    bool JudgedJoined = false;
    std::vector<TSignTube> (*Tubes)(const TCase&);
};

// Cuts the curve into pieces with a generator of its own, so a tube's pieces depend on its seed
// alone and not on what was drawn before it.
TPolygonD Chain(const TDenseCurve& curve, bool closed, unsigned seed)
{
    std::mt19937 random(seed);
    return ShortSegments(curve, closed, random);
}

/// Set once from --seeds before any photo is drawn; 0 keeps the seeds every earlier run used.
unsigned SeedSet = 0;

/// The same for a case on every run and machine (FNV-1a over its description).
unsigned SeedOf(const TCase& c)
{
    std::uint32_t hash = 2166136261u;
    QString description = QString("%1 %2 %3 %4 %5").arg(c.Family).arg(c.Width).arg(c.Glow).arg(c.Noise).arg(c.Variant);
    // The text is added only for a set other than 0: adding it for 0 as well would change the hash
    // of every case and so every photo of a plain run.
    if (SeedSet != 0)
        description += QString(" seeds %1").arg(SeedSet);
    // The cast matters for bytes above 127: where char is signed they would be widened with their
    // sign, and the hash would differ between platforms.
    for (const char byte : description.toUtf8())
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
    return hash;
}

// Walks the parameter in 20,000 equal steps and keeps a point once it is at least 0.25 px from the
// last one kept, which evens out the spacing where the curve runs faster or slower. A curve longer
// than 5000 px would come out more coarsely, as its steps alone exceed 0.25.
TDenseCurve Parametric(double from, double to, auto point)
{
    TDenseCurve curve;
    TPointD last = point(from);
    curve.push_back(last);
    constexpr int Steps = 20000;
    for (int i = 1; i <= Steps; ++i) {
        const TPointD next = point(from + (to - from) * i / Steps);
        // The last step is kept however short it is, so that the curve ends exactly at its end
        // parameter.
        if (std::hypot(next.X - last.X, next.Y - last.Y) >= 0.25 || i == Steps)
            curve.push_back(last = next);
    }
    return curve;
}

// A closed path joins its last point to its first by itself, so an end that lies on the start
// would leave an edge of almost no length. At most one point is dropped, and a curve of a single
// point is left alone.
TDenseCurve Closing(TDenseCurve curve)
{
    if (curve.size() > 1 && std::hypot(curve.back().X - curve.front().X, curve.back().Y - curve.front().Y) < 0.5)
        curve.pop_back();
    return curve;
}

// For families with a single tube: its pieces take the case's own seed, while families with
// several tubes count up from it.
std::vector<TSignTube> One(const TCase& c, const TDenseCurve& curve, bool closed, QRgb colour)
{
    return {{Chain(curve, closed, SeedOf(c)), colour, c.Width}};
}

// Turns through the five colours by tube, variant and width, so that no colour stays tied to one
// look. Width 8 and variant 1 give 9 % 5 = 4 for the first tube, which is green, and red for the
// next.
QRgb ColourOf(const TCase& c, int index)
{
    static const QRgb colours[] = {Red, White, Pink, Blue, Green};
    return colours[(index + c.Variant + static_cast<int>(c.Width)) % 5];
}

// The arc runs the full 360°, so its end falls on its start and Closing takes it off.
std::vector<TSignTube> Circles(const TCase& c)
{
    return One(c, Closing(ArcCurve({0, 0}, c.Shape() ? 130 : 70, 0, 360)), true, ColourOf(c, 0));
}

std::vector<TSignTube> Arcs(const TCase& c)
{
    // A shallow arc of 100° at radius 150, 262 px long, or a deep one of 200° at radius 90, 314 px
    // long.
    return One(c, c.Shape() ? ArcCurve({0, 0}, 150, 220, 320) : ArcCurve({0, 0}, 90, 160, 360), false, ColourOf(c, 0));
}

std::vector<TSignTube> SCurves(const TCase& c)
{
    if (c.Shape() == 0)
        return One(c, Parametric(0, 320, [](double x) { return PointD(x, 55 * std::sin(2 * Pi * x / 320)); }), false,
                   ColourOf(c, 0));
    // Two half circles that meet at (70, 0). The second runs from 180° down to 0°, so the tube
    // leaves the first in the same direction but bends the other way.
    TDenseCurve curve = ArcCurve({0, 0}, 70, 180, 360);
    Append(curve, ArcCurve({140, 0}, 70, 180, 0));
    return One(c, curve, false, ColourOf(c, 0));
}

std::vector<TSignTube> Spirals(const TCase& c)
{
    // Neighbouring turns lie three widths and 18 px apart from centre to centre, so two widths and
    // 18 px stay dark between them: 34 px for a width of 8. The inner radius grows with the width
    // too, so that the middle does not fill up.
    const double spacing = 3 * c.Width + 18, start = 20 + c.Width, turns = c.Shape() ? 1.6 : 2.3;
    // The second shape winds the other way round.
    const double direction = c.Shape() ? -1 : 1;
    return One(c,
               Parametric(0, turns * 2 * Pi,
                          [&](double t) {
                              const double r = start + spacing * t / (2 * Pi);
                              return PointD(r * std::cos(direction * t), r * std::sin(direction * t));
                          }),
               false, ColourOf(c, 0));
}

/// Two round lobes that meet in a V at the top, and straight sides bent to a point at the bottom.
std::vector<TSignTube> Hearts(const TCase& c)
{
    // The lobes are circles of radius r with their centres 0.62 r to either side of the middle, so
    // they overlap and cross on the axis x = 0. Y grows downwards, as in a photo.
    const double r = c.Shape() ? 85 : 60, apart = 0.62 * r;
    const TPointD centre{apart, 0}, bottom{0, 1.9 * r};
    // The angle, seen from the right lobe's centre, of the upper point where the lobes cross. For
    // r = 60 the centre is at 37.2, the crossing at (0, -47.1) and the angle -128.3°.
    const double dip = std::atan2(-std::sqrt(r * r - apart * apart), -apart) * 180 / Pi;
    const TPointD toBottom = bottom - centre;
    const double reach = std::hypot(toBottom.X, toBottom.Y);
    // The angle at which a line from the bottom point just touches the lobe. At the centre, the
    // directions to the bottom and to the touching point differ by acos(r / reach), here 108.1° -
    // 60.0° = 48.1°. Any other angle would give a kink where the lobe passes into the straight
    // side.
    const double side = (std::atan2(toBottom.Y, toBottom.X) - std::acos(r / reach)) * 180 / Pi;
    const auto onLobe = [&](double degrees) {
        return centre + PointD(std::cos(degrees * Pi / 180), std::sin(degrees * Pi / 180)) * r;
    };
    // The left touching point mirrors the right one, as the heart is symmetric about x = 0.
    const TPointD right = onLobe(side), left{-right.X, right.Y};
    TDenseCurve curve = ArcCurve(centre, r, dip, side);
    Append(curve, BentPolyline({right, bottom, left}, false, std::max(4.0, 0.6 * c.Width)));
    // The mirrored lobe runs on in the same sense, from 131.9° to 308.3°, and ends on the crossing
    // where the outline began, so Closing can drop the double point.
    Append(curve, ArcCurve({-apart, 0}, r, 180 - side, 180 - dip));
    return One(c, Closing(curve), true, ColourOf(c, 0));
}

std::vector<TSignTube> Stars(const TCase& c)
{
    const double outer = c.Shape() ? 150 : 115, inner = 0.42 * outer;
    std::vector<TPointD> corners;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps by 36°, with the tips on even corners and the notches on odd
        // ones.
        const double angle = -Pi / 2 + i * Pi / 5, r = i % 2 ? inner : outer;
        corners.push_back(PointD(r * std::cos(angle), r * std::sin(angle)));
    }
    return One(c, BentPolyline(corners, true, std::max(3.0, 0.6 * c.Width)), true, ColourOf(c, 0));
}

/// OPEN in five tubes: the O, the P, the E's outline and its middle bar, and the N.
std::vector<TSignTube> Letters(const TCase& c)
{
    // Letters grow with the tube, as a sign maker draws them, so that the E's bar stays a few widths long.
    const double h = std::max(c.Shape() ? 170.0 : 130.0, 9 * c.Width), b = 0.62 * h, bend = std::max(6.0, c.Width);
    // The gap keeps the ends of the P's bowl and the E's bar off the uprights: with half a tube on
    // either side, a distance of one width and 6 px between centre lines leaves 6 px of dark,
    // whatever the width.
    const double advance = b + std::max(34.0, 2 * c.Width + 24), gap = c.Width + 6;
    // Takes the corners by value and moves them right, so that each letter can be written as if it
    // began at x = 0.
    const auto at = [](double x0, std::vector<TPointD> points) {
        for (TPointD& point : points)
            point.X += x0;
        return points;
    };
    // Counted up before each tube, so that the tubes are cut into different pieces. A tube added
    // in the middle would change the pieces of those after it.
    unsigned seed = SeedOf(c);
    std::vector<TSignTube> tubes;
    const auto add = [&](const TDenseCurve& curve, bool closed, QRgb colour) {
        tubes.push_back({Chain(curve, closed, ++seed), colour, c.Width});
    };
    add(Closing(Parametric(0, 2 * Pi,
                           [&](double t) { return PointD(b / 2 + b / 2 * std::cos(t), h / 2 + h / 2 * std::sin(t)); })),
        true, ColourOf(c, 0));
    // The bowl is a half circle whose centre lies one bowl radius below the top, so it leaves the
    // top stroke level and returns at twice that depth: at 35.1 and 70.2 for a height of 130.
    const double p = advance, bowl = 0.27 * h;
    TDenseCurve letterP = BentPolyline(at(p, {{0, h}, {0, 0}, {0.55 * b, 0}}), false, bend);
    Append(letterP, ArcCurve({p + 0.55 * b, bowl}, bowl, -90, 90));
    Append(letterP, LineCurve({p + 0.55 * b, 2 * bowl}, {p + gap, 2 * bowl}));
    add(letterP, false, ColourOf(c, 1));
    const double e = 2 * advance;
    add(BentPolyline(at(e, {{b, 0}, {0, 0}, {0, h}, {b, h}}), false, bend), false, ColourOf(c, 2));
    // The bar is a tube of its own in the E's colour, so a click on either of the two gives an ink
    // that Judge accepts for both.
    add(LineCurve({e + gap, h / 2}, {e + 0.8 * b, h / 2}), false, ColourOf(c, 2));
    const double n = 3 * advance;
    add(BentPolyline(at(n, {{0, h}, {0, 0}, {b, h}, {b, 0}}), false, bend), false, ColourOf(c, 3));
    return tubes;
}

// The distance is counted between centre lines. At 1.5 widths only half a width stays dark between
// the tubes, 4 px for a width of 8, and at 3 it is two widths.
std::vector<TSignTube> SideBySide(const TCase& c, double widthsApart)
{
    const double spacing = widthsApart * c.Width;
    unsigned seed = SeedOf(c);
    // The three colours of a sign differ, so with clicks a route that takes its neighbour's ink
    // shows up as wrong.
    const QRgb colours[2][3] = {{Red, Pink, White}, {Green, Blue, Pink}};
    std::vector<TSignTube> tubes;
    for (int k = 0; k < 3; ++k) {
        TDenseCurve curve;
        if (c.Shape() == 0) {
            // The offset is measured straight down but the spacing across the slanted tubes, hence
            // the division: a spacing of 12 needs an offset of 12.12 at 8°.
            const double slope = std::tan(8 * Pi / 180), offset = k * spacing / std::cos(8 * Pi / 180);
            curve = LineCurve({0, offset}, {280, offset + 280 * slope});
        } else {
            curve = ArcCurve({0, 0}, 140 + k * spacing, 215, 325);
        }
        tubes.push_back({Chain(curve, false, ++seed), colours[c.Shape()][k], c.Width});
    }
    return tubes;
}

// TFamily holds a plain function pointer that takes the case alone, so each distance needs a
// function of its own.
std::vector<TSignTube> SideBy15(const TCase& c)
{
    return SideBySide(c, 1.5);
}

std::vector<TSignTube> SideBy3(const TCase& c)
{
    return SideBySide(c, 3);
}

std::vector<TSignTube> SmallLoops(const TCase& c)
{
    // The step grows by two widths for each width, of which the rings themselves take one, so they
    // stay apart: for a width of 8, rings 28 px across stand 66 px apart and leave 38 px between
    // them.
    const double step = 50 + 2 * c.Width;
    unsigned seed = SeedOf(c);
    std::vector<TSignTube> tubes;
    // Each ring starts a quarter turn further on, so the ends of the chain do not fall at the same
    // place on every ring.
    for (int k = 0; k < 3; ++k)
        tubes.push_back(
            {Chain(Closing(ArcCurve({k * step, 0}, 10, 90 * k, 90 * k + 360)), true, ++seed), ColourOf(c, k), c.Width});
    return tubes;
}

std::vector<TSignTube> SelfCrossing(const TCase& c)
{
    // A figure of eight, 300 px wide, that crosses itself at the origin, once at t = π/2 and once
    // at 3π/2.
    if (c.Shape() == 0)
        return One(c,
                   Closing(Parametric(
                       0, 2 * Pi, [](double t) { return PointD(150 * std::cos(t), 150 * std::sin(t) * std::cos(t)); })),
                   true, ColourOf(c, 0));
    // A prolate cycloid's arch: the tube runs on, turns a loop that crosses its own path, and runs on.
    return One(
        c,
        Parametric(-1.1 * Pi, 1.1 * Pi, [](double t) { return PointD(45 * t - 95 * std::sin(t), -95 * std::cos(t)); }),
        false, ColourOf(c, 0));
}

std::vector<TSignTube> Bars(const TCase& c)
{
    // The seed picks one of eight angles, 7°, 30°, 53° and so on up to 168°, none of them along
    // the pixel rows or columns. Another --seeds value can therefore turn the bar as well as cut
    // it afresh.
    const double angle = (7 + 23 * (SeedOf(c) % 8)) * Pi / 180, length = c.Shape() ? 86 : 240;
    const TPointD along = PointD(std::cos(angle), std::sin(angle)) * (length / 2);
    return One(c, LineCurve(PointD(0, 0) - along, along), false, ColourOf(c, 0));
}

// Borrows the large circle for the first two variants and the sine for the last two. The variant
// is moved by two because Circles and SCurves choose their shape from it: 0 becomes 2 and gives
// radius 130, and 2 becomes 0 and gives the sine. The family's name is passed on, so the pieces
// are not those of the other families.
std::vector<TSignTube> LedDots(const TCase& c)
{
    if (c.Shape() == 0)
        return Circles({c.Family, c.Width, c.Glow, c.Noise, c.Variant + 2});
    return SCurves({c.Family, c.Width, c.Glow, c.Noise, c.Variant - 2});
}

const std::vector<TFamily>& Families()
{
    // The small loops have widths of their own, because a tube of 24 px would cover the whole
    // inside of a ring of radius 10.
    static const std::vector<double> widths{3, 8, 16, 24};
    // The photo cases keep pointers into this table, so it must live as long as the program and
    // stay unchanged. Its order is that of the printed rows.
    static const std::vector<TFamily> families{
        {"circles", widths, false, Circles},
        {"arcs", widths, false, Arcs},
        {"s-curves", widths, false, SCurves},
        {"spirals", widths, false, Spirals},
        {"hearts", widths, false, Hearts},
        {"stars", widths, false, Stars},
        {"letters", widths, false, Letters},
        {"side-1.5", widths, false, SideBy15},
        {"side-3", widths, false, SideBy3},
        {"small-loops", {3, 8, 12, 17}, false, SmallLoops}, // 17 leaves a hole of 3 px
        {"self-crossing", widths, true, SelfCrossing},
        {"bars", widths, false, Bars},
        {"led-dots", widths, false, LedDots},
    };
    return families;
}

// A photo ready to be drawn: the tubes are in its pixels, and serve both for drawing it and as the
// truth the routes are judged by.
struct TPhotoCase {
    TCase Case;
    const TFamily* Family = nullptr;
    std::vector<TSignTube> Tubes;
    TNightLook Look;
    QSize Size;
};

/// The tubes moved onto a photo with room for their halo, and the look of that photo.
TPhotoCase Prepared(const TFamily& family, const TCase& c)
{
    TPhotoCase photo{c, &family, family.Tubes(c), {}, {}};
    TNightLook& look = photo.Look;
    look.Seed = SeedOf(c);
    // The four looks: 0 is brick of grey 78 with a narrow halo, 1 plaster of 22 with a wide one, 2
    // brick of 22 with a wide one and 3 plaster of 78 with a narrow one. The first two are
    // over-exposed, and the odd ones have a reflection.
    const int v = c.Variant;
    look.Wall = v % 2 ? TWallKind::Plaster : TWallKind::Brick;
    look.WallGrey = v == 0 || v == 3 ? 78 : 22;
    look.Glow = c.Glow;
    // For a tube of 8 px the wide halo is 22 and the narrow one 10. LookOf tells them apart by the
    // narrow formula, so the two must change together.
    look.GlowWidth = v == 1 || v == 2 ? 14 + c.Width : 6 + c.Width / 2;
    look.OverExposed = v < 2;
    // Goes by the name in the table of families, so renaming that family would draw its tubes
    // without dots.
    look.LedDots = family.Name == "led-dots";
    look.Reflection = v % 2;
    look.Noise = c.Noise;
    static const int qualities[] = {60, 72, 84, 95};
    // Quality 0 is kept for the first variant without noise; the other photos take one of the four
    // by their seed, so a case keeps its quality from run to run.
    look.JpegQuality = c.Noise == 0 && v == 0 ? 0 : qualities[look.Seed % 4];

    TBoundsD bounds;
    for (const TSignTube& tube : photo.Tubes)
        UnionBounds(bounds, PathBounds(tube.Path.Points));
    // Half the tube, two halo widths and 24 px to spare: 48 px for a tube of 8 with the narrow
    // halo.
    const double margin = c.Width / 2 + 2 * look.GlowWidth + 24;
    // The bounds keep their old place while the tubes move, so from here on only their width and
    // height may be used.
    for (TSignTube& tube : photo.Tubes)
        for (TPointD& point : tube.Path.Points)
            point = point - PointD(bounds.MinX - margin, bounds.MinY - margin);
    // A mirrored sign needs more wall beneath it, six tenths of its height and 20 px; the tubes
    // themselves stay where they are.
    const double below = look.Reflection ? 0.6 * bounds.Height() + 20 : 0;
    photo.Size = QSize(static_cast<int>(std::ceil(bounds.Width() + 2 * margin)),
                       static_cast<int>(std::ceil(bounds.Height() + 2 * margin + below)));
    return photo;
}

double PolylineDistance(TPointD point, const TPolygonD& path)
{
    double best = std::numeric_limits<double>::max();
    const std::size_t n = path.Points.size();
    // A closed path has one more edge, from the last point back to the first, which the remainder
    // below reaches. Adding 1 to i instead of taking it from n keeps an empty path from wrapping
    // round; an open path of fewer than two points has no edge and gives the largest double.
    for (std::size_t i = 0; i + 1 < n + (path.Closed ? 1 : 0); ++i)
        best = std::min(best, PointSegmentDistance(point, path.Points[i], path.Points[(i + 1) % n]));
    return best;
}

/// The route's points a pixel apart along it.
std::vector<TPointD> Samples(const TPolygonD& path)
{
    // Judge averages over these instead of the route's own corners, so that a stretch with many
    // corners weighs no more than a straight one of the same length.
    std::vector<TPointD> samples;
    const std::size_t n = path.Points.size();
    for (std::size_t i = 0; i + 1 < n + (path.Closed ? 1 : 0); ++i) {
        const TPointD a = path.Points[i], b = path.Points[(i + 1) % n];
        // Rounded up, so samples lie at most a pixel apart: an edge of 2.5 px gets three, 0.83
        // apart. At least one is taken, so an edge of no length still gives its point.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.X - a.X, b.Y - a.Y))));
        for (int k = 0; k < steps; ++k)
            samples.push_back(a + (b - a) * (static_cast<double>(k) / steps));
    }
    // The edges leave out their far ends, which the next edge begins with; on an open path the
    // very last point has no next edge.
    if (!path.Closed && n > 0)
        samples.push_back(path.Points.back());
    return samples;
}

// With no route the error stays at -1, which prints as -100 %. InkRight says something only for
// traces with clicks and stays true without them.
struct TTubeVerdict {
    int Routes = 0;
    double Error = -1; ///< Of the length of its routes together, as a share of its own.
    bool InkRight = true;
};

// The tubes stand in the order of the photo's tubes. Main fills this type by position for the
// colour table, so the order of its fields matters.
struct TVerdict {
    std::vector<TTubeVerdict> Tubes;
    int Stray = 0;
    int RouteCount = 0;
};

/// Gives every route to the tube whose centre line it lies nearest on the mean, if near enough.
TVerdict Judge(const TNeonPhotoRoutes& routes, const std::vector<TSignTube>& tubes,
               const std::vector<std::optional<QRgb>>& inks)
{
    // Without clicks inks is empty; otherwise it has one entry for each tube, empty where the
    // click was refused. A route goes to one tube at most, while a tube may gather several.
    TVerdict verdict;
    verdict.Tubes.resize(tubes.size());
    verdict.RouteCount = static_cast<int>(routes.size());
    std::vector<double> lengths(tubes.size(), 0);
    for (const TNeonPhotoRoute& route : routes) {
        const std::vector<TPointD> samples = Samples(route.Path);
        int owner = -1;
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t t = 0; t < tubes.size(); ++t) {
            double sum = 0;
            for (const TPointD sample : samples)
                sum += PolylineDistance(sample, tubes[t].Path);
            // The maximum keeps a route without points from dividing by zero.
            const double mean = sum / std::max<std::size_t>(1, samples.size());
            // The limit for a tube of 8 px is 5.5 px. Since only the route's own points are
            // measured, a route along half a tube still belongs to it, and the length then tells
            // what is missing. On a tie the earlier tube keeps the route.
            if (mean <= tubes[t].Width / 2 + 1.5 && mean < nearest) {
                nearest = mean;
                owner = static_cast<int>(t);
            }
        }
        if (owner < 0) {
            ++verdict.Stray;
            continue;
        }
        TTubeVerdict& tube = verdict.Tubes[owner];
        ++tube.Routes;
        lengths[owner] += PolygonLength(route.Path);
        if (!inks.empty()) {
            // A click on another tube of the same colour gives an ink as good as this tube's own.
            bool same = false;
            for (std::size_t t = 0; t < tubes.size(); ++t)
                same |= inks[t] && *inks[t] == route.Color && tubes[t].Color == tubes[owner].Color;
            // One route with a foreign ink spoils the tube for good, even if its other routes are
            // right.
            tube.InkRight &= same;
        }
    }
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        // The lengths of all its routes are compared together: 60 and 37 px along a tube of 100
        // give -3 %. That the tube then fell apart into two shows in Routes, which TScore checks
        // separately.
        verdict.Tubes[t].Error = lengths[t] / PolygonLength(tubes[t].Path) - 1;
        // A tube whose click was refused counts as wrong even if another tube of its colour lent
        // it the ink.
        if (!inks.empty() && !inks[t])
            verdict.Tubes[t].InkRight = false;
    }
    return verdict;
}

/// Where a user would click on the tube: its brightest drawn corner near 40 % of the way along.
QPoint ClickOn(const TSignTube& tube, const QImage& image)
{
    // Tries the corner two fifths along and six to either side. The tube is cut into short pieces,
    // so these lie close together, and the brightest of them avoids a spot dimmed by noise or by a
    // gap between LED dots. If none lies within the photo, the point stays at (0, 0).
    const std::vector<TPointD>& points = tube.Path.Points;
    const std::size_t middle = points.size() * 2 / 5;
    QPoint best;
    int brightest = -1;
    for (std::size_t i = middle > 6 ? middle - 6 : 0; i < std::min(points.size(), middle + 7); ++i) {
        const QPoint at(static_cast<int>(points[i].X), static_cast<int>(points[i].Y));
        if (!image.rect().contains(at))
            continue;
        const QRgb pixel = image.pixel(at);
        const int light = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
        if (light > brightest) {
            brightest = light;
            best = at;
        }
    }
    return best;
}

/// The median of the tracer's brightness, (3 × largest + 2 × middle channel) / 5, at the corners of the tube.
int MedianBrightness(const TSignTube& tube, const QImage& image)
{
    std::vector<int> values;
    for (const TPointD point : tube.Path.Points) {
        const QPoint at(static_cast<int>(point.X), static_cast<int>(point.Y));
        if (!image.rect().contains(at))
            continue;
        const QRgb pixel = image.pixel(at);
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        const int high = std::max({r, g, b}), low = std::min({r, g, b});
        // The middle channel is the sum less the largest and the smallest, which turns the formula
        // above into this one. For (255, 35, 45) it is (255 + 2 × 300) / 5 = 171, the same as (3 ×
        // 255 + 2 × 45) / 5.
        values.push_back((high + 2 * (r + g + b - low)) / 5);
    }
    if (values.empty())
        return 0;
    // Only the middle value has to be in its place, so a full sort is not needed. For an even
    // count this takes the upper of the two middle values.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Run and Main read the mode by its bits: 2 and 3 trace tube centres, and odd modes use the
// clicks. The names below must keep this order.
constexpr int Modes = 4; ///< Bright areas, bright areas with clicks, tube centres, tube centres with clicks.
const char* const ModeNames[Modes] = {"bright", "bright+clicks", "centre", "centre+clicks"};

// Filled by one worker and read after the threads are joined. Traced stays false for modes that
// --method leaves out, so that they add nothing to the scores.
struct TPhotoResult {
    TVerdict Raw[Modes];
    TVerdict Joined[Modes];
    bool Traced[Modes] = {};
    int RefusedClicks = 0;
    QString Name;
    QString Lighting; ///< How bright the photo is along its tubes.
};

// Serves as a file name too, such as circles-w8-g0.35-n4-b. The --seeds value is not part of it,
// so saving another set into the same folder overwrites the first.
QString NameOf(const TCase& c)
{
    return QString("%1-w%2-g%3-n%4-%5")
        .arg(c.Family)
        .arg(c.Width)
        .arg(c.Glow, 0, 'f', 2)
        .arg(c.Noise)
        .arg(QChar('a' + c.Variant));
}

// The starting values mean no filter. Glow and noise need -1 for that, as 0 is one of their real
// levels, while no tube has a width of 0.
struct TSettings {
    QString Family;
    double Width = 0, Glow = -1, Noise = -1;
    int Method = -1; ///< 0 bright areas, 1 tube centres, −1 both.
    int Threads = 4;
    QString SaveTo;
    bool Detail = false;
    bool SummaryOnly = false;
};

// Runs on several threads at once, so it may write only to its own result and the notes it is
// given. An exception that left it would end the program, as the worker catches none; a refused
// click and a failed trace are therefore caught here.
TPhotoResult Run(const TPhotoCase& job, const TSettings& settings, QString& notes)
{
    TPhotoResult result;
    result.Name = NameOf(job.Case);
    const TNightPhoto photo = DrawNightPhoto(job.Size, job.Tubes, job.Look);
    std::vector<TNeonPhotoInk> inks;
    std::vector<std::optional<QRgb>> inkOfTube;
    QString clicks;
    for (const TSignTube& tube : job.Tubes) {
        const QPoint at = ClickOn(tube, photo.Image);
        clicks += QString(" %1,%2").arg(at.x()).arg(at.y());
        // If sampling throws, neither list has grown yet, and the empty entry added in its place
        // keeps inkOfTube in step with the tubes. The tracer's list holds accepted inks only.
        try {
            inks.push_back(SampleNeonInk(photo.Image, at));
            inkOfTube.push_back(inks.back().Color);
        } catch (const std::exception&) {
            inkOfTube.push_back(std::nullopt);
            ++result.RefusedClicks;
        }
    }
    if (settings.Detail) {
        result.Lighting = "  " + result.Name + ":";
        for (const TSignTube& tube : job.Tubes)
            result.Lighting += QString(" median %1 on the centre line,").arg(MedianBrightness(tube, photo.Image));
        result.Lighting += QString(" wall %1").arg(job.Look.WallGrey);
    }
    // Saves the encoded bytes as they are instead of encoding the image again, which for a JPEG
    // would lose detail a second time.
    if (!settings.SaveTo.isEmpty()) {
        const QString file = result.Name + (photo.Format == QString("JPEG") ? ".jpg" : ".png");
        QFile out(QDir(settings.SaveTo).filePath(file));
        if (out.open(QIODevice::WriteOnly))
            out.write(photo.Encoded);
        notes += file + "  clicks" + clicks + "  tubes";
        for (const TSignTube& tube : job.Tubes)
            notes += QString(" #%1:%2px")
                         .arg(tube.Color & 0xffffff, 6, 16, QChar('0'))
                         .arg(PolygonLength(tube.Path), 0, 'f', 1);
        notes += '\n';
    }
    for (int mode = 0; mode < Modes; ++mode) {
        const bool tubeCentre = mode >= 2, withClicks = mode % 2;
        if (settings.Method >= 0 && settings.Method != static_cast<int>(tubeCentre))
            continue;
        TNeonPhotoRoutes routes;
        // A trace that throws leaves the routes empty and is judged all the same, so its tubes
        // count as missed and do not drop out of the percentages. The message goes into the notes,
        // which are written with --save.
        try {
            routes = TraceNeonPhoto(photo.Image, photo.Image.rect(), withClicks ? inks : std::vector<TNeonPhotoInk>{},
                                    Sensitivity, tubeCentre);
        } catch (const std::exception& error) {
            notes += result.Name + ' ' + ModeNames[mode] + ": " + error.what() + '\n';
        }
        const std::vector<std::optional<QRgb>> noInks;
        // Both verdicts are kept, because the summary of a family judged after the join also shows
        // its raw trace.
        result.Raw[mode] = Judge(routes, job.Tubes, withClicks ? inkOfTube : noInks);
        result.Joined[mode] =
            Judge(JoinAtCrossings(routes, photo.Image.size()), job.Tubes, withClicks ? inkOfTube : noInks);
        result.Traced[mode] = true;
    }
    return result;
}

QString ColourName(QRgb colour)
{
    const std::pair<QRgb, const char*> names[] = {
        {White, "white"}, {Pink, "pink"}, {Red, "red"}, {Blue, "blue"}, {Green, "green"}};
    for (const auto& [known, name] : names)
        if (known == colour)
            return name;
    return "other";
}

/// The photo's letter and what sets it apart, e.g. "b plaster 22 wide halo white core mirrored".
QString LookOf(const TPhotoCase& job)
{
    // The text is a key of the photo table, and because it begins with the variant's letter the
    // rows come out from a to d. Cases that differ only in width, halo strength or noise share a
    // row.
    const TNightLook& look = job.Look;
    return QString("%1 %2 %3 %4%5%6")
        .arg(QChar('a' + job.Case.Variant))
        .arg(look.Wall == TWallKind::Brick ? "brick" : "plaster")
        .arg(look.WallGrey)
        .arg(look.GlowWidth > 6 + job.Case.Width / 2 ? "wide" : "narrow")
        .arg(look.OverExposed ? " white core" : " lit face")
        .arg(look.Reflection ? " mirrored" : "");
}

/// The counts of one cell of the table.
struct TScore {
    int Photos = 0, Tubes = 0, Right3 = 0, Right5 = 0, Stray = 0;
    double Worst = 0;

    void Add(const TVerdict& verdict, bool withClicks)
    {
        ++Photos;
        Stray += verdict.Stray;
        for (const TTubeVerdict& tube : verdict.Tubes) {
            ++Tubes;
            // Several routes along one tube never count as right, even if their lengths add up
            // exactly; an error of 4 % counts for Right5 and not for Right3.
            const bool one = tube.Routes == 1 && (!withClicks || tube.InkRight);
            Right3 += one && std::abs(tube.Error) <= 0.03;
            Right5 += one && std::abs(tube.Error) <= 0.05;
            // Keeps the sign of the largest error: a missed tube gives -100 %, and one traced
            // twice about +100 %. Tubes that are not right count here too.
            if (std::abs(tube.Error) > std::abs(Worst))
                Worst = tube.Error;
        }
    }

    QString Text() const
    {
        // The blanks are as wide as the four numbers with their spaces, 20 characters, as is a
        // column of the header, so a mode that was not run leaves the others in line.
        if (!Photos)
            return QString(20, ' ');
        return QString::asprintf("%3.0f %3.0f %5.1f %+6.1f", 100.0 * Right3 / Tubes, 100.0 * Right5 / Tubes,
                                 static_cast<double>(Stray) / Photos, 100 * Worst);
    }
};

struct TRow {
    TScore Scores[Modes];
};

QString Header(const QString& first)
{
    QString header = first;
    for (const char* name : ModeNames)
        header += QString(" | %1").arg(name, -20);
    return header;
}

QString Line(const QString& first, const TRow& row)
{
    QString line = first;
    for (const TScore& score : row.Scores)
        line += " | " + score.Text();
    return line;
}

TSettings ReadArguments(QStringList arguments)
{
    TSettings settings;
    // Takes the value off the list together with its option, so the loop always meets an option
    // next.
    const auto value = [&] {
        if (arguments.isEmpty())
            throw std::runtime_error("a value is missing");
        return arguments.takeFirst();
    };
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == "--family")
            settings.Family = value();
        else if (argument == "--width")
            settings.Width = value().toDouble();
        else if (argument == "--glow")
            settings.Glow = value().toDouble();
        else if (argument == "--noise")
            settings.Noise = value().toDouble();
        else if (argument == "--method") {
            const QString method = value();
            if (method != "bright" && method != "centre")
                throw std::runtime_error("--method is bright or centre");
            // The comparison gives 0 for bright areas and 1 for tube centres, the numbers Run
            // compares with its own flag.
            settings.Method = method == "centre";
        } else if (argument == "--threads")
            settings.Threads = std::max(1, value().toInt());
        else if (argument == "--save")
            settings.SaveTo = value();
        else if (argument == "--detail")
            settings.Detail = true;
        else if (argument == "--summary")
            settings.SummaryOnly = true;
        else if (argument == "--seeds")
            SeedSet = value().toUInt();
        else
            throw std::runtime_error("neon_photos [--family NAME] [--width W] [--glow G] [--noise N] "
                                     "[--method bright|centre] [--threads N] [--save DIR] [--detail] [--summary] "
                                     "[--seeds K]");
    }
    return settings;
}

// A tube reads as its routes and their length error, such as "1×+0.8%".
QString VerdictText(const TVerdict& verdict)
{
    QString text = QString("%1 routes, %2 stray:").arg(verdict.RouteCount).arg(verdict.Stray);
    for (const TTubeVerdict& tube : verdict.Tubes)
        text += QString(" %1×%2%3")
                    .arg(tube.Routes)
                    .arg(QString::asprintf("%+.1f%%", 100 * tube.Error))
                    .arg(tube.InkRight ? "" : " wrong ink");
    return text;
}

int Main(const TSettings& settings)
{
    // A full run is 13 families of 192 photos each, 2496 in all. Preparing them here already uses
    // the seeds, so --seeds must have been read before. The loops put the variants of a cell next
    // to each other, which the table below relies on.
    std::vector<TPhotoCase> jobs;
    for (const TFamily& family : Families()) {
        // Names must match in full, with commas and no spaces between them.
        if (!settings.Family.isEmpty() && !settings.Family.split(',').contains(family.Name))
            continue;
        for (std::size_t w = 0; w < family.Widths.size(); ++w)
            for (const double glow : Glows)
                for (std::size_t n = 0; n < Noises.size(); ++n)
                    for (int variant = 0; variant < Variants; ++variant) {
                        const TCase c{family.Name, family.Widths[w], glow, Noises[n], variant};
                        if ((settings.Width > 0 && c.Width != settings.Width) ||
                            (settings.Glow >= 0 && std::abs(c.Glow - settings.Glow) > 1e-9) ||
                            (settings.Noise >= 0 && c.Noise != settings.Noise))
                            continue;
                        jobs.push_back(Prepared(family, c));
                    }
    }
    if (jobs.empty())
        throw std::runtime_error("no photo matches the filter");
    if (!settings.SaveTo.isEmpty())
        QDir().mkpath(settings.SaveTo);

    QElapsedTimer clock;
    clock.start();
    // Both lists get their full size before the threads start, so each worker writes to the slot
    // of its photo without a lock and nothing is moved meanwhile.
    std::vector<TPhotoResult> results(jobs.size());
    std::vector<QString> notes(jobs.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < settings.Threads; ++t)
        workers.emplace_back([&] {
            // Each count is handed out once, so no photo is drawn twice. Taking the next one when
            // free also evens out the load, as a sign of five tubes takes longer than a single
            // bar. ReadArguments gives at least one thread, without which the results would stay
            // blank.
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                results[i] = Run(jobs[i], settings, notes[i]);
        });
    for (std::thread& worker : workers)
        worker.join();

    std::cout << "Night photos drawn as chains of 2-6 px pieces with their own halo, walls, noise and JPEG; "
                 "sensitivity "
              << Sensitivity
              << ".\nEach cell: right within 3 % and 5 % (per cent of the tubes), stray routes per photo, "
                 "worst length error (per cent).\nself-crossing is judged after the Bézier view's join; its raw "
                 "trace follows in the summary.\n\n";
    if (!settings.SummaryOnly)
        std::cout << Header(QString("%1 %2 %3 %4").arg("family", -13).arg("w", 2).arg("glow", 4).arg("noise", 5))
                         .toStdString()
                  << '\n';
    std::map<QString, TRow> byFamily, byFamilyRaw;
    std::map<double, TRow> byGlow, byNoise, byWidth;
    std::map<QString, TRow> byLook, byColour; // the colour's rows count no stray routes
    TRow all;
    int refused = 0;
    // The inner loop moves the index on. It runs at least once, as a photo always matches its own
    // cell, so the outer loop ends.
    for (std::size_t i = 0; i < jobs.size();) {
        // Photos of one cell follow each other.
        const TCase& c = jobs[i].Case;
        TRow row;
        for (; i < jobs.size() && jobs[i].Case.Family == c.Family && jobs[i].Case.Width == c.Width &&
               jobs[i].Case.Glow == c.Glow && jobs[i].Case.Noise == c.Noise;
             ++i) {
            const TPhotoResult& result = results[i];
            refused += result.RefusedClicks;
            if (settings.Detail)
                std::cout << result.Lighting.toStdString() << '\n';
            for (int mode = 0; mode < Modes; ++mode) {
                if (!result.Traced[mode])
                    continue;
                const TVerdict& verdict = jobs[i].Family->JudgedJoined ? result.Joined[mode] : result.Raw[mode];
                // One verdict goes into every table at once, so they add up to the same totals.
                // Looking up a key makes its row, so a filtered run lists only the levels it has.
                for (TRow* target :
                     {&row, &byFamily[c.Family], &byGlow[c.Glow], &byNoise[c.Noise], &byWidth[c.Width], &all})
                    target->Scores[mode].Add(verdict, mode % 2);
                byFamilyRaw[c.Family].Scores[mode].Add(result.Raw[mode], mode % 2);
                byLook[LookOf(jobs[i])].Scores[mode].Add(verdict, mode % 2);
                // Each tube is entered as a photo of its own, as the tubes of one sign may have
                // different colours. A stray route belongs to no tube and so to no colour, hence
                // the 0.
                for (std::size_t t = 0; t < verdict.Tubes.size(); ++t)
                    byColour[ColourName(jobs[i].Tubes[t].Color)].Scores[mode].Add({{verdict.Tubes[t]}, 0, 0}, mode % 2);
                if (settings.Detail)
                    std::cout << "  " << result.Name.toStdString() << ' ' << ModeNames[mode] << ": "
                              << VerdictText(verdict).toStdString() << '\n';
            }
        }
        if (!settings.SummaryOnly)
            std::cout
                << Line(
                       QString("%1 %2 %3 %4").arg(c.Family, -13).arg(c.Width, 2).arg(c.Glow, 4, 'f', 2).arg(c.Noise, 5),
                       row)
                       .toStdString()
                << '\n';
    }

    std::cout << '\n' << Header(QString("%1").arg("by family", -27)).toStdString() << '\n';
    // Goes through the table of families and not the map, which would put them in alphabetical
    // order.
    for (const TFamily& family : Families())
        if (byFamily.contains(family.Name)) {
            std::cout << Line(QString("%1").arg(family.Name, -27), byFamily[family.Name]).toStdString() << '\n';
            if (family.JudgedJoined)
                std::cout
                    << Line(QString("%1").arg(family.Name + " (raw)", -27), byFamilyRaw[family.Name]).toStdString()
                    << '\n';
        }
    // The tables are passed as pointers so that they are not copied. The titles are padded to 27
    // characters, like the rows below them.
    for (const auto& [title, table] : {std::pair{"glow", &byGlow}, {"noise", &byNoise}, {"width", &byWidth}}) {
        std::cout << '\n' << Header(QString("by %1").arg(title, -24)).toStdString() << '\n';
        for (const auto& [key, row] : *table)
            std::cout << Line(QString("%1 %2").arg(title, -6).arg(QString::number(key), -20), row).toStdString()
                      << '\n';
    }
    // These rows need 37 characters, the length of the longest look, such as "d plaster 78 narrow
    // lit face mirrored".
    for (const auto& [title, table] : {std::pair{"photo", &byLook}, {"colour", &byColour}}) {
        std::cout << '\n' << Header(QString("by %1").arg(title, -34)).toStdString() << '\n';
        for (const auto& [key, row] : *table)
            std::cout << Line(QString("%1").arg(key, -37), row).toStdString() << '\n';
    }
    std::cout << '\n' << Line(QString("%1").arg("all", -27), all).toStdString() << '\n';
    std::cout << QString("\n%1 photos, %2 clicks refused, %3 s on %4 threads\n")
                     .arg(jobs.size())
                     .arg(refused)
                     .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                     .arg(settings.Threads)
                     .toStdString();
    // Written after all threads are done and in the order of the photos, so the list does not
    // depend on the number of threads.
    if (!settings.SaveTo.isEmpty()) {
        QFile list(QDir(settings.SaveTo).filePath("photos.txt"));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text))
            for (const QString& note : notes)
                list.write(note.toUtf8());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application is constructed, which is when Qt chooses its platform; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        // The first argument is the program's own name and is left out. The arguments are read
        // within the try block, so a wrong option prints its message and ends with 1.
        return Main(ReadArguments(application.arguments().mid(1)));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
