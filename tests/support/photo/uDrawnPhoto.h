#pragma once

#include "designer/geometry/uNestTypes.h"

#include <QImage>

/// A lit tube along a known curve, in pixels.
struct TDrawnTube {
    TPolygonD Path;
    QRgb Glow = qRgb(255, 40, 60);
    double Width = 0; ///< Of the lit face; 0 for a thin tube whose light fades from its middle.
    /// How bright the glow beside the tube is, against its colour; above 1 it burns towards white.
    double Halo = 1;
    double White = 0.8; ///< How near to white the middle of the tube burns; 0 where the camera shows its colour.
    /// Drawn as short strokes of their own, one per edge, whose light adds up where they overlap at the joints.
    bool Strokes = false;
    double HaloReach = 7; ///< In pixels: the glow fades to a third over this distance beyond the tube's edge.
    /// An LED tube's light dims between its LEDs, this far apart along it; 0 for a tube that is evenly lit.
    double LedPitch = 0;
    double LedDip = 0.5; ///< The share of the light lost midway between two LEDs.
};

/// A night photo of the tubes: nearly white cores, their coloured glow on a wall of that grey, and sensor noise,
/// slight or of that standard deviation.
QImage DrawNeonPhoto(QSize size, const std::vector<TDrawnTube>& tubes, int wall = 16, double noise = 0);

TPolygonD RingPath(TPointD centre, double radius, int corners = 360);
/// A star of five tips, as one closed line.
TPolygonD StarPath(TPointD centre, double outer, double inner);
/// A tube that comes in from below on the left, runs round a loop of that radius and leaves below on the right,
/// crossing itself at that angle in degrees below the loop; the crossing lies at the origin.
TPolygonD CrossedLoopPath(double radius, double crossing);
/// One period of a sine, from the start to the right.
TPolygonD WavePath(TPointD start, double width, double amplitude);

/// How far the path strays from the nearest of the others at worst, its edges included.
double Deviation(const TPolygonD& path, const std::vector<TPolygonD>& others);
