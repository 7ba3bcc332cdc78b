#pragma once

#include "designer/connectors/corel/uCorelModels.h"
#include "platform/uAutomation.h"

/// A shape's outline in millimetres, where it lies in its document.
struct TCorelOutline {
    TPolygonRegion Region;
    bool IsLinear = true; ///< No curve had to be flattened.
};

/// Reads a shape or a group and proves the outline against the bounds that CorelDRAW reports. `scale` is millimetres
/// per document unit and `tolerance` the curve tolerance in mm. `cancel` may be empty.
TCorelOutline CorelShapeToRegion(const TVariant& shape, double scale, double tolerance, const TNestCancel& cancel,
                                 TGroupPlacementMode groupMode);

/// Raises ENestCancelled when the user has asked to stop reading.
void CheckGeometryCancelled(const TNestCancel& cancel);
