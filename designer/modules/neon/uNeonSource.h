#pragma once

#include "designer/geometry/uNestTypes.h"

/// What routes are made from: a CorelDRAW object as read, or a line traced in a photo.
struct TNeonSource {
    int ID = 0; ///< The shape's static id.
    QString Name;
    bool Filled = false;
    bool NonZero = false;         ///< The fill follows the winding rule.
    std::vector<TPolygonD> Paths; ///< In mm; a closed one does not repeat its first point.
};
