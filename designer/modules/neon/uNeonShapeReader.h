#pragma once

#include "designer/modules/neon/uNeonSource.h"
#include "platform/uAutomation.h"

// The scale is in millimetres per document unit. What cannot be read raises ECorelError.

/// One CorelDRAW shape that is no group, flattened to within 0.04 mm.
TNeonSource ReadShape(const TVariant& shape, double scale);

/// Appends a shape, or all members of a group.
void ReadNeonItem(const TVariant& shape, double scale, std::vector<TNeonSource>& sources, int depth = 0);
