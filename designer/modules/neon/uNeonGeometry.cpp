#include "designer/modules/neon/uNeonGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace {

constexpr int MaxSimplifyDepth = 32;
constexpr int MaxFlattenDepth = 16;

/// The bend check measures the radius over a chord of this share of the typed radius each way, of the order of a
/// strip's width; it knows no width, only the radius. A sine's curvature falls off within about half its
/// tightest radius of the crest, so a longer chord takes a crest for a wider bend; a shorter one reads a traced line's
/// unevenness as bends, since that grows as the square of the chord shrinks.
constexpr double BendChordShare = 0.42;
/// An edge up to this share of the chord long divides a curve finely; a longer one is a drawn polygon's.
constexpr double FineEdgeShare = 0.25;
/// Each of the three points of the measure is the mean of the vertices over this share of the chord each way.
constexpr double BendSmoothingShare = 0.25;
/// A turn whose cosine is below this, of more than 60 degrees, is a corner.
constexpr double CornerCosine = 0.5;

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
        FSums.reserve(FCount + 1);
        FSums.push_back({});
        for (std::size_t i = 0; i < FCount; ++i)
            FSums.push_back(FSums.back() + FPoints[i]);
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
    /// The mean of the vertices within the arc distance of each vertex, before and after it; near an open end, within
    /// the distance to the end, so that the mean stays on a straight line. The vertices of a polygon drawn round a
    /// circle have their means on one circle again. Both ends of the stretch only move on, so one pass finds them.
    TPathD MeansAround(double reach) const
    {
        TPathD means;
        means.reserve(FCount);
        std::ptrdiff_t from = 0, to = 0;
        for (std::ptrdiff_t i = 0; i < Count(); ++i) {
            const double arc = Arc(i);
            const double within = FClosed ? reach : std::min({reach, arc, Length() - arc});
            while (i == 0 && FClosed && Arc(from - 1) >= arc - within)
                --from;
            while (Arc(from) < arc - within)
                ++from;
            while ((FClosed || to + 1 < Count()) && Arc(to + 1) <= arc + within)
                ++to;
            const std::ptrdiff_t first = std::min(i, from), last = std::max(i, to);
            means.push_back((Sum(last + 1) - Sum(first)) * (1.0 / static_cast<double>(last - first + 1)));
        }
        return means;
    }

private:
    std::ptrdiff_t Floor(std::ptrdiff_t index) const { return (index >= 0 ? index : index - Count() + 1) / Count(); }
    std::size_t Wrap(std::ptrdiff_t index) const { return static_cast<std::size_t>(index - Floor(index) * Count()); }

    /// The sum of the vertices before the index, counted on over the laps.
    TPointD Sum(std::ptrdiff_t index) const
    {
        return FSums[Wrap(index)] + FSums.back() * static_cast<double>(Floor(index));
    }

    TPathD FPoints;
    std::vector<double> FLengths;
    /// The sum of the vertices before each one, for their means over any stretch.
    TPathD FSums;
    std::size_t FCount;
    bool FClosed;
};

/// True when the path turns by more than 60 degrees at the middle point, or the circle through the three points is
/// smaller than the radius. Where the points are the chord apart, a turn of 60 degrees already puts the circle below
/// the radius; where they are farther apart, they are the vertices of a drawn polygon, whose sharp corners it catches.
bool BendsTighter(TPointD before, TPointD middle, TPointD after, double radius)
{
    const TPointD into = middle - before, out = after - middle;
    const double lengths = PointDistance(before, middle) * PointDistance(middle, after);
    if (DotProduct(into, out) < CornerCosine * lengths)
        return true;
    // The circle through three points has the radius: product of the sides / (2 × cross).
    const double cross = std::abs(CrossProduct(into, out));
    return cross > 1e-12 && 2 * cross * radius > lengths * PointDistance(before, after);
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
    const double chord = BendChordShare * minRadius;
    // A closed path is looked at over half its length each way at most, so that the two ends meet rather than pass.
    const double reach = laps.Closed() ? laps.Length() / 2 : MaxCoordinate;
    const double smoothing = std::min(BendSmoothingShare * chord, reach / 2);
    const TPathD means = laps.MeansAround(smoothing);

    // The vertices that end the chord before and after the vertex: the nearest ones at least the chord away, else an
    // end, or about half a closed path away. They move on with the vertex, so the walk is about linear; where a path
    // winds out of the circle and back in, the walk keeps the vertex that it meets first. A vertex that an uneven line
    // sets back behind the one before it can bring the vertex behind into its circle, which is then looked for farther
    // back.
    const std::ptrdiff_t first = laps.Closed() ? 0 : 1, end = laps.Closed() ? laps.Count() : laps.Count() - 1;
    std::ptrdiff_t back = first - 1, ahead = 0;
    for (std::ptrdiff_t i = first; i < end; ++i) {
        const TPointD vertex = laps.Point(i);
        const double arc = laps.Arc(i);
        const auto outside = [&](std::ptrdiff_t index) { return PointDistance(laps.Point(index), vertex) >= chord; };

        while (back > (laps.Closed() ? i - laps.Count() : 0) && laps.Arc(back) > arc - reach && !outside(back))
            --back;
        while (back + 1 < i && (laps.Arc(back + 1) <= arc - reach || outside(back + 1)))
            ++back;
        ahead = std::max(ahead, i);
        while (ahead + 1 < laps.Last() && laps.Arc(ahead + 1) < arc + reach && !outside(ahead + 1))
            ++ahead;
        std::ptrdiff_t before = back, after = outside(ahead) ? ahead : ahead + 1;
        // Where the chord ends on a finely divided stretch, the vertex in from the one outside it is taken when it lies
        // nearer the chord's length, so that the chord is off by half an edge at most: running on to the vertex beyond
        // made it up to an edge longer, and a low wave drawn in steps of a fifth of the chord was taken for a wider
        // bend at its crests. A polygon's long edges keep the vertex outside, and so its corners their circle.
        const auto nearer = [&](std::ptrdiff_t outer, std::ptrdiff_t inner) {
            const TPointD from = laps.Point(outer), to = laps.Point(inner), edge = to - from;
            if (DotProduct(edge, edge) > FineEdgeShare * FineEdgeShare * chord * chord)
                return false;
            const double distance = std::sqrt(DotProduct(from - vertex, from - vertex));
            return distance >= chord &&
                   std::abs(std::sqrt(DotProduct(to - vertex, to - vertex)) - chord) < distance - chord;
        };
        if (before + 1 < i && nearer(before, before + 1))
            ++before;
        if (after - 1 > i && nearer(after, after - 1))
            --after;

        // Near an open end one side is cut short; when it is less than half the chord and half the other side, the
        // three points are too lopsided to measure a radius, and the vertices farther in judge the end.
        const double behind = std::min(PointDistance(laps.Point(before), vertex), chord);
        const double beyond = std::min(PointDistance(vertex, laps.Point(after)), chord);
        if (!laps.Closed() && 2 * std::min(behind, beyond) < std::max(behind, beyond))
            continue;
        // Each of the three is the mean of the vertices around it, so that a traced line's unevenness does not read
        // as bends; where the edges are longer than that, the vertices themselves are taken.
        const auto mean = [&](std::ptrdiff_t index) {
            return means[static_cast<std::size_t>((index % laps.Count() + laps.Count()) % laps.Count())];
        };
        if (BendsTighter(mean(before), mean(i), mean(after), minRadius))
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
