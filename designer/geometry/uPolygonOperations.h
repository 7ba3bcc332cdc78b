#pragma once

#include "designer/geometry/uNestTypes.h"

// Every region returned here has passed BuildRegion, whose errors come through.

/// The closed sub-paths of one filled shape.
struct TContourFill {
    std::vector<TPolygonD> Polygons;
    bool NonZero = false; ///< The non-zero winding rule, else even-odd.
};

TPathsD RegionToPaths(const TPolygonRegion& region);
/// The paths of the region, validated and oriented again.
TPathsD NormalizePaths(const TPolygonRegion& region);
TPolygonRegion PathsToRegion(const TPathsD& paths);

/// True when the interiors overlap. A common sliver no thicker than `sliver` is only contact.
bool RegionsOverlap(const TPolygonRegion& a, const TPolygonRegion& b, double sliver = ContactTolerance);

TPathsD UnionPolygons(const std::vector<TPolygonD>& polygons, bool nonZero, bool validate);
TPolygonRegion UnionToRegion(const std::vector<TPolygonD>& polygons, bool nonZero);
/// Only the whole union must be a valid region, so the order of the regions makes no difference.
TPolygonRegion UnionRegions(const std::vector<TPolygonRegion>& regions);
/// Shapes that meet in a single point are grown by a hair, so that they merge.
TPolygonRegion UnionContourFills(const std::vector<TContourFill>& fills);

/// Grows the region by delta, or shrinks it by a negative one, with round corners. It may vanish.
TPolygonRegion OffsetPolygons(const TPolygonRegion& region, double delta, double arcTolerance);
