#pragma once

#include "designer/geometry/uNestModels.h"

/// The part for the source object at an index, from its region in document millimetres: moved so that its bounds begin
/// at the origin, and identified by its number from 1.
TNestPart PartOfSource(int index, const QString& name, const TPolygonRegion& region, bool linear, double tolerance);
