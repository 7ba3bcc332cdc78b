/*
 * Turns drawing units, bulged polylines and circles into millimetre factors and plain polygons.
 * BulgePolygon and CirclePolygon both take their number of chords from ArcSegmentCount, so one
 * tolerance rule governs every curve. Bad input raises EGeometryError instead of giving a doubtful
 * shape.
 */
#include "designer/geometry/uAutoCadGeometry.h"

#include "common/uFormat.h"
#include "designer/geometry/uPolygon.h"

#include <cmath>

namespace {

using std::numbers::pi;

constexpr double WidestChordAngle = pi / 8;
constexpr int MaxChordsPerArc = 4096;

TPointD PointOnCircle(TPointD centre, double radius, double angleRad)
{
    return centre + TPointD{std::cos(angleRad), std::sin(angleRad)} * radius;
}

/// Appends the points between the ends of a bulged segment.
void AppendArc(TPathD& points, TPointD from, TPointD to, double bulge, double tolerance)
{
    const double chord = PointDistance(from, to);
    if (chord <= ContactTolerance)
        throw EGeometryError("Yayın uç noktaları aynı.");
    const double size = std::abs(bulge);
    // The arc rises size * chord / 2 above its chord: bulge 0.01 over 10 mm rises 0.05 mm, so at a
    // tolerance of 0.1 the chord will do. Beyond a half circle the arc also swings out past the
    // chord's ends, hence the limit of 1.
    if (size <= 1 && size * chord / 2 <= tolerance)
        return;

    // The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. From
    // (0,0) to (2,0) with bulge 1 the offset is 0, the radius 1 and the sweep pi, so the centre is
    // (1,0); at tolerance 0.1 that makes 8 chords and 7 added points.
    const double centreOffset = chord * (1 / bulge - bulge) / 4;
    const double radius = chord * (size + 1 / size) / 4;
    const double sweep = 4 * std::atan(bulge);
    const int count = ArcSegmentCount(radius, sweep, tolerance);
    const TPointD centre = (from + to) * 0.5 + TPointD{from.Y - to.Y, to.X - from.X} * (centreOffset / chord);
    const double start = std::atan2(from.Y - centre.Y, from.X - centre.X);
    for (int i = 1; i < count; ++i)
        points.push_back(PointOnCircle(centre, radius, start + sweep * i / count));
}

} // namespace

double InsUnitsToMillimetres(int code)
{
    constexpr std::pair<int, double> units[] = {{1, 25.4}, {2, 304.8},  {4, 1},     {5, 10},
                                                {6, 1000}, {9, 0.0254}, {10, 914.4}};
    for (const auto& [unit, millimetres] : units)
        if (unit == code)
            return millimetres;
    throw EGeometryError(Format("INSUNITS=%d desteklenmiyor. Çizimin gerçek birimini UNITS ile doğrulayın.", code));
}

int ArcSegmentCount(double radius, double sweepRad, double tolerance)
{
    CheckFinite(radius, "Yarıçap");
    CheckFinite(tolerance, "Eğri toleransı");
    if (radius <= 0 || tolerance <= 0)
        throw EGeometryError("Yarıçap ve eğri toleransı pozitif olmalıdır.");
    // A chord over angle s strays 2r·sin²(s/4) from the arc; this solves for s. Radius 100 and
    // tolerance 0.1 give about 0.0894, so 71 chords for a circle. The inner minimum keeps asin in
    // its domain when the tolerance exceeds the diameter.
    const double step = std::min(WidestChordAngle, 4 * std::asin(std::sqrt(std::min(1.0, tolerance / (2 * radius)))));
    // Also keeps the count small enough for the cast to int below. NaN needs its own test, as it
    // compares false with everything.
    if (step <= 0 || std::isnan(sweepRad) || std::abs(sweepRad) > MaxChordsPerArc * step)
        throw EGeometryError("Yay güvenli örnekleme sınırını aşıyor.");
    return std::max(1, static_cast<int>(std::ceil(std::abs(sweepRad) / step)));
}

TBulgePolygon BulgePolygon(const TPathD& vertices, const std::vector<double>& bulges, double tolerance)
{
    // Two vertices are enough, because two bulged segments can enclose an area.
    if (vertices.size() <= 1 || bulges.size() != vertices.size())
        throw EGeometryError("Kapalı polyline köşeleri geçersiz.");
    TBulgePolygon result{MakePolygon({}, true)};
    TPathD& points = result.Polygon.Points;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const TPointD next = vertices[(i + 1) % vertices.size()];
        CheckPoint(vertices[i]);
        CheckPoint(next);
        CheckFinite(bulges[i], "Bulge");
        points.push_back(vertices[i]);
        if (bulges[i] != 0) {
            result.Linear = false;
            AppendArc(points, vertices[i], next, bulges[i], tolerance);
        }
        CheckVertexCount(points.size());
    }
    return result;
}

TPolygonD CirclePolygon(TPointD centre, double radius, double tolerance)
{
    CheckPoint(centre);
    // Rounded up to a multiple of four, 71 to 72, which puts a vertex at every quarter turn
    // without loosening the tolerance.
    const int count = (ArcSegmentCount(radius, 2 * pi, tolerance) + 3) / 4 * 4;
    TPathD points;
    for (int i = 0; i < count; ++i)
        points.push_back(PointOnCircle(centre, radius, 2 * pi * i / count));
    return MakePolygon(std::move(points), true);
}
