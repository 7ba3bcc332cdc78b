/*
 * Converts regions to bare paths and back, and unites, offsets and compares them in that form. The
 * clipping itself works on paths without knowledge of holes or parents, so a result becomes a
 * region only through PathsToRegion, where BuildRegion checks it and works out the nesting anew.
 * The functions share no state.
 */
#include "designer/geometry/uPolygonOperations.h"

#include "designer/geometry/uNestModels.h"
#include "designer/geometry/uPathClipping.h"
#include "designer/geometry/uPathOverlap.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <cmath>
#include <span>

namespace {

constexpr double RepairGrowth = 1e-5;

/// One half is the subject and the other the clip: in a single even-odd list, a shape on another would be a hole.
TPathsD UnitedPaths(std::span<const TPolygonRegion> regions)
{
    // Halving keeps the recursion shallow: five regions split into two and three, and a single one
    // is returned as it is.
    if (regions.size() <= 1)
        return regions.empty() ? TPathsD() : RegionToPaths(regions.front());
    const std::size_t half = regions.size() / 2;
    return ClipPaths(coUnion, UnitedPaths(regions.first(half)), UnitedPaths(regions.subspan(half)), frEvenOdd);
}

} // namespace

TPathsD RegionToPaths(const TPolygonRegion& region)
{
    TPathsD paths;
    for (const TPolygonContour& contour : region.Contours)
        paths.push_back(contour.Polygon.Points);
    return paths;
}

TPathsD NormalizePaths(const TPolygonRegion& region)
{
    return RegionToPaths(BuildRegion(PathsToPolygons(region)));
}

TPolygonRegion PathsToRegion(const TPathsD& paths)
{
    std::vector<TPolygonD> polygons;
    for (const TPathD& path : paths)
        polygons.push_back(MakePolygon(path, true));
    return BuildRegion(polygons);
}

bool RegionsOverlap(const TPolygonRegion& a, const TPolygonRegion& b, double sliver)
{
    // The grid starts at the pair's own corner, so that the answer stays the same wherever the two are moved together.
    TBoundsD both = RegionBounds(a);
    UnionBounds(both, RegionBounds(b));
    return PathsOverlap(MovedPaths(RegionToPaths(a), -both.LowerLeft()),
                        MovedPaths(RegionToPaths(b), -both.LowerLeft()), sliver);
}

TPathsD UnionPolygons(const std::vector<TPolygonD>& polygons, bool nonZero, bool validate)
{
    TPathsD paths;
    for (const TPolygonD& polygon : polygons)
        paths.push_back(validate ? ValidateContour(polygon).Points : polygon.Points);
    return UnionPaths(paths, nonZero ? frNonZero : frEvenOdd);
}

TPolygonRegion UnionToRegion(const std::vector<TPolygonD>& polygons, bool nonZero)
{
    return PathsToRegion(UnionPolygons(polygons, nonZero, true));
}

TPolygonRegion UnionRegions(const std::vector<TPolygonRegion>& regions)
{
    return PathsToRegion(UnitedPaths(regions));
}

TPolygonRegion UnionContourFills(const std::vector<TContourFill>& fills)
{
    TPathsD paths;
    // Each fill is resolved by its own winding rule first. The results can then be joined under
    // one rule, non-zero, so that fills lying on each other merge instead of cutting holes.
    for (const TContourFill& fill : fills)
        std::ranges::move(UnionPolygons(fill.Polygons, fill.NonZero, false), std::back_inserter(paths));
    const TPathsD united = UnionPaths(paths, frNonZero);
    try {
        return PathsToRegion(united);
    } catch (const EGeometryError&) {
        const TPathsD grown = InflatePaths(united, RepairGrowth, jkSquare);
        // Growing must only add. If any of the united area lies outside the grown paths, the
        // repair is dropped and the first error is raised again.
        if (!ClipPaths(coDifference, united, grown, frNonZero).empty())
            throw;
        return PathsToRegion(grown);
    }
}

TPolygonRegion OffsetPolygons(const TPolygonRegion& region, double delta, double arcTolerance)
{
    // A NaN would slip through both comparisons below, as each would be false, so finiteness is
    // checked first.
    CheckFinite(delta, "Offset");
    CheckFinite(arcTolerance, "Offset yay toleransı");
    if (std::abs(delta) > MaxCoordinate)
        throw EGeometryError("Offset desteklenen aralığın dışında.");
    if (arcTolerance <= 0)
        throw EGeometryError("Offset yay toleransı pozitif olmalıdır.");
    // The paths are normalised before the offset so that outlines and holes have opposite
    // directions. If shrinking leaves no paths, BuildRegion returns a region without contours.
    return PathsToRegion(InflatePaths(NormalizePaths(region), delta, jkRound, arcTolerance));
}
