#pragma once

#include "designer/geometry/uNestTypes.h"

/// Whether the even-odd areas of the closed paths have more in common than slivers of the given thickness.
bool PathsOverlap(const TPathsD& a, const TPathsD& b, double sliver);
