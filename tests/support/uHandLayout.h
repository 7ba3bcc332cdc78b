#pragma once

#include "designer/geometry/uNestModels.h"

#include <algorithm>

/// A layout of all the parts on sheets of 1000 × 2000 mm, from placements that have no geometry yet.
inline TNestResult HandLayout(const std::vector<TNestPart>& parts, std::vector<TNestPlacement> placements)
{
    TNestResult layout{.Placements = std::move(placements), .TotalCount = static_cast<int>(parts.size())};
    for (TNestPlacement& placement : layout.Placements) {
        placement.Geometry =
            TransformRegion(parts.at(placement.PartIndex).Geometry, placement.Angle, placement.Translation);
        layout.SheetCount = std::max(layout.SheetCount, placement.SheetIndex + 1);
    }
    return layout;
}
