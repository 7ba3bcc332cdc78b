#include "designer/geometry/uConvolution.h"

#include "designer/geometry/uBoxTree.h"
#include "designer/geometry/uPathClipping.h"

#include <cmath>
#include <map>

// The convolution of two outlines (Guibas, Ramshaw and Stolfi, 1983) copies each edge of one to every corner of the
// other that turns through the edge's direction: forwards at a convex corner, and backwards at a concave one. These
// steps join into loops, which wind around exactly the points of the Minkowski sum.

namespace {

constexpr std::size_t MaxVertices = 2000;
constexpr std::size_t MaxStepsPerVertex = 16;
constexpr std::size_t MaxSteps = 8000;

/// A vertex of each outline; it stands for their sum.
using TVertexPair = std::pair<std::size_t, std::size_t>;
using TSteps = std::multimap<TVertexPair, TVertexPair>;

/// Of each edge, in radians from −π to π.
std::vector<double> Directions(const TPathD& path)
{
    std::vector<double> directions;
    for (const auto& [from, to] : PathEdges(path))
        directions.push_back(std::atan2(to.Y - from.Y, to.X - from.X));
    return directions;
}

/// Adds the steps along the edges of one outline. Of two parallel edges, that of the second outline counts as turned a
/// little further, so that the loops always close.
void AddSteps(TSteps& steps, const std::vector<double>& edges, const std::vector<double>& others, bool edgesOfSecond)
{
    const auto pairOf = [&](std::size_t own, std::size_t other) {
        return edgesOfSecond ? TVertexPair{other, own} : TVertexPair{own, other};
    };
    const auto isPast = [&](double direction, double other) {
        return edgesOfSecond ? direction >= other : direction > other;
    };
    for (std::size_t corner = 0; corner < others.size() && steps.size() <= MaxSteps; ++corner) {
        const double incoming = others[(corner + others.size() - 1) % others.size()];
        const double outgoing = others[corner];
        const bool wraps = std::abs(outgoing - incoming) > std::numbers::pi;
        const bool convex = (outgoing > incoming) != wraps;
        for (std::size_t edge = 0; edge < edges.size(); ++edge) {
            if ((isPast(edges[edge], incoming) != isPast(edges[edge], outgoing)) == wraps)
                continue;
            const TVertexPair start = pairOf(edge, corner);
            const TVertexPair end = pairOf((edge + 1) % edges.size(), corner);
            steps.insert(convex ? std::pair(start, end) : std::pair(end, start));
        }
    }
}

} // namespace

std::optional<TPathsD> ConvolutionSum(const TPathD& a, const TPathD& b)
{
    if (std::max(a.size(), b.size()) > MaxVertices)
        return std::nullopt;
    const std::vector<double> directionsOfA = Directions(a);
    const std::vector<double> directionsOfB = Directions(b);
    TSteps steps;
    AddSteps(steps, directionsOfA, directionsOfB, false);
    AddSteps(steps, directionsOfB, directionsOfA, true);
    if (steps.size() > std::min(MaxSteps, MaxStepsPerVertex * (a.size() + b.size())))
        return std::nullopt;

    TPathsD loops;
    while (!steps.empty()) {
        TPathD& loop = loops.emplace_back();
        for (auto step = steps.begin(); step != steps.end();) {
            const auto [from, to] = *step;
            loop.push_back(a[from.first] + b[from.second]);
            steps.erase(step);
            step = steps.find(to);
        }
    }
    return UnionPaths(loops, frNonZero);
}
