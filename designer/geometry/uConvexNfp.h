#pragma once

#include "designer/geometry/uNestModels.h"

/// True when the path turns, and always the same way.
bool IsConvexPath(const TPathD& path);
/// Counter-clockwise and without collinear points; empty for fewer than three points.
TPathD ConvexHullPath(TPathD points);
/// True when at least two points of a are also points of b.
bool SharesEdge(const TPathD& a, const TPathD& b);

/// Convex pieces that cover the outlines exactly; the outlines themselves when they are convex or cannot be cut, and
/// nothing once `expired` says so.
TPathsD ConvexDecomposition(const TPathsD& paths, const TNestCancel& expired);

/// Counter-clockwise; empty when either path has fewer than three points.
TPathD ConvexMinkowskiSum(TPathD a, TPathD b);
