#pragma once

#include "designer/geometry/uNestTypes.h"

#include <optional>

/// The Minkowski sum of two simple counter-clockwise outlines in one short operation, without cutting them into convex
/// pieces. Gives nothing for outlines so long or so jagged that it would not be short.
std::optional<TPathsD> ConvolutionSum(const TPathD& a, const TPathD& b);
