/*
 * Finds where a part can touch its neighbours or the margins: at the corners of what no-fit
 * polygons leave free. The constructor folds parts of equal shape and reserve into templates.
 * Candidates subtracts the blocked area from the rectangle of allowed translations; BlockedArea
 * unites the polygons of the placed parts, which PairNoFitPolygon computes or takes from its
 * cache. Blocked areas grow along with the layout and are dropped once it no longer continues the
 * one last seen. The boxes of pockets and holes, which other searches use as hints, are measured
 * here too.
 */
#include "designer/geometry/uNestContacts.h"

#include "common/uFormat.h"
#include "designer/geometry/uConvexNfp.h"
#include "designer/geometry/uConvolution.h"
#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uPathClipping.h"
#include "designer/geometry/uPathTools.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <cmath>

namespace {

constexpr double CoarsestKeyGrid = 0.1;
/// Keeps the corners of the free area clear of the placed parts in spite of rounding.
constexpr double ContactSlack = 1e-4;
constexpr double NoFitArcTolerance = 0.05;
constexpr double ShallowestPocket = 1e-6;
/// A store of polygons that outgrows this (64 MB) starts afresh.
constexpr std::size_t MaxStoredPoints = 4'000'000;

/// Equal for parts whose outlines match on the grid: the reserve, the points, and where each usable outline ends.
using TShapeKey = std::tuple<QString, std::vector<std::int64_t>, std::vector<std::size_t>>;

struct TShape {
    TShapeKey Key;
    TPathsD Outlines; ///< Simplified.
};

std::optional<TShape> ShapeOf(const TPolygonRegion& region, double reserve, double tolerance,
                              const TNestCancel& expired)
{
    const double grid = std::min(tolerance, CoarsestKeyGrid);
    TShape shape;
    auto& [reserveText, coordinates, outlineEnds] = shape.Key;
    reserveText = FormatGeneral(reserve);
    for (const TPolygonContour& contour : region.Contours) {
        // Holes and what lies in them are left out, so contacts inside a hole do not come from
        // here.
        if (contour.Depth != 0)
            continue;
        TPathD outline;
        for (const TPointD point : contour.Polygon.Points) {
            coordinates.insert(coordinates.end(), {Round(point.X / grid), Round(point.Y / grid)});
            outline.push_back(OnClipGrid(point));
        }
        std::optional<TPathD> simplified = SimplifyPath(outline, tolerance, expired);
        if (!simplified)
            return std::nullopt;
        if (simplified->size() > 2) {
            shape.Outlines.push_back(std::move(*simplified));
            outlineEnds.push_back(coordinates.size());
        }
    }
    return shape;
}

// An empty path tells PairNoFitPolygon to use the convex pieces, because the convolution needs a
// single simple outline.
TPathD OnlySimpleOutline(const TPathsD& outlines)
{
    try {
        return outlines.size() == 1 ? CounterClockwise(ValidateContour(MakePolygon(outlines[0], true)).Points)
                                    : TPathD{};
    } catch (const EGeometryError&) {
        return {};
    }
}

// The moving part meets the fixed one where the translation is a fixed point minus a moving one:
// (10, 0) and (2, 1) meet at (8, -1). Adding the negated outline gives all such translations.
TPathsD TurnedAndNegated(const TPathsD& paths, double angleDeg)
{
    TPathsD turned = TurnedPaths(paths, angleDeg);
    for (TPathD& path : turned)
        std::ranges::transform(path, path.begin(), std::negate());
    return turned;
}

/// For paths that are not both convex: what their edges sweep along each other, and one copy of each for the inside.
std::optional<TPathsD> GeneralMinkowskiSum(const TPathD& a, const TPathD& b, const TNestCancel& expired)
{
    const std::size_t edgePairs = a.size() * b.size();
    const auto piece = [&](std::size_t index) -> TPathsD {
        // Two pieces follow the edge pairs: 4 and 3 edges give parallelograms 0 to 11 and copies
        // 12 and 13. Without the copies, the middle could stay open where the swept edges form
        // just a band.
        if (index >= edgePairs)
            return index == edgePairs ? MovedPaths({CounterClockwise(a)}, b[0])
                                      : MovedPaths({CounterClockwise(b)}, a[0]);
        const std::size_t onA = index / b.size();
        const std::size_t onB = index % b.size();
        const TPointD nextOnA = a[(onA + 1) % a.size()];
        const TPointD nextOnB = b[(onB + 1) % b.size()];
        return {CounterClockwise({a[onA] + b[onB], nextOnA + b[onB], nextOnA + nextOnB, a[onA] + nextOnB})};
    };
    return UniteAreas(edgePairs + 2, piece, expired);
}

std::optional<TPathsD> MinkowskiSum(const TPathsD& first, const TPathsD& second, const TNestCancel& expired)
{
    const auto pieceSum = [&](std::size_t index) -> TPathsD {
        const TPathD& a = first[index / second.size()];
        const TPathD& b = second[index % second.size()];
        if (IsConvexPath(a) && IsConvexPath(b))
            return {ConvexMinkowskiSum(a, b)};
        return GeneralMinkowskiSum(a, b, expired).value_or(TPathsD{});
    };
    return UniteAreas(first.size() * second.size(), pieceSum, expired);
}

/// A counter-clockwise outline meets the corners of its hull in their order; a pocket is where it leaves the hull's
/// edge.
void AppendPockets(std::vector<TBoundsD>& pockets, const TPathD& outline)
{
    const TPathD hull = ConvexHullPath(outline);
    // Starting at a corner of the hull keeps a pocket from being split where the point list
    // begins.
    const std::size_t start = std::ranges::find(outline, hull[0]) - outline.begin();
    std::size_t hullEdge = 0;
    TBoundsD pocket = SegmentBounds(hull[0], hull[0]);
    bool inPocket = false;
    // Runs up to and including the size, which returns to the start and so closes a pocket on the
    // last edge.
    for (std::size_t i = 1; i <= outline.size() && hullEdge < hull.size(); ++i) {
        const TPointD point = outline[(start + i) % outline.size()];
        const TPointD nextCorner = hull[(hullEdge + 1) % hull.size()];
        const bool onHull = PointSegmentDistance(point, hull[hullEdge], nextCorner) < ShallowestPocket;
        // The point that ends a pocket is added before the box is stored, so both ends of its
        // mouth count. With a notch from (20, 20) by (20, 5) and (10, 5) to (10, 20), the box
        // spans 10 to 20 by 5 to 20.
        UnionBounds(pocket, SegmentBounds(point, point));
        if (onHull && inPocket)
            pockets.push_back(pocket);
        if (onHull)
            pocket = SegmentBounds(point, point);
        inPocket = !onHull;
        if (point == nextCorner)
            ++hullEdge;
    }
}

} // namespace

TNestContactCache::TNestContactCache(const std::vector<TNestPart>& parts, const TNestSettings& settings,
                                     double candidateToleranceMM, const TNestCancel& expired)
    : FStep(settings.RotationStep), FGap(settings.Clearance + 2 * candidateToleranceMM + ContactSlack)
{
    CheckFinite(candidateToleranceMM, "NFP aday toleransı");
    if (candidateToleranceMM <= 0)
        throw EGeometryError("NFP aday toleransı pozitif olmalıdır.");

    // The lists below are indexed by part. On expiry the loop therefore ends instead of skipping a
    // part, and IsReady reports the remaining ones as not ready.
    std::map<TShapeKey, int> templateByKey;
    for (const TNestPart& part : parts) {
        if (HasExpired(expired))
            break;
        const double reserve = ContourAllowance(settings, part, settings.Clearance);
        std::optional<TShape> shape = ShapeOf(part.Geometry, reserve, candidateToleranceMM, expired);
        if (!shape)
            break;
        const auto [entry, isNew] = templateByKey.try_emplace(std::move(shape->Key), TemplateCount());
        if (isNew)
            FTemplates.push_back(
                {ConvexDecomposition(shape->Outlines, expired), OnlySimpleOutline(shape->Outlines), reserve});
        FTemplateOfPart.push_back(entry->second);
        // Kept by part, because the key covers the reserve for the clearance and not this one.
        FBorderReserves.push_back(ContourAllowance(settings, part, settings.BorderGap));
    }
}

bool TNestContactCache::IsReady(int partIndex) const
{
    return partIndex < std::ssize(FTemplateOfPart) && !FTemplates[FTemplateOfPart[partIndex]].Pieces.empty();
}

// At a step of 90 with 4 rotations, -1 becomes 3. If the steps do not add up to a full circle, -1
// is an angle of its own and stays.
int TNestContactCache::ReducedAngleIndex(int angleIndex) const
{
    const int count = RotationCount(FStep);
    const bool stepDividesCircle = std::abs(count * FStep - 360) < 1e-8;
    return stepDividesCircle ? (angleIndex % count + count) % count : angleIndex;
}

// Polygons are stored as if the fixed part were not turned, so poses with the same difference
// share one: 90 and 180 degrees use that of 0 and 90, turned by 90.
TPathsD TNestContactCache::PairNoFitPolygon(TPose fixed, TPose moving, const TNestCancel& expired)
{
    const int relative = ReducedAngleIndex(moving.AngleIndex - fixed.AngleIndex);
    const double fixedAngle = fixed.AngleIndex * FStep;
    const std::pair key(fixed.Template, TPose{moving.Template, relative});
    if (const auto known = FCache.find(key); known != FCache.end())
        return TurnedPaths(known->second, fixedAngle);
    // Seen from the other part, the same polygon is turned by half a turn.
    if (const auto reverse = FCache.find({moving.Template, {fixed.Template, ReducedAngleIndex(-relative)}});
        reverse != FCache.end())
        return TurnedPaths(reverse->second, fixedAngle + relative * FStep + 180);

    const TTemplate& fixedTemplate = FTemplates[fixed.Template];
    const TTemplate& movingTemplate = FTemplates[moving.Template];
    std::optional<TPathsD> sum;
    if (!fixedTemplate.Outline.empty() && !movingTemplate.Outline.empty() && !HasExpired(expired))
        sum = ConvolutionSum(fixedTemplate.Outline, TurnedAndNegated({movingTemplate.Outline}, relative * FStep)[0]);
    // Also the way out when the convolution declines outlines that would take it too long.
    if (!sum)
        sum = MinkowskiSum(fixedTemplate.Pieces, TurnedAndNegated(movingTemplate.Pieces, relative * FStep), expired);
    // Nothing is stored for a sum that was not finished, so a later call tries again.
    if (!sum)
        return {};

    // FGap holds the clearance and the allowance for simplified outlines; the reserves differ by
    // pair and are added here.
    const double gap = FGap + fixedTemplate.Reserve + movingTemplate.Reserve;
    const TPathsD& polygon = FCache[key] = InflatePaths(*sum, gap, jkRound, NoFitArcTolerance);
    FCachedPoints += PointCount(polygon);
    return TurnedPaths(polygon, fixedAngle);
}

void TNestContactCache::LimitMemory()
{
    if (FCachedPoints > MaxStoredPoints) {
        FCache.clear();
        FCachedPoints = 0;
    }
    if (FBlockedPoints > MaxStoredPoints) {
        FBlockedAreas.clear();
        FBlockedPoints = 0;
    }
}

void TNestContactCache::FollowLayout(const std::vector<TNestPlacement>& placed)
{
    const auto entryOf = [](const TNestPlacement& placement) {
        return std::tuple(placement.PartIndex, placement.Angle, placement.Translation);
    };
    // True unless the known layout is a prefix of the new one: A, B may grow to A, B, C, but A, C
    // clears the areas. The pair polygons stay, as they do not depend on positions.
    if (std::ranges::mismatch(FLayout, placed, {}, {}, entryOf).in1 != FLayout.end()) {
        FLayout.clear();
        FBlockedAreas.clear();
        FBlockedPoints = 0;
    }
    for (std::size_t i = FLayout.size(); i < placed.size(); ++i)
        FLayout.push_back(entryOf(placed[i]));
}

std::optional<TPathsD> TNestContactCache::BlockedArea(TPose moving, const std::vector<TNestPlacement>& placed,
                                                      const TNestCancel& expired, const TNestCancel& hardExpired)
{
    // Both calls may clear FBlockedAreas, so they must come before the reference into it is taken.
    LimitMemory();
    FollowLayout(placed);
    TBlockedArea& blocked = FBlockedAreas[moving];

    const std::size_t first = blocked.PlacedCount;
    std::size_t next = first;
    const auto noFitPolygon = [&](std::size_t index) -> TPathsD {
        // Once a placement is skipped, later ones are refused too, so that PlacedCount describes
        // an unbroken prefix. With `first` at 2, if index 0 is done and index 1 expires, `next`
        // stays 3 and index 2 fails 3 < 4; the next call resumes at 3.
        if (next < first + index || HasExpired(expired))
            return {};
        const TNestPlacement& placement = placed[next++];
        if (!IsReady(placement.PartIndex))
            return {};
        const TPose fixed{FTemplateOfPart[placement.PartIndex], static_cast<int>(Round(placement.Angle / FStep))};
        return MovedPaths(PairNoFitPolygon(fixed, moving, hardExpired), placement.Translation);
    };
    const std::optional<TPathsD> added = UniteAreas(placed.size() - first, noFitPolygon, hardExpired);
    // The stored area and its count are still untouched here and remain in step.
    if (!added)
        return std::nullopt;

    if (!added->empty()) {
        FBlockedPoints -= PointCount(blocked.Paths);
        blocked.Paths = blocked.Paths.empty() ? *added : ClipPaths(coUnion, blocked.Paths, *added, frNonZero);
        FBlockedPoints += PointCount(blocked.Paths);
    }
    blocked.PlacedCount = next;
    return blocked.Paths;
}

TPathD TNestContactCache::Candidates(int partIndex, int angleIndex, const std::vector<TNestPlacement>& placed,
                                     const TBoundsD& bounds, const TNestSettings& settings, const TNestCancel& expired,
                                     const TNestCancel& hardExpired)
{
    if (!IsReady(partIndex))
        return {};
    const double margin = settings.BorderGap + FBorderReserves[partIndex];
    // Limits for the translation, not for the box corner. With a margin of 5, a box from -3 to 17
    // and a width of 100, X runs from 8 to 78, which puts the box between 5 and 95.
    const TPointD low{margin - bounds.MinX, margin - bounds.MinY};
    const TPointD high{settings.SheetWidth - margin - bounds.MaxX, settings.SheetHeight - margin - bounds.MaxY};
    if (low.X > high.X || low.Y > high.Y)
        return {};

    const std::optional<TPathsD> blocked =
        BlockedArea({FTemplateOfPart[partIndex], angleIndex}, placed, expired, hardExpired);
    // An empty area in spite of placed parts tells nothing about them, so the corners of the bare
    // rectangle would be no contacts.
    if (!blocked || (blocked->empty() && !placed.empty()))
        return {};

    const TPathD innerFit{low, {high.X, low.Y}, high, {low.X, high.Y}};
    TPathD candidates;
    for (const TPathD& path : ClipPaths(coDifference, {innerFit}, *blocked, frNonZero))
        for (const TPointD corner : path) {
            // The clipping grid is coarser than the contact tolerance, and may put a corner just beyond the margin.
            const TPointD origin{std::clamp(corner.X, low.X, high.X), std::clamp(corner.Y, low.Y, high.Y)};
            // Back from a translation to the lower-left corner of the box, which is what
            // TPositionSearch works with.
            candidates.push_back(origin + bounds.LowerLeft());
        }
    return candidates;
}

std::vector<TBoundsD> ConcavityPocketBounds(const TPolygonRegion& region)
{
    std::vector<TBoundsD> pockets;
    for (const TPolygonContour& contour : region.Contours)
        if (!contour.IsHole && !IsConvexPath(contour.Polygon.Points))
            AppendPockets(pockets, contour.Polygon.Points);
    return pockets;
}

// A box can be larger than its hole, so fitting into it does not prove that a place is free.
std::vector<TBoundsD> HoleBounds(const TPolygonRegion& region)
{
    std::vector<TBoundsD> holes;
    for (const TPolygonContour& contour : region.Contours)
        if (contour.IsHole)
            holes.push_back(PathBounds(contour.Polygon.Points));
    return holes;
}
