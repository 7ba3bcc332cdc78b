/*
 * Turns a closed chain of lines and cubics into a polygon. FlattenBezierPath checks each segment
 * and its join to the next, then halves cubics until they are flat enough. Segments append only
 * what follows their start, so shared points are not doubled; the last one ends where the polygon
 * began.
 */
#include "designer/connectors/shared/uBezierFlatten.h"

#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <algorithm>

namespace {

// Bounds the recursion: at this depth a piece spans 1/2^24 of the curve's parameter range.
constexpr int MaxHalvings = 24;

void Append(TPolygonD& polygon, TPointD vertex)
{
    CheckVertexCount(polygon.Points.size() + 1);
    polygon.Points.push_back(vertex);
}

/// Appends the vertices that follow the cubic's first point.
void SubdivideCubic(TPolygonD& polygon, const TCubicBezier& cubic, double tolerance, int depth)
{
    if (Flatness(cubic) <= tolerance) {
        Append(polygon, cubic.EndPoint);
        return;
    }
    if (depth >= MaxHalvings)
        throw EGeometryError("İstenen Bézier toleransı derinlik sınırında sağlanamadı.");

    const auto [first, second] = Halve(cubic);
    // The first half must go first to keep the vertices in order along the curve.
    SubdivideCubic(polygon, first, tolerance, depth + 1);
    SubdivideCubic(polygon, second, tolerance, depth + 1);
}

} // namespace

// A cubic stays within the hull of its four points, so it strays from the chord by no more than
// this. For (0,0), (0,4), (4,4), (4,0) the result is 4.
double Flatness(const TCubicBezier& curve)
{
    return std::max(PointSegmentDistance(curve.Control1, curve.StartPoint, curve.EndPoint),
                    PointSegmentDistance(curve.Control2, curve.StartPoint, curve.EndPoint));
}

// Splits at the midpoint by repeated averaging. For (0,0), (0,4), (4,4), (4,0) the halves meet at
// (2,3).
std::pair<TCubicBezier, TCubicBezier> Halve(const TCubicBezier& curve)
{
    const auto middle = [](TPointD a, TPointD b) { return (a + b) * 0.5; };
    const TPointD first = middle(curve.StartPoint, curve.Control1);
    const TPointD between = middle(curve.Control1, curve.Control2);
    const TPointD last = middle(curve.Control2, curve.EndPoint);
    const TPointD before = middle(first, between), after = middle(between, last);
    const TPointD centre = middle(before, after);
    return {{curve.StartPoint, first, before, centre}, {centre, after, last, curve.EndPoint}};
}

TPolygonD FlattenBezierPath(const std::vector<TCurveSegment>& segments, double tolerance, bool validate)
{
    // Must precede the sign test, which NaN would pass.
    CheckFinite(tolerance, "Poligonlaştırma toleransı");
    if (tolerance <= 0)
        throw EGeometryError("Poligonlaştırma toleransı pozitif olmalıdır.");
    if (segments.empty())
        throw EGeometryError("Eğri boş.");

    TPolygonD polygon{{segments.front().P0}, true};
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const TCurveSegment& segment = segments[index];
        CheckPoint(segment.P0);
        CheckPoint(segment.P3);
        // The modulo also compares the last end with the first start, which proves the path
        // closed.
        if (PointDistance(segment.P3, segments[(index + 1) % segments.size()].P0) > ContactTolerance)
            throw EGeometryError("Eğri açık veya segmentler birbirine bağlı değil.");
        if (segment.Kind == skLine) {
            Append(polygon, segment.P3);
        } else {
            CheckPoint(segment.P1);
            CheckPoint(segment.P2);
            SubdivideCubic(polygon, {segment.P0, segment.P1, segment.P2, segment.P3}, tolerance, 0);
        }
    }
    return validate ? ValidateContour(polygon) : polygon;
}
