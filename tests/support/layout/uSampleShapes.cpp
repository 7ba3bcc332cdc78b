/*
 * Builds boxes, cups and pseudo-random parts as input for layout tests. TRandomShapes draws each
 * number from one running state, so the order of the draws decides the shapes: adding or moving a
 * draw changes everything after it for a given seed.
 */
#include "tests/support/layout/uSampleShapes.h"

#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonOperations.h"

void PrintTo(const TPointD& point, std::ostream* out)
{
    *out << '(' << point.X << ", " << point.Y << ')';
}

TPathD BoxPath(double x, double y, double width, double height)
{
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

TPathD CupPath(double width, double height, double wall)
{
    return {{0, 0},       {width, 0},     {width, height}, {width - wall, height}, {width - wall, wall},
            {wall, wall}, {wall, height}, {0, height}};
}

TPolygonRegion BoxRegion(double x, double y, double width, double height)
{
    return PathsToRegion({BoxPath(x, y, width, height)});
}

TNestPart PartOf(const TPathsD& contours)
{
    return {.Geometry = PathsToRegion(contours), .LinearContours = true};
}

double TRandomShapes::Between(double least, double most)
{
    // Knuth's linear congruential generator; its upper 53 bits make the fraction.
    FState = FState * 6364136223846793005U + 1442695040888963407U;
    // The 53 bits fill a double's precision exactly, giving a fraction from 0 to just below 1.
    return least + (most - least) * static_cast<double>(FState >> 11) * 0x1p-53;
}

TPathD TRandomShapes::Star(int corners, double radius)
{
    TPathD points;
    for (int corner = 0; corner < corners; ++corner) {
        // Shifts a corner by less than half a step, so the angles keep rising and the outline does
        // not cross itself: with 6 corners, corner 2 lies between 120 and 150 degrees.
        const TTurn turn((corner + Between(0, 0.5)) * 360 / corners);
        points.push_back(turn({Between(0.4, 1) * radius, 0}));
    }
    return points;
}

TNestPart TRandomShapes::Part(double radius)
{
    // Braces evaluate from left to right, which fixes which draw becomes the width.
    const TPointD size{Between(1, 2) * radius, Between(1, 2) * radius};
    // Truncation gives 6 to 13 corners, and 0 to 3 for the choice below.
    const int corners = static_cast<int>(Between(6, 14));
    switch (static_cast<int>(Between(0, 4))) {
    case 0:
        return PartOf({Star(corners, radius)});
    case 1:
        // The star reaches at most 0.95 of the radius, so it stays inside the box.
        return PartOf({BoxPath(-radius, -radius, 2 * radius, 2 * radius), Star(corners, 0.95 * radius)});
    case 2:
        return PartOf({CupPath(size.X, size.Y, radius / 5)});
    default:
        return PartOf({{{0, 0}, {size.X, 0}, {0, size.Y}}});
    }
}
