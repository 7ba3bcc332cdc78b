/*
 * Decides whether two regions collide and measures the gap between their edges. An index pairs the
 * edge tree of a region with a disc that lies wholly in its material. A query runs from cheap to
 * dear: the discs first, then pairs of near edges, then a test for one region lying inside the
 * other. The moving region stays in its own coordinates and the shift is added to its points as
 * they are read; just the exact overlap test builds a moved copy. The free functions build their
 * index or tree for a single query.
 */
#include "designer/geometry/uPolygonCollision.h"

#include "designer/geometry/uNestModels.h"
#include "designer/geometry/uPolygonOperations.h"
#include "designer/geometry/uPolygonValidation.h"

#include <limits>

namespace {

/// Edges that cross by more than this overlap beyond doubt.
constexpr double ClearCrossing = 1e-5;

// Boxes that share a border, or a strip no wider than ContactTolerance, do not overlap here, so
// plain contact is ruled out early.
bool BoundsOverlap(const TBoundsD& a, const TBoundsD& b)
{
    return std::min(a.MaxX, b.MaxX) - std::max(a.MinX, b.MinX) > ContactTolerance &&
           std::min(a.MaxY, b.MaxY) - std::max(a.MinY, b.MinY) > ContactTolerance;
}

/// True when c and d lie well apart from the line of ab, on its two sides.
bool Straddles(TPointD a, TPointD b, TPointD c, TPointD d)
{
    const double sideOfC = TurnCross(a, b, c);
    const double sideOfD = TurnCross(a, b, d);
    // The cross product is the distance from the line times the length of ab. Squaring both sides
    // compares that distance with ClearCrossing without a root: for ab of length 10 the limit is
    // 1e-10 * 100 = 1e-8, which a point 0.001 away exceeds with 0.01² = 1e-4.
    const double limit = ClearCrossing * ClearCrossing * DotProduct(b - a, b - a);
    return sideOfC * sideOfD < 0 && sideOfC * sideOfC > limit && sideOfD * sideOfD > limit;
}

/// True when cd runs along ab for some way, in the same direction, so that both have their material on the same side.
bool RunsAlong(TPointD a, TPointD b, TPointD c, TPointD d)
{
    const double length = std::sqrt(DotProduct(b - a, b - a));
    // The ends of cd are projected on ab and clipped to it. With ab from 0 to 10, c at 4 and d at
    // 15 share 10 - 4 = 6. In the opposite direction, c at 15 and d at 4 give 4 - 15 = -11, so
    // edges with material on opposite sides are refused.
    const double from = std::max(0.0, DotProduct(c - a, b - a) / length);
    const double to = std::min(length, DotProduct(d - a, b - a) / length);
    return to - from > ClearCrossing &&
           std::max(std::abs(TurnCross(a, b, c)), std::abs(TurnCross(a, b, d))) <= ContactTolerance * length;
}

} // namespace

// Bounds() reads FTree, so FTree must stay declared before FCoreCentre, and FEdges before FTree.
TRegionCollisionIndex::TRegionCollisionIndex(const TPolygonRegion& region)
    : FRegion(region), FEdges(RegionEdges(region)), FTree(EdgeTree(FEdges)),
      FCoreCentre(Bounds().LowerLeft() + TPointD{Bounds().Width(), Bounds().Height()} * 0.5)
{
    // The middle of the box may fall in a hole or a notch. The radius then stays 0, which switches
    // CoresCollide off for this region.
    if (PointInRegion(FCoreCentre, region) != plInside)
        return;
    // The width is just a start that some edge will undercut. A 100 by 40 rectangle ends with a
    // radius of 20; edges of holes count too, so the disc never reaches past the material.
    FCoreRadius = Bounds().Width();
    for (const auto& [from, to] : FEdges)
        FCoreRadius = std::min(FCoreRadius, PointSegmentDistance(FCoreCentre, from, to));
}

TRegionCollisionIndex TRegionCollisionIndex::CreateValidated(const TPolygonRegion& region)
{
    return TRegionCollisionIndex(region);
}

bool TRegionCollisionIndex::Collides(const TPolygonRegion& region, double clearanceMM, bool allowContact) const
{
    return Collides(CreateValidated(region), {}, clearanceMM, allowContact);
}

bool TRegionCollisionIndex::Collides(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM,
                                     bool allowContact) const
{
    // Discs that come too close settle the question in either mode, without a look at the trees.
    if (CoresCollide(moving, shift, clearanceMM))
        return true;
    if (allowContact && clearanceMM == 0)
        return Overlaps(moving, shift);
    // The order matters: EitherHoldsTheOther judges by single points, which is sound only once the
    // edges are known not to meet.
    return EdgesWithin(moving, shift, clearanceMM) || EitherHoldsTheOther(moving, shift);
}

bool TRegionCollisionIndex::CoresCollide(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM) const
{
    const TPointD apart = moving.FCoreCentre + shift - FCoreCentre;
    // Radii 20 and 10 with a clearance of 5 reach just under 35, so centres 30 apart collide, as
    // 900 < 1225. Taking off ClearCrossing leaves borderline cases to the edge tests.
    const double reach = FCoreRadius + moving.FCoreRadius + clearanceMM - ClearCrossing;
    return std::min(FCoreRadius, moving.FCoreRadius) > ClearCrossing && DotProduct(apart, apart) < reach * reach;
}

bool TRegionCollisionIndex::EdgesWithin(const TRegionCollisionIndex& moving, TPointD shift, double clearanceMM) const
{
    // Even at clearance 0 the search must reach far enough to find touching edges.
    const double reach = std::max(clearanceMM, ContactTolerance);
    return FTree.AnyPair(moving.FTree, shift, reach, [&](int edge, int movingEdge) {
        const auto [a, b] = FEdges[edge];
        const TPointD c = moving.FEdges[movingEdge].P + shift;
        const TPointD d = moving.FEdges[movingEdge].Q + shift;
        if (SegmentClearOfLine(a, b, c, d, reach + ContactTolerance))
            return false;
        const double distance = SegmentDistance(a, b, c, d);
        // Touching collides at any clearance. A gap is too small only if it falls short by more
        // than the tolerance, so parts placed exactly at the clearance pass.
        return distance <= ContactTolerance || clearanceMM > distance + ContactTolerance;
    });
}

/// The slow exact test is needed only for regions that touch without clearly overlapping.
bool TRegionCollisionIndex::Overlaps(const TRegionCollisionIndex& moving, TPointD shift) const
{
    if (!BoundsOverlap(Bounds(), moving.Bounds().Moved(shift)))
        return false;
    bool touching = false;
    const bool overlapping = FTree.AnyPair(moving.FTree, shift, ContactTolerance, [&](int edge, int movingEdge) {
        const auto [a, b] = FEdges[edge];
        const TPointD c = moving.FEdges[movingEdge].P + shift;
        const TPointD d = moving.FEdges[movingEdge].Q + shift;
        if (SegmentClearOfLine(a, b, c, d, 2 * ContactTolerance))
            return false;
        // Straddling must hold both ways, since the line of one edge may cut the other beyond its
        // own end.
        if ((Straddles(a, b, c, d) && Straddles(c, d, a, b)) || RunsAlong(a, b, c, d))
            return true;
        touching = touching || SegmentDistance(a, b, c, d) <= ContactTolerance;
        return false;
    });
    if (overlapping)
        return true;
    // Contact such as corner on corner does not show whether the interiors meet, so the exact test
    // decides. Without contact, one point per outline is enough.
    return touching ? RegionsOverlapFast(FRegion, TransformRegion(moving.FRegion, 0, shift))
                    : EitherHoldsTheOther(moving, shift);
}

bool TRegionCollisionIndex::EitherHoldsTheOther(const TRegionCollisionIndex& moving, TPointD shift) const
{
    // The second test moves this region back instead of the other one forward: with a shift of
    // (10, 0), the point (12, 3) is looked up at (2, 3).
    return HoldsOutlineOf(moving.FRegion, shift) || moving.HoldsOutlineOf(FRegion, -shift);
}

/// For regions whose edges do not meet, one point of an outline tells where all of it lies.
bool TRegionCollisionIndex::HoldsOutlineOf(const TPolygonRegion& region, TPointD shift) const
{
    return std::ranges::any_of(region.Contours, [&](const TPolygonContour& contour) {
        if (contour.IsHole)
            return false;
        const TPointD point = contour.Polygon.Points.front() + shift;
        return !BoundsSeparated(Bounds(), SegmentBounds(point, point), 0) && PointInRegion(point, FRegion) == plInside;
    });
}

bool RegionsCollide(const TPolygonRegion& a, const TPolygonRegion& b, double clearanceMM, bool allowContact)
{
    return TRegionCollisionIndex::CreateValidated(a).Collides(b, clearanceMM, allowContact);
}

bool RegionsOverlapFast(const TPolygonRegion& a, const TPolygonRegion& b)
{
    return BoundsOverlap(RegionBounds(a), RegionBounds(b)) && RegionsOverlap(a, b);
}

double RegionDistance(const TPolygonRegion& a, const TPolygonRegion& b)
{
    const std::vector<TEdge> edges = RegionEdges(b);
    const TBoxTree tree = EdgeTree(edges);
    // The search box shrinks with the best distance so far: after a gap of 4 is found, the next
    // edge looks only at boxes within 4 of its own. If a has no edges, the maximum is returned.
    double least = std::numeric_limits<double>::max();
    for (const TEdge& edge : RegionEdges(a)) {
        const bool touching = tree.Any(SegmentBounds(edge.P, edge.Q).Grown(least), [&](int other) {
            least = std::min(least, SegmentDistance(edge.P, edge.Q, edges[other].P, edges[other].Q));
            return least <= ContactTolerance;
        });
        if (touching)
            return 0;
    }
    return least;
}

double PathsDistance(const TPolygonRegion& a, const TPolygonRegion& b)
{
    const TPolygonRegion first = BuildRegion(PathsToPolygons(a));
    return RegionDistance(first, BuildRegion(PathsToPolygons(b)));
}
