#pragma once

#include "designer/geometry/uNestTypes.h"

#include <QByteArray>
#include <QImage>

#include <random>

/// One lit tube of a drawn sign, in the photo's pixels, y down.
struct TSignTube {
    TPolygonD Path;                 ///< The centre line as drawn: a chain of short segments.
    QRgb Color = qRgb(255, 35, 45); ///< The colour of the tube's rim and of its glow.
    double Width = 8;               ///< Of the lit face.
};

enum class TWallKind { Brick, Plaster };

/// How the night photo of a sign looks.
struct TNightLook {
    unsigned Seed = 1;
    TWallKind Wall = TWallKind::Brick;
    int WallGrey = 80;       ///< The wall's mean grey where no tube lights it.
    double Glow = 0.5;       ///< The halo just outside a tube, as a share of the tube's rim: 0 none, 1 as bright.
    double GlowWidth = 10;   ///< How far out the halo reaches, in pixels (about its half-fall distance × 2).
    bool OverExposed = true; ///< A near-white face with a coloured rim, else a lighter face of the tube's colour.
    bool LedDots = false;    ///< The face dips to half its light between LEDs.
    bool Reflection = false; ///< A faint blurred mirror image of the sign below it.
    double Noise = 0;        ///< The sensor's noise, σ of every channel in 0..255 steps.
    int JpegQuality = 0;     ///< 0 keeps the photo lossless.
};

struct TNightPhoto {
    QImage Image;       ///< As the tracer sees it: decoded from Encoded when it went through JPEG.
    QByteArray Encoded; ///< The photo file's bytes, PNG or JPEG.
    const char* Format = "PNG";
};

/// Draws the tubes on a night wall as a camera would have seen them.
TNightPhoto DrawNightPhoto(QSize size, const std::vector<TSignTube>& tubes, const TNightLook& look);

/// A dense outline of a shape: the points of a curve at most about a quarter pixel apart.
using TDenseCurve = std::vector<TPointD>;

TDenseCurve LineCurve(TPointD from, TPointD to);
TDenseCurve ArcCurve(TPointD centre, double radius, double fromDegrees, double toDegrees);
/// The corners joined by straight sides whose corners are bent to that radius (as far as the sides allow).
TDenseCurve BentPolyline(const std::vector<TPointD>& corners, bool closed, double radius);
/// Appends the curve, leaving out its first point when it repeats the last one already there.
void Append(TDenseCurve& curve, const TDenseCurve& more);

/// The curve as a glassblower's chain of straight pieces of 2 to 6 pixels, each corner a little off the curve.
TPolygonD ShortSegments(const TDenseCurve& curve, bool closed, std::mt19937& random);
