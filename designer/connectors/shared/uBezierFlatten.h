#pragma once

#include "designer/geometry/uNestTypes.h"

/// One closed path of lines and cubics as a closed polygon that stays within the tolerance (mm) of it. Unless it is
/// validated, the polygon ends by repeating its first point.
TPolygonD FlattenBezierPath(const std::vector<TCurveSegment>& segments, double tolerance, bool validate);
