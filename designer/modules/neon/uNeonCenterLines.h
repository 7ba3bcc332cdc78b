#pragma once

#include "designer/modules/neon/uRaster.h"

/// Thins the mask in place to a skeleton (Zhang-Suen), cuts its side branches of up to spurLength cells, and returns
/// its branches and loops by their turning points. The first cell lies at the origin.
std::vector<TPolygonD> TraceMaskCenterLines(TMask& mask, TPointD origin, double cellSize, int spurLength);

/// The centre lines of the outer contour with that index, around its holes; may be empty.
std::vector<TPolygonD> IslandCenterLines(const TPolygonRegion& region, int index);

/// Island by island. Raises EGeometryError when one of them has no centre line.
std::vector<TPolygonD> RegionCenterLines(const TPolygonRegion& region);
