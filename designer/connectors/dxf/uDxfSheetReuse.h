#pragma once

#include "designer/geometry/uNestModels.h"

/// Empties later sheets into the free bands of earlier ones, each as a whole or else part by part, and drops the sheets
/// left empty. Parts only shift. When it raises, the layout may be partly moved.
void ReuseSheets(const std::vector<TNestPart>& parts, TNestResult& layout, const TNestCancel& cancel = {});
