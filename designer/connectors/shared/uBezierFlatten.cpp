#include "designer/connectors/shared/uBezierFlatten.h"

#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <algorithm>

namespace {

constexpr int MaxHalvings = 24;

TPointD Midpoint(TPointD a, TPointD b)
{
    return (a + b) * 0.5;
}

void Append(TPolygonD& polygon, TPointD vertex)
{
    CheckVertexCount(polygon.Points.size() + 1);
    polygon.Points.push_back(vertex);
}

/// Appends the vertices that follow the cubic's first point.
void SubdivideCubic(TPolygonD& polygon, const TCurveSegment& cubic, double tolerance, int depth)
{
    const auto& [kind, a, b, c, d] = cubic;
    if (std::max(PointSegmentDistance(b, a, d), PointSegmentDistance(c, a, d)) <= tolerance) {
        Append(polygon, d);
        return;
    }
    if (depth >= MaxHalvings)
        throw EGeometryError("İstenen Bézier toleransı derinlik sınırında sağlanamadı.");

    const TPointD ab = Midpoint(a, b), bc = Midpoint(b, c), cd = Midpoint(c, d);
    const TPointD abc = Midpoint(ab, bc), bcd = Midpoint(bc, cd);
    const TPointD middle = Midpoint(abc, bcd);
    SubdivideCubic(polygon, {kind, a, ab, abc, middle}, tolerance, depth + 1);
    SubdivideCubic(polygon, {kind, middle, bcd, cd, d}, tolerance, depth + 1);
}

} // namespace

TPolygonD FlattenBezierPath(const std::vector<TCurveSegment>& segments, double tolerance, bool validate)
{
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
        if (PointDistance(segment.P3, segments[(index + 1) % segments.size()].P0) > ContactTolerance)
            throw EGeometryError("Eğri açık veya segmentler birbirine bağlı değil.");
        if (segment.Kind == skLine) {
            Append(polygon, segment.P3);
        } else {
            CheckPoint(segment.P1);
            CheckPoint(segment.P2);
            SubdivideCubic(polygon, segment, tolerance, 0);
        }
    }
    return validate ? ValidateContour(polygon) : polygon;
}
