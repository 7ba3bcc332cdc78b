#pragma once

#include "designer/geometry/uNestTypes.h"

/// Proves that the polygon is closed, simple and not flat, or raises EGeometryError for the fault at its lowest edge.
/// A last point that repeats the first is removed.
TPolygonD ValidateContour(TPolygonD polygon);

/// Validates the polygons, refuses those that touch, finds which lies in which, and orients them. Contour i comes from
/// polygon i.
TPolygonRegion BuildRegion(const std::vector<TPolygonD>& polygons);
