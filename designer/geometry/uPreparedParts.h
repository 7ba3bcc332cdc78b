#pragma once

#include "designer/geometry/uNestModels.h"

#include <map>
#include <optional>

/// A part ready to be placed.
struct TPreparedPart {
    TPolygonRegion Region;
    TPolygonRegion Solid;
    double Allowance = 0;
    double Margin = 0;
    double NetArea = 0;
    double OuterArea = 0; ///< With the holes filled.
    double BoxArea = 0;
    int Kind = 0; ///< The same for copies of one part, which fit the same places.
};

/// The parts of a job. Each is validated and measured once, when a pass first asks for it, for all passes and sheets.
class TPreparedParts {
public:
    TPreparedParts(std::vector<TNestPart> parts, const TNestSettings& settings);

    const std::vector<TNestPart>& Sources() const { return FSources; }
    /// Raises EGeometryError for an invalid or empty part.
    const TPreparedPart& Prepared(int index, const TNestCancel& cancel);
    /// Drops the other parts and numbers these anew, in the given order.
    void KeepOnly(const std::vector<int>& indices);

private:
    TPreparedPart Prepare(int index, const TNestCancel& cancel);
    int KindOf(const TPreparedPart& part);

    TNestSettings FSettings;
    std::vector<TNestPart> FSources;
    std::vector<std::optional<TPreparedPart>> FPrepared; ///< Parallel to FSources.
    std::multimap<double, TPreparedPart> FKinds;         ///< The first part of each kind, by its net area.
};

/// Raises EGeometryError for a part without material.
void CheckPartNotEmpty(const TPolygonRegion& geometry);
