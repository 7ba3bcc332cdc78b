#pragma once

#include "designer/geometry/uNestTypes.h"

struct TCubicBezier {
    TPointD StartPoint;
    TPointD Control1;
    TPointD Control2;
    TPointD EndPoint;
};

/// The larger distance of the two control points from the chord.
double Flatness(const TCubicBezier& curve);
/// The curve's two halves.
std::pair<TCubicBezier, TCubicBezier> Halve(const TCubicBezier& curve);

/// One closed path of lines and cubics as a closed polygon that stays within the tolerance (mm) of it. Unless it is
/// validated, the polygon ends by repeating its first point.
TPolygonD FlattenBezierPath(const std::vector<TCurveSegment>& segments, double tolerance, bool validate);
