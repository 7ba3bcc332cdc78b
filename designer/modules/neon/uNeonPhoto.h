#pragma once

#include "designer/modules/neon/uNeonGeometry.h"
#include "designer/modules/neon/uNeonInks.h"

/// The colour of a route that has none of its own.
constexpr QRgb NeonGreen = qRgb(57, 242, 193);

/// One traced neon line.
struct TNeonPhotoRoute {
    TPolygonD Path;
    TNeonCurves Curves; ///< Empty until the path has been fitted.
    QRgb Color = NeonGreen;
};

using TNeonPhotoRoutes = std::vector<TNeonPhotoRoute>;

/// The centre lines of the lit tubes in an area of the photo, in its pixels and ink by ink; without inks every bright
/// line counts. With tubeCentre it follows the ridges of brightness, else it thins the bright areas.
TNeonPhotoRoutes TraceNeonPhoto(const QImage& bitmap, const QRect& area, const std::vector<TNeonPhotoInk>& inks,
                                int sensitivity, bool tubeCentre);

/// Joins routes of one colour that run straight through a crossing, and runs a route out and back along a small loop
/// that the thinning pressed flat between two arms. All routes come out without curves.
TNeonPhotoRoutes JoinAtCrossings(const TNeonPhotoRoutes& routes, QSize bitmapSize);

/// The shortest side of a photo or a traced area, in pixels.
constexpr int MinPhotoSide = 4;

/// The size reduced in proportion until its longer side is at most maxSide.
QSize ReducedSize(QSize size, int maxSide);
