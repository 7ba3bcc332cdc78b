#pragma once

#include "designer/geometry/uNestTypes.h"

#include <functional>

/// Two contours of a region cross or touch.
class EContoursTouch : public EGeometryError {
public:
    EContoursTouch(int first, int second);

    int First; ///< Of all such pairs, the lowest.
    int Second;
};

/// Runs before each edge is checked and may raise to stop: a dense tangle of long edges takes quadratic time.
using TValidationPoll = std::function<void()>;

/// Proves that the polygon is closed, simple and not flat, or raises EGeometryError for the fault at its lowest edge.
/// A last point that repeats the first is removed.
TPolygonD ValidateContour(TPolygonD polygon, const TValidationPoll& poll = {});

/// Validates the polygons, refuses those that touch, finds which lies in which, and orients them. Contour i comes from
/// polygon i.
TPolygonRegion BuildRegion(const std::vector<TPolygonD>& polygons, const TValidationPoll& poll = {});
/// BuildRegion for polygons that ValidateContour has returned.
TPolygonRegion AssembleRegion(std::vector<TPolygonD> validated, const TValidationPoll& poll = {});
