#pragma once

#include "designer/geometry/uNestModels.h"

#include <ostream>

void PrintTo(const TPointD& point, std::ostream* out);

/// Counter-clockwise from the lower-left corner.
TPathD BoxPath(double x, double y, double width, double height);
/// A "U" with its lower-left corner at the origin and its opening upwards.
TPathD CupPath(double width, double height, double wall);

TPolygonRegion BoxRegion(double x, double y, double width, double height);
/// A straight-edged part.
TNestPart PartOf(const TPathsD& contours);

/// The same shapes for the same seed, whatever the standard library.
class TRandomShapes {
public:
    explicit TRandomShapes(unsigned seed) : FState(seed) {}

    double Between(double least, double most);
    /// A jagged outline around the origin, between 0.4 and 1 times the radius from it.
    TPathD Star(int corners, double radius);
    /// A star, a star with a hole, a cup or a triangle, at most about twice the radius wide.
    TNestPart Part(double radius);

private:
    std::uint64_t FState;
};
