#include "designer/modules/neon/uNeonGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CornerCosine = 0.45;
constexpr int SamplesPerEdge = 16;
/// A knot's tangent is taken over this many minimum spans each way. A traced line's vertices stray by a fraction of the
/// tolerance, which turns a tangent taken from the vertices beside the knot, a pixel or two away, by several degrees;
/// a chain that follows such tangents bends unevenly on a circle.
constexpr double TangentReachSpans = 4;

/// The weights of a cubic's four points at a parameter.
struct TBernstein {
    explicit TBernstein(double t)
        : Start((1 - t) * (1 - t) * (1 - t)), First(3 * (1 - t) * (1 - t) * t), Second(3 * (1 - t) * t * t),
          End(t * t * t)
    {
    }

    double Start, First, Second, End;
};

TPointD PointAt(const TNeonBezier& curve, double t)
{
    const TBernstein weight(t);
    return curve.StartPoint * weight.Start + curve.Control1 * weight.First + curve.Control2 * weight.Second +
           curve.EndPoint * weight.End;
}

/// True when one component of the direction changes its sign noticeably.
bool Swings(double before, double after)
{
    return before * after <= 0 && std::abs(before - after) > 0.25;
}

/// Least squares with chord-length parameters, split at corners, at turning extremes and where the fit is worst.
class TBezierFit {
public:
    TBezierFit(const TPolygonD& path, double tolerance)
        : FPoints(UnrolledPoints(path)), FLast(FPoints.size() - 1), FClosed(path.Closed), FTolerance(tolerance),
          FLengths(FPoints.size())
    {
        for (std::size_t i = 1; i <= FLast; ++i)
            FLengths[i] = FLengths[i - 1] + PointDistance(FPoints[i - 1], FPoints[i]);
    }

    TNeonCurves Run()
    {
        std::size_t runStart = 0;
        for (std::size_t i = 1; i < FLast; ++i) {
            if (IsCorner(i) || IsTurningExtreme(i, runStart)) {
                FitBezierSegment(runStart, i);
                runStart = i;
            }
        }
        if (FClosed && runStart == 0) {
            runStart = FLast / 2;
            FitBezierSegment(0, runStart);
        }
        FitBezierSegment(runStart, FLast);
        return std::move(FCurves);
    }

private:
    enum class TSide { Start, End };

    struct TDeviation {
        double Distance = 0;
        std::size_t Vertex = 0;
    };

    // At an end of an open path the missing neighbour is the vertex itself.
    TPointD Before(std::size_t i) const { return FPoints[i > 0 ? i - 1 : FClosed ? FLast - 1 : 0]; }
    TPointD After(std::size_t i) const { return FPoints[i < FLast ? i + 1 : FClosed ? 1 : FLast]; }
    TPointD Incoming(std::size_t i) const { return UnitDirection(Before(i), FPoints[i]); }
    TPointD Outgoing(std::size_t i) const { return UnitDirection(FPoints[i], After(i)); }

    bool IsCorner(std::size_t i) const
    {
        return (FClosed || (i > 0 && i < FLast)) && DotProduct(Incoming(i), Outgoing(i)) < CornerCosine;
    }

    double MinSpan() const { return std::max(2.0, 4 * FTolerance); }

    bool IsTurningExtreme(std::size_t i, std::size_t runStart) const
    {
        const TPointD in = Incoming(i), out = Outgoing(i);
        return FLengths[i] - FLengths[runStart] >= MinSpan() && FLengths[FLast] - FLengths[i] >= MinSpan() &&
               (Swings(in.X, out.X) || Swings(in.Y, out.Y));
    }

    /// The nearest vertex before (step −1) or after (+1) the vertex that is at least the tangent's reach away along the
    /// path, or the first corner or open end on the way; a closed path is walked over its seam, at most half round.
    std::size_t Reaching(std::size_t i, int step) const
    {
        const double reach = TangentReachSpans * MinSpan();
        std::size_t at = i;
        double walked = 0;
        while (walked < reach && 2 * walked < FLengths[FLast]) {
            if (!FClosed && (step < 0 ? at == 0 : at == FLast))
                break;
            const std::size_t next = step < 0 ? (at > 0 ? at - 1 : FLast - 1) : (at < FLast ? at + 1 : 1);
            walked += PointDistance(FPoints[at], FPoints[next]);
            at = next;
            if (IsCorner(at))
                break;
        }
        return at;
    }

    /// Points into the run; one-sided at a corner, towards the next vertex at an open end. Elsewhere it is the tangent
    /// of the circle through the vertex and the vertices the reach before and after it, which is an arc's own tangent
    /// however unevenly its vertices are spaced.
    TPointD EstimateTangent(std::size_t i, TSide side) const
    {
        if (IsCorner(i) || (!FClosed && (i == 0 || i == FLast))) {
            if (side == TSide::Start)
                return UnitDirection(IsCorner(i) ? FPoints[i] : Before(i), After(i));
            return UnitDirection(IsCorner(i) ? FPoints[i] : After(i), Before(i));
        }
        const TPointD before = FPoints[Reaching(i, -1)], vertex = FPoints[i], after = FPoints[Reaching(i, 1)];
        // Each chord's direction weighted by the other chord's length: each chord is off the tangent by half the
        // angle it spans, and the two errors cancel.
        const TPointD tangent = UnitDirection(before, vertex) * PointDistance(vertex, after) +
                                UnitDirection(vertex, after) * PointDistance(before, vertex);
        const TPointD unit = PointsTouch(tangent, {}) ? UnitDirection(before, after) : UnitDirection({}, tangent);
        return side == TSide::Start ? unit : unit * -1.0;
    }

    double Parameter(std::size_t i, std::size_t first, std::size_t last) const
    {
        return (FLengths[i] - FLengths[first]) / (FLengths[last] - FLengths[first]);
    }

    void FitBezierSegment(std::size_t first, std::size_t last)
    {
        if (FLengths[last] - FLengths[first] <= ContactTolerance)
            return;
        if (last == first + 1) {
            const TPointD third = (FPoints[last] - FPoints[first]) * (1.0 / 3);
            FCurves.push_back({FPoints[first], FPoints[first] + third, FPoints[last] - third, FPoints[last]});
            return;
        }
        const TNeonBezier curve = LeastSquares(first, last);
        TDeviation worst = WorstDeviation(curve, first, last, 1);
        // A curve can meet every vertex and still bulge between two that lie far apart.
        if (worst.Distance <= FTolerance)
            worst = WorstDeviation(curve, first, last, SamplesPerEdge);
        if (worst.Distance <= FTolerance) {
            FCurves.push_back(curve);
            return;
        }
        const std::size_t margin = std::max<std::size_t>(1, (last - first) / 4);
        const std::size_t split = std::clamp(worst.Vertex, first + margin, last - margin);
        FitBezierSegment(first, split);
        FitBezierSegment(split, last);
    }

    TNeonBezier LeastSquares(std::size_t first, std::size_t last) const
    {
        const TPointD start = FPoints[first], end = FPoints[last];
        const TPointD startTangent = EstimateTangent(first, TSide::Start);
        const TPointD endTangent = EstimateTangent(last, TSide::End);
        double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
        for (std::size_t i = first + 1; i < last; ++i) {
            const TBernstein weight(Parameter(i, first, last));
            const TPointD a1 = startTangent * weight.First, a2 = endTangent * weight.Second;
            const TPointD residual =
                FPoints[i] - start * (weight.Start + weight.First) - end * (weight.End + weight.Second);
            c11 += DotProduct(a1, a1);
            c12 += DotProduct(a1, a2);
            c22 += DotProduct(a2, a2);
            x1 += DotProduct(a1, residual);
            x2 += DotProduct(a2, residual);
        }
        double startPull = PointDistance(start, end) / 3, endPull = startPull;
        if (const double determinant = c11 * c22 - c12 * c12; std::abs(determinant) > 1e-10) {
            const double maxPull = (FLengths[last] - FLengths[first]) / 2;
            startPull = std::clamp((x1 * c22 - x2 * c12) / determinant, 0.0, maxPull);
            endPull = std::clamp((x2 * c11 - x1 * c12) / determinant, 0.0, maxPull);
        }
        return {start, start + startTangent * startPull, end + endTangent * endPull, end};
    }

    /// Measured at evenly spaced samples of every edge, the first of them being the edge's own start.
    TDeviation WorstDeviation(const TNeonBezier& curve, std::size_t first, std::size_t last, int samples) const
    {
        TDeviation worst;
        for (std::size_t i = first; i < last; ++i) {
            const double from = Parameter(i, first, last), to = Parameter(i + 1, first, last);
            for (int sample = 0; sample < samples; ++sample) {
                const double part = static_cast<double>(sample) / samples;
                const TPointD onEdge = FPoints[i] + (FPoints[i + 1] - FPoints[i]) * part;
                const double distance = PointDistance(PointAt(curve, from + (to - from) * part), onEdge);
                if (distance > worst.Distance)
                    worst = {distance, part < 0.5 ? i : i + 1};
            }
        }
        return worst;
    }

    TPathD FPoints;
    std::size_t FLast;
    bool FClosed;
    double FTolerance;
    std::vector<double> FLengths; ///< Along the path, up to each point.
    TNeonCurves FCurves;
};

} // namespace

TNeonCurves FitBeziers(const TPolygonD& path, double tolerance)
{
    return path.Points.size() < 2 ? TNeonCurves{} : TBezierFit(path, tolerance).Run();
}
