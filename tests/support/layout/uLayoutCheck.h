#pragma once

#include "designer/geometry/uNestModels.h"

#include <QStringList>

// Brute force that shares no code with the engine's geometry, so that it can judge it.

/// The least distance between the edges of the two regions.
double BruteDistance(const TPolygonRegion& a, const TPolygonRegion& b);
/// The area that the material of both regions covers.
double BruteOverlapArea(const TPolygonRegion& a, const TPolygonRegion& b);

/// All that is wrong with a layout: a part missing or there twice, a shape that is not its part turned by an allowed
/// angle and moved, a broken border gap or clearance, an overlap, a used hole that may not be used.
QStringList LayoutFaults(const std::vector<TNestPart>& parts, const TNestResult& result);
