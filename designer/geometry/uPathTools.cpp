/*
 * Simplifies, triangulates and unites closed paths, giving up with an empty optional as soon as a
 * poll of the caller's `expired` says so. Simplification splits the ring at its farthest vertices,
 * triangulation cuts ears off a linked ring with a box tree to find vertices in the way, and union
 * works by recursive halving. No partial result is ever returned.
 */
#include "designer/geometry/uPathTools.h"

#include "designer/geometry/uBoxTree.h"
#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uPathClipping.h"

namespace {

constexpr std::size_t AreasPerUnion = 12;
/// A turn of at most this is no corner.
constexpr double FlatTurn = 1e-12;

// One box without extent per vertex, in path order, so that an index reported by the tree is a
// vertex number.
std::vector<TBoundsD> PointBoxes(const TPathD& path)
{
    std::vector<TBoundsD> boxes;
    for (const TPointD point : path)
        boxes.push_back(SegmentBounds(point, point));
    return boxes;
}

/// Ear clipping on a counter-clockwise ring of vertices.
class TEarClipper {
public:
    explicit TEarClipper(const TPathD& path) : FPoints(path), FTree(PointBoxes(path)), FClipped(path.size())
    {
        const int count = static_cast<int>(path.size());
        for (int i = 0; i < count; ++i) {
            FPrevious.push_back((i + count - 1) % count);
            FNext.push_back((i + 1) % count);
        }
    }

    std::optional<TPathsD> Run(const TNestCancel& expired)
    {
        TPathsD triangles;
        std::size_t left = FPoints.size();
        std::size_t triedInVain = 0;
        for (int tip = 0; left > 2; tip = FNext[tip]) {
            // Counts the tips tried since the last cut. Once it exceeds the vertices left, a whole
            // round has found no ear and another would find none either, so the loop would never
            // end.
            if (triedInVain++ > left || HasExpired(expired))
                return std::nullopt;
            const TPathD triangle{FPoints[FPrevious[tip]], FPoints[tip], FPoints[FNext[tip]]};
            const double turn = TurnCross(triangle[0], triangle[1], triangle[2]);
            // A right turn is no ear, nor is a left turn whose triangle holds another vertex. A
            // flat tip passes without the vertex test.
            if (turn < -FlatTurn || (turn > FlatTurn && HoldsAnotherVertex(triangle)))
                continue;
            // A flat tip leaves the ring without a triangle, since it covers no area.
            if (turn > FlatTurn)
                triangles.push_back(triangle);
            // The neighbours are linked to each other, but the tip keeps its own links, so the
            // loop can still step on from it.
            FNext[FPrevious[tip]] = FNext[tip];
            FPrevious[FNext[tip]] = FPrevious[tip];
            FClipped[tip] = true;
            --left;
            triedInVain = 0;
        }
        return triangles;
    }

private:
    bool HoldsAnotherVertex(const TPathD& triangle) const
    {
        return FTree.Any(PathBounds(triangle), [&](int vertex) {
            const TPointD point = FPoints[vertex];
            // The tree keeps clipped vertices, so they are skipped here. Vertices that coincide
            // with a corner, the corners themselves included, do not block the ear, but one on an
            // edge does.
            return !FClipped[vertex] && std::ranges::find(triangle, point) == triangle.end() &&
                   TurnCross(triangle[0], triangle[1], point) >= -FlatTurn &&
                   TurnCross(triangle[1], triangle[2], point) >= -FlatTurn &&
                   TurnCross(triangle[2], triangle[0], point) >= -FlatTurn;
        });
    }

    // Only a reference: the path must outlive the clipper.
    const TPathD& FPoints;
    TBoxTree FTree;
    std::vector<bool> FClipped;
    std::vector<int> FPrevious;
    std::vector<int> FNext;
};

std::optional<TPathsD> UniteRange(std::size_t first, std::size_t end, const std::function<TPathsD(std::size_t)>& area,
                                  const TNestCancel& expired)
{
    TPathsD paths;
    if (end - first <= AreasPerUnion) {
        for (std::size_t i = first; i < end; ++i)
            std::ranges::move(area(i), std::back_inserter(paths));
    } else {
        // With a limit of 12, 13 areas are split into 6 and 7, and the two unions are then united.
        const std::size_t middle = first + (end - first) / 2;
        for (const auto& [from, to] : {std::pair(first, middle), std::pair(middle, end)}) {
            std::optional<TPathsD> half = UniteRange(from, to, area, expired);
            if (!half)
                return std::nullopt;
            std::ranges::move(*half, std::back_inserter(paths));
        }
    }
    if (HasExpired(expired))
        return std::nullopt;
    // With counter-clockwise outlines, non-zero filling keeps ground covered twice; even-odd would
    // cut it out.
    return UnionPaths(paths, frNonZero);
}

} // namespace

std::optional<TPathD> SimplifyPath(const TPathD& path, double tolerance, const TNestCancel& expired)
{
    if (path.empty())
        return path;
    // Douglas-Peucker on the ring, opened at its leftmost vertex, which is a true corner.
    TPathD ring = path;
    std::ranges::rotate(ring, std::ranges::min_element(ring, {}, [](TPointD p) { return std::pair(p.X, p.Y); }));
    // The start is repeated to close the ring. The first chord thus has no length, and distances
    // to it are distances to that point.
    ring.push_back(ring.front());

    TPathD kept;
    std::size_t from = 0;
    // A stack of chord ends still to reach, nearest on top. In a unit square with tolerance 0.1,
    // chord 0–4 splits at 2 and chord 0–2 at 1; then 0, 1, 2 and 3 are kept in ring order. Only
    // chord starts are kept, so the repeated vertex 4 is not.
    for (std::vector<std::size_t> ends{ring.size() - 1}; !ends.empty();) {
        if (HasExpired(expired))
            return std::nullopt;
        const std::size_t to = ends.back();
        // Stays at `to` when no vertex lies beyond the tolerance, which means that the chord can
        // stand.
        std::size_t farthest = to;
        double largest = tolerance;
        for (std::size_t i = from + 1; i < to; ++i)
            if (const double distance = PointSegmentDistance(ring[i], ring[from], ring[to]); distance > largest) {
                largest = distance;
                farthest = i;
            }
        if (farthest != to) {
            ends.push_back(farthest);
        } else {
            kept.push_back(ring[from]);
            from = to;
            ends.pop_back();
        }
    }
    return kept;
}

std::optional<TPathsD> TriangulatePath(TPathD path, const TNestCancel& expired)
{
    // The turned path is a temporary that lives until Run returns, as the clipper needs.
    return TEarClipper(CounterClockwise(std::move(path))).Run(expired);
}

std::optional<TPathsD> UniteAreas(std::size_t count, const std::function<TPathsD(std::size_t)>& area,
                                  const TNestCancel& expired)
{
    return UniteRange(0, count, area, expired);
}
