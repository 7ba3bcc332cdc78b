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

/// True when the path turns tighter than a circle of minRadius, measured over a chord of 0.42 × minRadius. Each vertex
/// is looked at with the nearest vertices at least the chord away, before and after (else an end, or half a closed path
/// away; where the edge in from such a vertex is at most a quarter of the chord, the vertex at its inner end when that
/// lies nearer the chord), each of the three taken as the mean of the vertices within a quarter of the chord along the
/// path: a turn of more than 60 degrees between them, or a circle through the three smaller than minRadius, is tight.
/// So a sharp corner is tight, a polygon whose edges are longer than the chord is judged by the circle through its
/// vertices, and a finely divided curve by its radius over the chord, which finds the crests of an S-curve. Near an
/// open end a side less than half the chord and half the other is too short to judge; 0 switches the check off.
bool HasTightTurn(const TPolygonD& path, double minRadius);

/// Douglas-Peucker. It keeps the ends of an open path and the first point of a closed one, and leaves a closed path
/// that would collapse as it is.
TPolygonD SimplifyWithin(const TPolygonD& path, double tolerance);

/// A chain that stays within the tolerance of the path, at its vertices and along its edges. Away from corners and open
/// ends a knot takes the tangent of the circle through it and the vertices 16 tolerances (at least 8 units) before and
/// after it, so that a traced line's unevenness does not make the chain bend unevenly.
TNeonCurves FitBeziers(const TPolygonD& path, double tolerance);

TPolygonD FlattenBeziers(const TNeonCurves& curves, bool closed, double tolerance);
