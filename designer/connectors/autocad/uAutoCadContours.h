#pragma once

#include "designer/geometry/uNestModels.h"
#include "platform/uAutomation.h"

#include <optional>

enum TAutoCadContourKind { ackCircle, ackPolyline };

/// A circle or a closed lightweight polyline as it was read, in mm.
struct TAutoCadContour {
    TAutoCadContourKind Kind = ackCircle;
    QString Handle;
    TPointD Center;
    double Radius = 0;
    std::vector<TPointD> Vertices;
    std::vector<double> Bulges; ///< Of the segment that starts at each vertex.
};

/// Finite numbers, at least one, and as many as expected.
std::vector<double> ReadCoordinateArray(const TVariant& value, std::optional<std::size_t> expected = {});

/// Refuses what is no flat, closed outline in Model Space. The scale is in mm per drawing unit.
TAutoCadContour ReadContour(const TVariant& entity, const TVariant& modelSpace, double scale);

/// Exactly equal: the slightest edit makes another contour.
bool SameContour(const TAutoCadContour& first, const TAutoCadContour& second);

/// One part without holes for each contour. Contours may touch, but not overlap or lie in one another.
std::vector<TNestPart> BuildParts(const std::vector<TAutoCadContour>& contours, double tolerance,
                                  const TNestCancel& cancel);
