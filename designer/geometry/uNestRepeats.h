#pragma once

#include "designer/geometry/uNestModels.h"

/// The best layout of up to `count` copies in repeated rows on one sheet that is found before `expired` says so.
std::vector<TNestPlacement> BuildRepeatedRows(const TNestPart& part, int count, const TNestSettings& settings,
                                              const TNestCancel& expired);
