#pragma once

#include "designer/geometry/uNestModels.h"

#include <optional>

// Work on closed paths that can take long. Each routine asks `expired` as it goes, and gives nothing once it says so.

/// Drops as many vertices as it can while every dropped one stays within the tolerance of the result.
std::optional<TPathD> SimplifyPath(const TPathD& path, double tolerance, const TNestCancel& expired);

/// Cuts a simple polygon into counter-clockwise triangles. Also gives nothing for a path that cannot be cut so.
std::optional<TPathsD> TriangulatePath(TPathD path, const TNestCancel& expired);

/// The union of the areas 0 … count − 1, whose outlines run counter-clockwise. Uniting halves is far quicker than one
/// operation on thousands of overlapping paths.
std::optional<TPathsD> UniteAreas(std::size_t count, const std::function<TPathsD(std::size_t)>& area,
                                  const TNestCancel& expired);
