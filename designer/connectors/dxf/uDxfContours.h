#pragma once

#include "designer/connectors/dxf/uDxfFile.h"

struct TDxfParts {
    std::vector<TNestPart> Parts;
    TPartEntities PartEntities;
};

/// Flattens a spline that is a chain of cubic Bézier segments, and refuses any other. Closed when its ends meet.
TPolygonD SplinePolygon(const TDxfEntity& entity, double tolerance);

/// Chains open entities into loops and makes a part of each outermost loop with all that lies in it.
TDxfParts BuildDxfParts(const TDxfDrawing& drawing, double tolerance, const TNestCancel& cancel = {});
