#include "designer/geometry/uPathOverlap.h"

#include "designer/geometry/uPathClipping.h"
#include "designer/geometry/uPolygon.h"

#include <array>

// Clipping takes quadratic time when many edges lie side by side: minutes for a long zigzag. So long paths are cut in
// two, again and again, and the halves are tested on their own.

namespace {

constexpr int OverlapDecimals = 8;
constexpr std::size_t MaxUncutPoints = 400;
/// A cut is of use when neither half keeps more than this share of the points.
constexpr double LargestHalf = 0.6;

/// What lies no farther than the limit in the direction.
TPathsD Cropped(const TPathsD& paths, TPointD direction, double limit)
{
    TPathsD cropped;
    for (const TPathD& path : paths) {
        TPathD kept;
        TPointD from = path.back();
        for (const TPointD to : path) {
            const double fromBeyond = DotProduct(from, direction) - limit;
            const double toBeyond = DotProduct(to, direction) - limit;
            if ((fromBeyond > 0) != (toBeyond > 0))
                kept.push_back(from + (to - from) * (fromBeyond / (fromBeyond - toBeyond)));
            if (toBeyond <= 0)
                kept.push_back(to);
            from = to;
        }
        if (kept.size() > 2)
            cropped.push_back(std::move(kept));
    }
    return cropped;
}

double MedianAlong(TPointD direction, const TPathsD& a, const TPathsD& b)
{
    std::vector<double> offsets;
    for (const TPathsD* paths : {&a, &b})
        for (const TPathD& path : *paths)
            for (const TPointD point : path)
                offsets.push_back(DotProduct(point, direction));
    const auto median = offsets.begin() + std::ssize(offsets) / 2;
    std::ranges::nth_element(offsets, median);
    return *median;
}

/// A cut that runs along one of many parallel edges crosses few of the others.
TPointD AcrossAnEdge(const TPathsD& paths)
{
    const TPathD& path = *std::ranges::max_element(paths, {}, &TPathD::size);
    const TPointD from = path[path.size() / 2];
    const TPointD to = path[path.size() / 2 + 1];
    return from == to ? TPointD{1, 0} : TPointD{from.Y - to.Y, to.X - from.X} * (1 / PointDistance(from, to));
}

} // namespace

bool PathsOverlap(const TPathsD& a, const TPathsD& b, double sliver)
{
    if (a.empty() || b.empty())
        return false;
    if (const std::size_t count = PointCount(a) + PointCount(b); count > MaxUncutPoints)
        for (const TPointD direction : {TPointD{1, 0}, TPointD{0, 1}, AcrossAnEdge(a), AcrossAnEdge(b)}) {
            const double middle = MedianAlong(direction, a, b);
            // The halves reach into each other, so that the cut makes no sliver of a thicker overlap.
            const auto half = [&](double side) {
                const double limit = middle * side + 2 * sliver;
                return std::pair(Cropped(a, direction * side, limit), Cropped(b, direction * side, limit));
            };
            const std::array halves{half(1), half(-1)};
            const auto isSmall = [&](const auto& pair) {
                return PointCount(pair.first) + PointCount(pair.second) <= LargestHalf * count;
            };
            if (std::ranges::all_of(halves, isSmall))
                return std::ranges::any_of(
                    halves, [&](const auto& pair) { return PathsOverlap(pair.first, pair.second, sliver); });
        }
    const TPathsD common = ClipPaths(coIntersection, a, b, frEvenOdd, OverlapDecimals);
    return !common.empty() && !InflatePaths(common, -sliver / 2, jkSquare, 0, OverlapDecimals).empty();
}
