#pragma once

#include "designer/geometry/uNestTypes.h"

#include <algorithm>
#include <numbers>

constexpr double RadiansPerDegree = std::numbers::pi / 180;

enum TPointLocation { plOutside, plInside, plBoundary };

/// A counter-clockwise turn about the origin.
class TTurn {
public:
    explicit TTurn(double angleDeg);

    TPointD operator()(TPointD point) const
    {
        return {FCos * point.X - FSin * point.Y, FSin * point.X + FCos * point.Y};
    }

private:
    double FSin;
    double FCos;
};

inline double DotProduct(TPointD a, TPointD b)
{
    return a.X * b.X + a.Y * b.Y;
}

inline double CrossProduct(TPointD a, TPointD b)
{
    return a.X * b.Y - a.Y * b.X;
}

/// Positive when the way from the origin over a to b turns left.
inline double TurnCross(TPointD origin, TPointD a, TPointD b)
{
    return CrossProduct(a - origin, b - origin);
}

inline TBoundsD SegmentBounds(TPointD a, TPointD b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y), true};
}

/// True when the boxes are more than the gap apart on one of the axes.
inline bool BoundsSeparated(const TBoundsD& a, const TBoundsD& b, double gap)
{
    // One branch instead of four unpredictable ones: this is the engine's innermost test.
    return std::max(std::max(b.MinX - a.MaxX, a.MinX - b.MaxX), std::max(b.MinY - a.MaxY, a.MinY - b.MaxY)) > gap;
}

/// Within the contact tolerance.
inline bool BoundsContain(const TBoundsD& outer, const TBoundsD& inner)
{
    return inner.MinX >= outer.MinX - ContactTolerance && inner.MinY >= outer.MinY - ContactTolerance &&
           inner.MaxX <= outer.MaxX + ContactTolerance && inner.MaxY <= outer.MaxY + ContactTolerance;
}

/// Grows the target so that it holds the box. An invalid box changes nothing.
inline void UnionBounds(TBoundsD& target, const TBoundsD& box)
{
    if (!box.Valid)
        return;
    target = target.Valid ? TBoundsD{std::min(target.MinX, box.MinX), std::min(target.MinY, box.MinY),
                                     std::max(target.MaxX, box.MaxX), std::max(target.MaxY, box.MaxY), true}
                          : box;
}

double PointDistance(TPointD a, TPointD b);
double PointSegmentDistance(TPointD point, TPointD a, TPointD b);
/// The distance between the segments ab and cd; 0 when they cross.
double SegmentDistance(TPointD a, TPointD b, TPointD c, TPointD d);
/// A cheap proof that the segments are more than the distance apart: cd keeps that far to one side of ab's line.
inline bool SegmentClearOfLine(TPointD a, TPointD b, TPointD c, TPointD d, double distance)
{
    const double sideOfC = TurnCross(a, b, c);
    const double sideOfD = TurnCross(a, b, d);
    const double limit = distance * distance * DotProduct(b - a, b - a);
    return sideOfC * sideOfD > 0 && sideOfC * sideOfC > limit && sideOfD * sideOfD > limit;
}

/// Positive for a counter-clockwise path.
double PathArea(const TPathD& path);
double SignedArea(const TPolygonD& polygon);
/// The area of the material: holes are subtracted.
double RegionArea(const TPolygonRegion& region);

std::size_t PointCount(const TPathsD& paths);
std::size_t VertexCount(const TPolygonRegion& region);

TBoundsD PathBounds(const TPathD& path);
/// Checks every point.
TBoundsD PolygonBounds(const TPolygonD& polygon);

/// Whether the edge crosses the ray from the point to the right. An end on the ray counts as lying below it.
inline bool CrossesRightOf(TPointD point, TPointD from, TPointD to)
{
    return (from.Y > point.Y) != (to.Y > point.Y) &&
           point.X < (to.X - from.X) * (point.Y - from.Y) / (to.Y - from.Y) + from.X;
}

TPointLocation PointInPolygon(TPointD point, const TPolygonD& polygon);
/// A point in a hole is outside.
TPointLocation PointInRegion(TPointD point, const TPolygonRegion& region);

/// The region's contours as closed polygons, for BuildRegion.
std::vector<TPolygonD> PathsToPolygons(const TPolygonRegion& region);

// Both check every point before and after the move.

TPolygonD TranslatePolygon(TPolygonD polygon, double dx, double dy);
TPolygonD RotatePolygon(TPolygonD polygon, double angleDeg, TPointD centre);

TPathsD MovedPaths(TPathsD paths, TPointD shift);
TPathsD TurnedPaths(TPathsD paths, double angleDeg);
TPathD CounterClockwise(TPathD path);
