#pragma once

#include "designer/geometry/uNestTypes.h"

#include <QImage>

/// A lit tube along a known curve, in pixels.
struct TDrawnTube {
    TPolygonD Path;
    QRgb Glow = qRgb(255, 40, 60);
    double Width = 0; ///< Of the lit face; 0 for a thin tube whose light fades from its middle.
};

/// A night photo of the tubes: nearly white cores, their coloured glow on a wall of that grey, and sensor noise.
QImage DrawNeonPhoto(QSize size, const std::vector<TDrawnTube>& tubes, int wall = 16);

TPolygonD RingPath(TPointD centre, double radius, int corners = 360);
/// One period of a sine, from the start to the right.
TPolygonD WavePath(TPointD start, double width, double amplitude);

/// How far the path strays from the nearest of the others at worst, its edges included.
double Deviation(const TPolygonD& path, const std::vector<TPolygonD>& others);
