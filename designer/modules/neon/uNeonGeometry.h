#pragma once

#include "designer/connectors/shared/uBezierFlatten.h"
#include "designer/geometry/uPolygon.h"

// Routes as polylines and as Bézier chains. A tolerance is in the unit of the points, pixels or millimetres.

using TNeonBezier = TCubicBezier;
/// Each segment starts where the one before it ends.
using TNeonCurves = std::vector<TNeonBezier>;

inline bool PointsTouch(TPointD a, TPointD b)
{
    return PointDistance(a, b) <= ContactTolerance;
}

/// From a towards b; the zero vector when they touch.
TPointD UnitDirection(TPointD a, TPointD b);

/// The path's points, with the first one again at the end of a closed path.
TPathD UnrolledPoints(const TPolygonD& path);

double PolygonLength(const TPolygonD& path);

/// True when the path turns tighter than a circle of minRadius, judged at that scale. Each vertex is looked at with the
/// points where the path leaves the circle of minRadius around it, before and after (else an end, or half a closed
/// path away): a turn of more than 90 degrees between them, or a circle through the three smaller than minRadius, is
/// tight. So a sharp corner of more than 60 degrees is, and an arc of radius r is judged by r however it is divided.
/// Near an open end a side less than a quarter of the other is too short to judge; 0 switches the check off.
bool HasTightTurn(const TPolygonD& path, double minRadius);

/// Douglas-Peucker. It keeps the ends of an open path and the first point of a closed one, and leaves a closed path
/// that would collapse as it is.
TPolygonD SimplifyWithin(const TPolygonD& path, double tolerance);

/// A chain that stays within the tolerance of the path, at its vertices and along its edges.
TNeonCurves FitBeziers(const TPolygonD& path, double tolerance);

TPolygonD FlattenBeziers(const TNeonCurves& curves, bool closed, double tolerance);
