#pragma once

#include "designer/geometry/uNestModels.h"

/// Slides the parts of a one-sheet result down and to the left, and then moves parts into the pockets of others. Every
/// move is legal on its own, so it can stop whenever `expired` says so.
void TightenPlacements(const std::vector<TNestPart>& parts, TNestResult& result, const TNestCancel& expired);
