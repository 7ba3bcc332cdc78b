#pragma once

#include "designer/geometry/uNestTypes.h"

#include <QPointF>

class QPainter;

/// Draws a placed region with the painter's pen and brush, leaving its holes open. `origin` is the pixel of the sheet's
/// lower left corner and `scale` is in pixels per mm; the region's y axis points up.
void PaintRegion(QPainter& painter, const TPolygonRegion& region, QPointF origin, double scale);
