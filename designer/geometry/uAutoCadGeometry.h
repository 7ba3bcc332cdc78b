#pragma once

#include "designer/geometry/uNestTypes.h"

struct TBulgePolygon {
    TPolygonD Polygon;
    bool Linear = true; ///< Every bulge was 0.
};

/// Millimetres per drawing unit. Raises EGeometryError for any other unit than the seven usual ones.
double InsUnitsToMillimetres(int code);

/// The number of equal chords that keep within the tolerance of an arc; at least 16 to a full circle.
int ArcSegmentCount(double radius, double sweepRad, double tolerance);

/// Flattens a closed polyline to at most MaxPolygonVertices. Bulge i belongs to the segment that starts at vertex i.
TBulgePolygon BulgePolygon(const TPathD& vertices, const std::vector<double>& bulges, double tolerance);

/// Counter-clockwise from the positive x axis, with a vertex on each axis.
TPolygonD CirclePolygon(TPointD centre, double radius, double tolerance);
