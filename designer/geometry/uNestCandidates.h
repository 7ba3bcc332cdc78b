#pragma once

#include "designer/geometry/uNestPassState.h"

#include <optional>

/// The best position for one part on the pass's sheet as it is now. The part takes its share of the time that is left
/// for `partsLeft` parts, itself included.
std::optional<TNestPlacement> FindPlacement(TNestPassState& pass, int partIndex, const TPreparedPart& part,
                                            int partsLeft);
