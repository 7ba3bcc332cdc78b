#pragma once

#include "common/uErrors.h"

#include <QList>

#include <vector>

// Lengths are millimetres, angles are degrees counter-clockwise, and the y axis points up.

/// Points and edges at most this far apart touch.
constexpr double ContactTolerance = 1e-7;
/// An area of at most this counts as zero.
constexpr double AreaTolerance = ContactTolerance * ContactTolerance;
constexpr double MaxCoordinate = 1'000'000;
/// The most vertices that flattening may give one polygon.
constexpr std::size_t MaxPolygonVertices = 200'000;

/// A failed geometry, settings or result check.
class EGeometryError : public EError {
public:
    using EError::EError;
};

struct TPointD {
    double X = 0;
    double Y = 0;

    bool operator==(const TPointD&) const = default;
    TPointD operator+(TPointD other) const { return {X + other.X, Y + other.Y}; }
    TPointD operator-(TPointD other) const { return {X - other.X, Y - other.Y}; }
    TPointD operator-() const { return {-X, -Y}; }
    TPointD operator*(double factor) const { return {X * factor, Y * factor}; }
};

using TPathD = std::vector<TPointD>;
using TPathsD = std::vector<TPathD>;

struct TPolygonD {
    TPathD Points; ///< A validated contour does not repeat its first vertex at the end.
    bool Closed = false;

    bool operator==(const TPolygonD&) const = default;
};

struct TBoundsD {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
    bool Valid = false; ///< False for the bounds of nothing.

    bool operator==(const TBoundsD&) const = default;
    double Width() const { return MaxX - MinX; }
    double Height() const { return MaxY - MinY; }
    TPointD LowerLeft() const { return {MinX, MinY}; }
    TBoundsD Grown(double by) const { return {MinX - by, MinY - by, MaxX + by, MaxY + by, Valid}; }
    TBoundsD Moved(TPointD by) const { return {MinX + by.X, MinY + by.Y, MaxX + by.X, MaxY + by.Y, Valid}; }
};

struct TPolygonContour {
    TPolygonD Polygon;
    int ParentIndex = -1; ///< The enclosing contour of the same region.
    int Depth = 0;        ///< The number of enclosing contours.
    bool IsHole = false;

    bool operator==(const TPolygonContour&) const = default;
};

/// The geometry of a part, made by BuildRegion: outlines run counter-clockwise, holes clockwise, and none touch.
struct TPolygonRegion {
    QList<TPolygonContour> Contours; ///< Shared between copies, so that a part in any quantity is held once.

    bool operator==(const TPolygonRegion&) const = default;
};

enum TCurveSegmentKind { skLine, skCubic };

/// A line from P0 to P3, or a cubic Bézier curve.
struct TCurveSegment {
    TCurveSegmentKind Kind = skLine;
    TPointD P0, P1, P2, P3;
};

inline TPointD PointD(double x, double y)
{
    return {x, y};
}

inline TPolygonD MakePolygon(TPathD points, bool closed)
{
    return {std::move(points), closed};
}

// Each of the checks raises EGeometryError.

void CheckFinite(double value, const char* name);
/// The point must be finite and within ±MaxCoordinate.
void CheckPoint(TPointD point);
/// The count must not exceed the limit.
void CheckVertexCount(std::size_t count, std::size_t limit = MaxPolygonVertices);
