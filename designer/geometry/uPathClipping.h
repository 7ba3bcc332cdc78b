#pragma once

#include "designer/geometry/uNestTypes.h"

// The one door to the Clipper library: Boolean operations and offsets of closed paths, on a grid of 10^-decimals mm.
// Resulting outlines run counter-clockwise and holes clockwise.

constexpr int ClipDecimals = 6;

enum TClipOperation { coIntersection, coUnion, coDifference, coXor };
enum TFillRule { frEvenOdd, frNonZero };
enum TJoinKind { jkRound, jkSquare };

/// The nearest point of the usual grid.
TPointD OnClipGrid(TPointD point);

/// The fill rule says what the subject covers and what the clip covers, each on its own.
TPathsD ClipPaths(TClipOperation operation, const TPathsD& subject, const TPathsD& clip, TFillRule rule,
                  int decimals = ClipDecimals);

TPathsD UnionPaths(const TPathsD& paths, TFillRule rule);

/// Grows the area by delta, or shrinks it by a negative one. The chords of a round join keep within the arc tolerance.
TPathsD InflatePaths(const TPathsD& paths, double delta, TJoinKind join, double arcTolerance = 0,
                     int decimals = ClipDecimals);
