#include "designer/modules/neon/uNeonGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace {

constexpr int MaxSimplifyDepth = 32;
constexpr int MaxFlattenDepth = 16;

/// Appends those points of the run that are needed, the first one excepted.
void Reduce(std::span<const TPointD> run, double tolerance, int depth, TPathD& kept)
{
    if (depth == MaxSimplifyDepth) {
        kept.insert(kept.end(), run.begin() + 1, run.end());
        return;
    }
    std::size_t farthest = 0;
    double largest = tolerance;
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        if (const double distance = PointSegmentDistance(run[i], run.front(), run.back()); distance > largest) {
            largest = distance;
            farthest = i;
        }
    }
    if (farthest == 0) {
        kept.push_back(run.back());
        return;
    }
    Reduce(run.first(farthest + 1), tolerance, depth + 1, kept);
    Reduce(run.subspan(farthest), tolerance, depth + 1, kept);
}

void Flatten(const TNeonBezier& curve, double tolerance, int depth, TPathD& points)
{
    if (depth == MaxFlattenDepth || Flatness(curve) <= tolerance) {
        points.push_back(curve.EndPoint);
        return;
    }
    const auto [first, second] = Halve(curve);
    Flatten(first, tolerance, depth + 1, points);
    Flatten(second, tolerance, depth + 1, points);
}

/// A path's vertices, counted on over the seam of a closed path into its next and previous laps.
class TLaps {
public:
    explicit TLaps(const TPolygonD& path)
        : FPoints(UnrolledPoints(path)), FCount(path.Points.size()), FClosed(path.Closed)
    {
        FLengths.reserve(FPoints.size());
        FLengths.push_back(0);
        for (std::size_t i = 1; i < FPoints.size(); ++i)
            FLengths.push_back(FLengths.back() + PointDistance(FPoints[i - 1], FPoints[i]));
    }

    bool Closed() const { return FClosed; }
    std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(FCount); }
    double Length() const { return FLengths.back(); }
    /// The last index of an open path; a closed one goes on.
    std::ptrdiff_t Last() const { return FClosed ? PTRDIFF_MAX : Count() - 1; }

    TPointD Point(std::ptrdiff_t index) const { return FPoints[Wrap(index)]; }
    double Arc(std::ptrdiff_t index) const
    {
        return FLengths[Wrap(index)] + Length() * static_cast<double>(Floor(index));
    }
    /// The point at the arc distance on the edge that starts at the index.
    TPointD PointOnEdge(std::ptrdiff_t index, double arc) const
    {
        const double start = Arc(index), length = Arc(index + 1) - start;
        const TPointD from = Point(index);
        return length > 0 ? from + (Point(index + 1) - from) * std::clamp((arc - start) / length, 0.0, 1.0) : from;
    }

private:
    std::ptrdiff_t Floor(std::ptrdiff_t index) const { return (index >= 0 ? index : index - Count() + 1) / Count(); }
    std::size_t Wrap(std::ptrdiff_t index) const { return static_cast<std::size_t>(index - Floor(index) * Count()); }

    TPathD FPoints;
    std::vector<double> FLengths;
    std::size_t FCount;
    bool FClosed;
};

/// Where the segment from a to b crosses the circle of the radius around the centre, one end being inside it and
/// the other not.
TPointD CircleCrossing(TPointD a, TPointD b, TPointD centre, double radius)
{
    const TPointD edge = b - a, offset = a - centre;
    const double square = DotProduct(edge, edge);
    if (square <= 0)
        return a;
    const double half = DotProduct(offset, edge), rest = DotProduct(offset, offset) - radius * radius;
    const double root = std::sqrt(std::max(0.0, half * half - square * rest));
    const double fraction = (rest < 0 ? -half + root : -half - root) / square;
    return a + edge * std::clamp(fraction, 0.0, 1.0);
}

} // namespace

TPointD UnitDirection(TPointD a, TPointD b)
{
    const double distance = PointDistance(a, b);
    return distance > ContactTolerance ? PointD((b.X - a.X) / distance, (b.Y - a.Y) / distance) : TPointD{};
}

TPathD UnrolledPoints(const TPolygonD& path)
{
    TPathD points = path.Points;
    if (path.Closed && !points.empty())
        points.push_back(points.front());
    return points;
}

double PolygonLength(const TPolygonD& path)
{
    const TPathD points = UnrolledPoints(path);
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += PointDistance(points[i - 1], points[i]);
    return length;
}

bool HasTightTurn(const TPolygonD& path, double minRadius)
{
    if (minRadius <= 0 || path.Points.size() < 3)
        return false;
    const TLaps laps(path);
    if (laps.Length() <= ContactTolerance)
        return false;
    // A closed path is looked at over half its length each way at most, so that the two points meet rather than pass.
    const double reach = laps.Closed() ? laps.Length() / 2 : MaxCoordinate;

    // The edges that hold the points before and after the vertex. They only move on, so the walk is linear; where a
    // path winds out of the circle and back in, the walk keeps the crossing that it meets first. The edge behind the
    // first vertex is found by walking back from it, as it would have been from the vertex before.
    const std::ptrdiff_t first = laps.Closed() ? 0 : 1, end = laps.Closed() ? laps.Count() : laps.Count() - 1;
    std::ptrdiff_t back = first - 1, ahead = 0;
    while (back > (laps.Closed() ? -laps.Count() : 0) && laps.Arc(back) > laps.Arc(first) - reach &&
           PointDistance(laps.Point(back), laps.Point(first)) < minRadius)
        --back;
    for (std::ptrdiff_t i = first; i < end; ++i) {
        const TPointD vertex = laps.Point(i);
        const double arc = laps.Arc(i);
        const auto outside = [&](std::ptrdiff_t index) {
            return PointDistance(laps.Point(index), vertex) >= minRadius;
        };
        // The arc distance at which the edge meets the circle.
        const auto crossing = [&](std::ptrdiff_t edge) {
            const TPointD from = laps.Point(edge);
            return laps.Arc(edge) + PointDistance(from, CircleCrossing(from, laps.Point(edge + 1), vertex, minRadius));
        };

        while (back + 1 < i && (laps.Arc(back + 1) <= arc - reach || outside(back + 1)))
            ++back;
        const TPointD before =
            laps.PointOnEdge(back, outside(back) ? std::max(arc - reach, crossing(back)) : arc - reach);

        ahead = std::max(ahead, i);
        while (ahead + 1 < laps.Last() && laps.Arc(ahead + 1) < arc + reach && !outside(ahead + 1))
            ++ahead;
        double to = arc + reach;
        if (outside(ahead))
            to = laps.Arc(ahead);
        else if (outside(ahead + 1))
            to = std::min(to, crossing(ahead));
        const TPointD after = laps.PointOnEdge(ahead, to);

        // Near an open end one side is cut short; when it is less than a quarter of the other, it is too short to
        // show a direction at this scale, and the vertices farther in judge the end.
        const double behind = PointDistance(before, vertex), beyond = PointDistance(vertex, after);
        if (!laps.Closed() && 4 * std::min(behind, beyond) < std::max(behind, beyond))
            continue;
        if (DotProduct(vertex - before, after - vertex) < 0)
            return true;
        // The circle through three points has the radius: product of the sides / (2 × cross).
        const double cross = std::abs(CrossProduct(vertex - before, after - vertex));
        if (cross > 1e-12 && 2 * cross * minRadius > behind * beyond * PointDistance(before, after))
            return true;
    }
    return false;
}

TPolygonD SimplifyWithin(const TPolygonD& path, double tolerance)
{
    if (path.Points.size() < 3)
        return path;
    const TPathD points = UnrolledPoints(path);
    TPathD kept{points.front()};
    if (!path.Closed) {
        Reduce(points, tolerance, 0, kept);
        return {kept, false};
    }
    const std::size_t half = points.size() / 2;
    Reduce(std::span(points).first(half + 1), tolerance, 0, kept);
    Reduce(std::span(points).subspan(half), tolerance, 0, kept);
    kept.pop_back();
    return kept.size() > 2 ? TPolygonD{kept, true} : path;
}

TPolygonD FlattenBeziers(const TNeonCurves& curves, bool closed, double tolerance)
{
    if (curves.empty())
        return {};
    TPathD points{curves.front().StartPoint};
    for (const TNeonBezier& curve : curves)
        Flatten(curve, tolerance, 0, points);
    if (closed && PointsTouch(points.front(), points.back()))
        points.pop_back();
    return {points, closed};
}
