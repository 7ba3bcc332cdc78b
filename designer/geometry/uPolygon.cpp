/*
 * Measures and moves points, segments, paths and regions. Distances rest on one squared
 * point-to-segment routine, areas on a fan of triangles, and the inside tests on counting edges to
 * the right of a point. The polygon moves check coordinates and throw EGeometryError outside the
 * range, whereas the path moves do plain arithmetic. Functions that change a shape take it by
 * value and return the result.
 */
#include "designer/geometry/uPolygon.h"

#include <cmath>

namespace {

double SquaredSegmentDistance(TPointD point, TPointD a, TPointD b)
{
    const TPointD along = b - a;
    const double squaredLength = DotProduct(along, along);
    // The share along the segment is clamped to its ends, and a segment without length counts as
    // its point a. For (13, 4) and the segment (0, 0)–(10, 0) the share 1.3 becomes 1, and the
    // squared distance is 9 + 16 = 25.
    const double share = squaredLength == 0 ? 0 : std::clamp(DotProduct(point - a, along) / squaredLength, 0.0, 1.0);
    const TPointD away = point - (a + along * share);
    return DotProduct(away, away);
}

bool OnOppositeSides(TPointD a, TPointD b, TPointD first, TPointD second)
{
    // Both tests are strict, so an end exactly on the line is not on opposite sides.
    // SegmentDistance still gets 0 for segments that touch, from its end distances.
    const double firstSide = TurnCross(a, b, first);
    const double secondSide = TurnCross(a, b, second);
    return (firstSide > 0 && secondSide < 0) || (firstSide < 0 && secondSide > 0);
}

template <class TMove>
TPolygonD MovedPolygon(TPolygonD polygon, TMove move)
{
    for (TPointD& point : polygon.Points) {
        CheckPoint(point);
        point = move(point);
        CheckPoint(point);
    }
    return polygon;
}

} // namespace

TTurn::TTurn(double angleDeg) : FSin(std::sin(angleDeg * RadiansPerDegree)), FCos(std::cos(angleDeg * RadiansPerDegree))
{
}

double PointDistance(TPointD a, TPointD b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

double PointSegmentDistance(TPointD point, TPointD a, TPointD b)
{
    return std::sqrt(SquaredSegmentDistance(point, a, b));
}

double SegmentDistance(TPointD a, TPointD b, TPointD c, TPointD d)
{
    // Without the box test, rounding can make two distant pieces of one slanted line cross.
    if (!BoundsSeparated(SegmentBounds(a, b), SegmentBounds(c, d), 0) && OnOppositeSides(a, b, c, d) &&
        OnOppositeSides(c, d, a, b))
        return 0;
    // When segments do not cross, an end of one of them is always among the nearest points, so
    // four end distances are enough.
    return std::sqrt(std::min({SquaredSegmentDistance(a, c, d), SquaredSegmentDistance(b, c, d),
                               SquaredSegmentDistance(c, a, b), SquaredSegmentDistance(d, a, b)}));
}

double PathArea(const TPathD& path)
{
    // Sums a fan of triangles from the first vertex; parts outside a concave path cancel by sign.
    // Measuring from a vertex keeps the products small far from the origin. Fewer than three
    // points give 0.
    double doubled = 0;
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        doubled += TurnCross(path[0], path[i], path[i + 1]);
    return doubled / 2;
}

double SignedArea(const TPolygonD& polygon)
{
    return PathArea(polygon.Points);
}

double RegionArea(const TPolygonRegion& region)
{
    double area = 0;
    // The sign comes from IsHole and not from the direction of the contour: a 10 × 10 outline with
    // a 2 × 2 hole gives 96.
    for (const TPolygonContour& contour : region.Contours)
        area += (contour.IsHole ? -1 : 1) * std::abs(SignedArea(contour.Polygon));
    return area;
}

std::size_t PointCount(const TPathsD& paths)
{
    std::size_t count = 0;
    for (const TPathD& path : paths)
        count += path.size();
    return count;
}

std::size_t VertexCount(const TPolygonRegion& region)
{
    std::size_t count = 0;
    for (const TPolygonContour& contour : region.Contours)
        count += contour.Polygon.Points.size();
    return count;
}

TBoundsD PathBounds(const TPathD& path)
{
    // Starts invalid, and so remains for an empty path.
    TBoundsD bounds;
    for (const TPointD point : path)
        UnionBounds(bounds, SegmentBounds(point, point));
    return bounds;
}

TBoundsD PolygonBounds(const TPolygonD& polygon)
{
    std::ranges::for_each(polygon.Points, CheckPoint);
    return PathBounds(polygon.Points);
}

TPointLocation PointInPolygon(TPointD point, const TPolygonD& polygon)
{
    CheckPoint(point);
    const TPathD& points = polygon.Points;
    // Wider than the contact tolerance, so that rounding in the box test cannot drop an edge the
    // point touches.
    const TBoundsD near = SegmentBounds(point, point).Grown(2 * ContactTolerance);
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPointD from = points[i];
        const TPointD to = points[i + 1 < points.size() ? i + 1 : 0];
        // Boundary wins at once, whatever the crossings counted so far; the box test spares
        // distant edges the costlier distance.
        if (!BoundsSeparated(SegmentBounds(from, to), near, 0) &&
            PointSegmentDistance(point, from, to) <= ContactTolerance)
            return plBoundary;
        if (CrossesRightOf(point, from, to))
            inside = !inside;
    }
    return inside ? plInside : plOutside;
}

TPointLocation PointInRegion(TPointD point, const TPolygonRegion& region)
{
    CheckPoint(point);
    bool inside = false;
    for (const TPolygonContour& contour : region.Contours) {
        const TPointLocation location = PointInPolygon(point, contour.Polygon);
        if (location == plBoundary)
            return plBoundary;
        // Each contour that holds the point flips the answer: inside an outline and its hole makes
        // two flips, so outside, and an island in that hole makes three, so inside. IsHole is not
        // consulted.
        inside ^= location == plInside;
    }
    return inside ? plInside : plOutside;
}

std::vector<TPolygonD> PathsToPolygons(const TPolygonRegion& region)
{
    // Only the points are passed on; parent, depth and hole flag are dropped.
    std::vector<TPolygonD> polygons;
    for (const TPolygonContour& contour : region.Contours)
        polygons.push_back(MakePolygon(contour.Polygon.Points, true));
    return polygons;
}

TPolygonD TranslatePolygon(TPolygonD polygon, double dx, double dy)
{
    CheckFinite(dx, "DX");
    CheckFinite(dy, "DY");
    return MovedPolygon(std::move(polygon), [&](TPointD point) { return point + TPointD{dx, dy}; });
}

TPolygonD RotatePolygon(TPolygonD polygon, double angleDeg, TPointD centre)
{
    // Checked before the sine and cosine are taken, so that the error names the angle and not a
    // coordinate.
    CheckFinite(angleDeg, "Açı");
    CheckPoint(centre);
    const TTurn turn(angleDeg);
    // The centre is moved to the origin for the turn and back afterwards, so a point on the centre
    // stays put.
    return MovedPolygon(std::move(polygon), [&](TPointD point) { return centre + turn(point - centre); });
}

TPathsD MovedPaths(TPathsD paths, TPointD shift)
{
    // No range check here, unlike in TranslatePolygon.
    for (TPathD& path : paths)
        for (TPointD& point : path)
            point = point + shift;
    return paths;
}

TPathsD TurnedPaths(TPathsD paths, double angleDeg)
{
    // Sine and cosine are computed once for all the points.
    const TTurn turn(angleDeg);
    for (TPathD& path : paths)
        std::ranges::transform(path, path.begin(), turn);
    return paths;
}

TPathD CounterClockwise(TPathD path)
{
    // A path of zero area keeps its order. Reversing makes the last vertex the first, so vertex
    // indexes taken before no longer fit.
    if (PathArea(path) < 0)
        std::ranges::reverse(path);
    return path;
}
