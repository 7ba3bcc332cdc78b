/*
 * Cuts outlines into convex pieces and adds convex shapes. ConvexDecomposition triangulates,
 * merges neighbours while the result stays convex, and accepts the pieces only if they cover the
 * outlines. ConvexMinkowskiSum takes one pair of paths and relies on both being convex, so concave
 * outlines go through the decomposition first.
 */
#include "designer/geometry/uConvexNfp.h"

#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uPathClipping.h"
#include "designer/geometry/uPathTools.h"
#include "designer/geometry/uPolygon.h"

#include <cmath>

namespace {

// Cross products, in mm², below which two edges count as running straight on or as parallel.
constexpr double NegligibleTurn = 1e-8;
constexpr double ParallelEdges = 1e-9;

TPointD EdgeFrom(const TPathD& path, std::size_t vertex)
{
    return path[(vertex + 1) % path.size()] - path[vertex % path.size()];
}

double TotalArea(const TPathsD& paths)
{
    double area = 0;
    for (const TPathD& path : paths)
        area += PathArea(path);
    return area;
}

/// Makes the piece swallow the other when the two form a convex shape.
bool TryMerge(TPathD& piece, TPathD& other)
{
    if (!SharesEdge(piece, other))
        return false;
    TPathD points = piece;
    points.insert(points.end(), other.begin(), other.end());
    TPathD hull = ConvexHullPath(std::move(points));
    const double area = PathArea(piece) + PathArea(other);
    // The hull has the area of both pieces only if joining them leaves no notch. Two halves of a
    // unit square give 0.5 + 0.5 = 1, the area of their hull, so they merge.
    if (std::abs(PathArea(hull) - area) > std::max(1e-6, area * 1e-9))
        return false;
    piece = std::move(hull);
    // Left in place as an empty path, so the indices of the loops in MergePieces hold; it is
    // erased after the pass.
    other.clear();
    return true;
}

/// False when the time ran out.
bool MergePieces(TPathsD& pieces, const TNestCancel& expired)
{
    // Passes repeat until one merges nothing, since a piece that has grown may now fit one it was
    // refused before.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (HasExpired(expired))
                return false;
            for (std::size_t j = i + 1; j < pieces.size() && !pieces[i].empty(); ++j)
                if (TryMerge(pieces[i], pieces[j])) {
                    merged = true;
                    if (HasExpired(expired))
                        return false;
                }
        }
        std::erase(pieces, TPathD{});
    }
    return true;
}

bool CoverExactly(const TPathsD& pieces, const TPathsD& paths, const TNestCancel& expired)
{
    const double area = TotalArea(pieces);
    const double tolerance = std::max(1e-5, area * 1e-8);
    if (std::abs(area - std::abs(TotalArea(paths))) > tolerance)
        return false;
    // Equal areas are not proof: an overlap in one place can hide a gap in another. The union must
    // also differ from the outlines by no more than the tolerance.
    const auto united = UniteAreas(
        pieces.size(), [&](std::size_t i) { return TPathsD{pieces[i]}; }, expired);
    return united && std::abs(TotalArea(ClipPaths(coXor, paths, *united, frNonZero))) <= tolerance;
}

std::optional<TPathsD> ConvexPieces(const TPathsD& paths, const TNestCancel& expired)
{
    TPathsD pieces;
    for (const TPathD& path : paths) {
        std::optional<TPathsD> triangles = TriangulatePath(path, expired);
        if (!triangles)
            return std::nullopt;
        std::ranges::move(*triangles, std::back_inserter(pieces));
    }
    if (!MergePieces(pieces, expired) || !CoverExactly(pieces, paths, expired))
        return std::nullopt;
    return pieces;
}

TPathD FromLowestPoint(TPathD path)
{
    path = CounterClockwise(std::move(path));
    // Starting at the lowest point, the leftmost on a tie, a convex path has its edges in order of
    // rising angle, which the merge in ConvexMinkowskiSum needs.
    std::ranges::rotate(path, std::ranges::min_element(path, {}, [](TPointD p) { return std::pair(p.Y, p.X); }));
    return path;
}

} // namespace

bool IsConvexPath(const TPathD& path)
{
    bool turnsLeft = false;
    bool turnsRight = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double turn = CrossProduct(EdgeFrom(path, i), EdgeFrom(path, i + 1));
        turnsLeft = turnsLeft || turn >= NegligibleTurn;
        turnsRight = turnsRight || turn <= -NegligibleTurn;
    }
    // Both flags stay false for a path that is empty or runs straight, so such a path does not
    // count as convex.
    return turnsLeft != turnsRight;
}

TPathD ConvexHullPath(TPathD points)
{
    if (points.size() <= 2)
        return {};
    std::ranges::sort(points, {}, [](TPointD p) { return std::pair(p.X, p.Y); });

    TPathD hull;
    // Drops points that do not make a left turn, but never the first fixedCount ones: the start in
    // the lower pass, the whole lower chain in the upper pass.
    const auto push = [&](TPointD point, std::size_t fixedCount) {
        while (hull.size() > fixedCount &&
               CrossProduct(hull.back() - hull[hull.size() - 2], point - hull.back()) <= ParallelEdges)
            hull.pop_back();
        hull.push_back(point);
    };
    for (const TPointD point : points)
        push(point, 1);
    const std::size_t lowerCount = hull.size();
    for (auto point = points.rbegin() + 1; point != points.rend(); ++point)
        push(*point, lowerCount);
    // The upper pass ends on the point where the lower one began, so the repeat goes.
    hull.pop_back();
    return hull;
}

bool SharesEdge(const TPathD& a, const TPathD& b)
{
    // Coordinates must match exactly; points that are merely close do not count.
    return std::ranges::count_if(a, [&](TPointD point) { return std::ranges::find(b, point) != b.end(); }) >= 2;
}

TPathsD ConvexDecomposition(const TPathsD& paths, const TNestCancel& expired)
{
    if (std::ranges::all_of(paths, IsConvexPath))
        return paths;
    if (std::optional<TPathsD> pieces = ConvexPieces(paths, expired))
        return std::move(*pieces);
    // ConvexPieces returns nothing both for a timeout and for a failed cut, so the clock is asked
    // again to tell them apart.
    return HasExpired(expired) ? TPathsD{} : paths;
}

TPathD ConvexMinkowskiSum(TPathD a, TPathD b)
{
    if (a.size() < 3 || b.size() < 3)
        return {};
    a = FromLowestPoint(std::move(a));
    b = FromLowestPoint(std::move(b));

    TPathD sum;
    sum.reserve(a.size() + b.size());
    // Merges the edges of both paths by angle. Once one path is used up, the fixed turn of -1 or 1
    // advances only the other. Parallel edges advance both and become one: two unit squares from
    // (0,0) give (0,0), (2,0), (2,2), (0,2).
    for (std::size_t onA = 0, onB = 0; onA < a.size() || onB < b.size();) {
        sum.push_back(a[onA % a.size()] + b[onB % b.size()]);
        const double turn = onA == a.size()   ? -1
                            : onB == b.size() ? 1
                                              : CrossProduct(EdgeFrom(a, onA), EdgeFrom(b, onB));
        if (turn >= -ParallelEdges)
            ++onA;
        if (turn <= ParallelEdges)
            ++onB;
    }
    return sum;
}
