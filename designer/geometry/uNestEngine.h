#pragma once

#include "designer/geometry/uNestModels.h"

// The engine runs on the calling thread and calls its callables there. Bad settings or parts raise EGeometryError and a
// cancel raises ENestCancelled; running out of time is no error.

/// Fills sheet after sheet, each within the time limit, until every part is placed or a sheet takes none.
TNestResult CalculateNest(const std::vector<TNestPart>& parts, const TNestSettings& settings,
                          const TNestCancel& cancel = {}, const TNestProgress& progress = {},
                          const TNestStage& stage = {});

/// The best layout found for one sheet. Refining keeps some of the time for filling the remaining gaps.
TNestResult CalculateSheet(const std::vector<TNestPart>& parts, const TNestSettings& settings,
                           const TNestCancel& cancel, const TNestProgress& progress, const TNestStage& stage,
                           bool refine);

/// Finds the best sheet of copies of one part and repeats it as often as the quantity needs.
TNestResult CalculateProductionNest(const TNestPart& part, int quantity, const TNestSettings& settings,
                                    const TNestCancel& cancel = {}, const TNestProgress& progress = {},
                                    const TNestStage& stage = {});

/// Proves that the result is a legal layout of the parts (of the one part, for a production result), or raises
/// EGeometryError for its first fault.
void VerifyNestResult(const std::vector<TNestPart>& parts, const TNestResult& result, const TNestCancel& cancel = {});
