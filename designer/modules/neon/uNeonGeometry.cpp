#include "designer/modules/neon/uNeonGeometry.h"

#include <cmath>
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
    const std::size_t count = path.Points.size();
    if (minRadius <= 0 || count < 3)
        return false;
    const std::size_t skippedEnds = path.Closed ? 0 : 1;
    for (std::size_t i = skippedEnds; i < count - skippedEnds; ++i) {
        const TPointD before = path.Points[(i + count - 1) % count];
        const TPointD vertex = path.Points[i];
        const TPointD after = path.Points[(i + 1) % count];
        if (DotProduct(vertex - before, after - vertex) < 0)
            return true;
        // The circle through three points has the radius: product of the sides / (2 × cross).
        const double cross = std::abs(CrossProduct(vertex - before, after - vertex));
        const double sides =
            PointDistance(before, vertex) * PointDistance(vertex, after) * PointDistance(before, after);
        if (cross > 1e-12 && 2 * cross * minRadius > sides)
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
