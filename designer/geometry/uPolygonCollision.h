#pragma once

#include "designer/geometry/uBoxTree.h"

// Two regions collide when they touch, when their edges come closer than the clearance, or when one lies in the
// material of the other. With contact allowed and a clearance of exactly 0, only overlapping interiors collide.

/// A region with a tree over its edges, for being tested many times.
class TRegionCollisionIndex {
public:
    /// For a region that BuildRegion made; it is not validated again.
    static TRegionCollisionIndex CreateValidated(const TPolygonRegion& region);

    const TPolygonRegion& Region() const { return FRegion; }
    TBoundsD Bounds() const { return FTree.Bounds(); }

    bool Collides(const TPolygonRegion& region, double clearanceMM, bool allowContact) const;
    /// The same for an indexed region moved by the shift, without moving it.
    bool Collides(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM, bool allowContact) const;

private:
    explicit TRegionCollisionIndex(const TPolygonRegion& region);

    bool CoresCollide(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM) const;
    bool EdgesWithin(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM) const;
    bool Overlaps(const TRegionCollisionIndex& moving, TPointD shift) const;
    bool EitherHoldsTheOther(const TRegionCollisionIndex& moving, TPointD shift) const;
    bool HoldsOutlineOf(const TPolygonRegion& region, TPointD shift) const;

    TPolygonRegion FRegion;
    std::vector<TEdge> FEdges;
    TBoxTree FTree;

    // A disc in the material, around the middle of the box. Most positions tried are so far off that the discs overlap.
    TPointD FCoreCentre;
    double FCoreRadius = 0; ///< 0 when there is no material there.
};

bool RegionsCollide(const TPolygonRegion& a, const TPolygonRegion& b, double clearanceMM, bool allowContact);
/// RegionsOverlap after a test of the bounds.
bool RegionsOverlapFast(const TPolygonRegion& a, const TPolygonRegion& b);

/// The least distance between the edges of two regions; 0 when they touch. One lying in the other makes no difference.
double RegionDistance(const TPolygonRegion& a, const TPolygonRegion& b);
/// RegionDistance after validating both regions again.
double PathsDistance(const TPolygonRegion& a, const TPolygonRegion& b);
