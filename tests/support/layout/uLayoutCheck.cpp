/*
 * Judges a nesting layout by comparing every side of one shape with every side of another. Regions
 * are first flattened into lists of sides whose ends are complex numbers, so that turning and
 * scaling become multiplications. Distances, crossings and overlap areas are computed from these
 * lists, and LayoutFaults combines them with checks of each placement and a count of how often
 * each part is listed. The cost grows with the product of the side counts.
 */
#include "tests/support/layout/uLayoutCheck.h"

#include <QRectF>

#include <algorithm>
#include <complex>
#include <numbers>
#include <optional>

namespace {

// Slack for rounding in lengths, and also for the angle in degrees; the next one is an area.
constexpr double LengthTolerance = 1e-6;
constexpr double OverlapTolerance = 1e-4;

using TVertex = std::complex<double>;
using TSide = std::pair<TVertex, TVertex>;
using TSides = std::vector<TSide>;

TSides SidesOf(const TPolygonRegion& region, bool withHoles = true)
{
    TSides sides;
    for (const TPolygonContour& contour : region.Contours) {
        // Without holes only the outermost contours remain, so a shape counts as solid throughout.
        if (!withHoles && contour.Depth > 0)
            continue;
        // Starting at the last point closes the contour: the first side runs from the last point
        // to the first. A contour must therefore have points.
        TPointD previous = contour.Polygon.Points.back();
        for (const TPointD point : contour.Polygon.Points) {
            sides.push_back({{previous.X, previous.Y}, {point.X, point.Y}});
            previous = point;
        }
    }
    return sides;
}

QRectF BoxOf(const TSides& sides)
{
    // The contours are closed, so each vertex is the start of some side and the starts alone give
    // the box. The list must not be empty.
    const auto [left, right] = std::ranges::minmax(sides, {}, [](const TSide& side) { return side.first.real(); });
    const auto [low, high] = std::ranges::minmax(sides, {}, [](const TSide& side) { return side.first.imag(); });
    return {QPointF(left.first.real(), low.first.imag()), QPointF(right.first.real(), high.first.imag())};
}

/// The point in a frame in which the side runs from 0 to 1.
TVertex SeenFrom(const TSide& side, TVertex point)
{
    const TVertex direction = side.second - side.first;
    // Multiplying by the conjugate turns the side onto the real axis, and dividing by the squared
    // length scales it to 1. For the side from (1, 0) to (3, 0), the point (2, 1) becomes (1 + i)
    // * 2 / 4 = 0.5 + 0.5i. The side needs a length above 0.
    return (point - side.first) * std::conj(direction) / std::norm(direction);
}

double DistanceTo(const TSide& side, TVertex point)
{
    const TVertex seen = SeenFrom(side, point);
    // Clamping finds the nearest point on the side, and the squared length undoes the scaling: for
    // 0.5 + 0.5i on a side of length 2 it is sqrt(0.25 * 4) = 1.
    return std::sqrt(std::norm(seen - std::clamp(seen.real(), 0.0, 1.0)) * std::norm(side.second - side.first));
}

std::optional<TVertex> Crossing(const TSide& a, const TSide& b)
{
    const TVertex from = SeenFrom(a, b.first);
    const TVertex to = SeenFrom(a, b.second);
    // Both ends on one side of the line, or an end exactly on it, is no crossing. Sides that
    // merely touch are left to DistanceTo, which gives 0 for them.
    if (from.imag() * to.imag() >= 0)
        return std::nullopt;
    // Where b meets the line through a, as a fraction of a: from 0.2 + i to 0.6 - i it is 0.2 +
    // 0.4 * 1 / 2 = 0.4.
    const double share = from.real() + (to.real() - from.real()) * from.imag() / (from.imag() - to.imag());
    return share < 0 || share > 1 ? std::nullopt : std::optional(a.first + (a.second - a.first) * share);
}

double Distance(const TSides& first, const TSides& second)
{
    double least = std::numeric_limits<double>::max();
    // Sides that do not cross are nearest at an end of one of them. The starts are enough, because
    // each end is the start of the next side. Once least is 0 it stays 0, as no distance is
    // negative.
    for (const TSide& a : first)
        for (const TSide& b : second)
            least = Crossing(a, b) ? 0 : std::min({least, DistanceTo(a, b.first), DistanceTo(b, a.first)});
    return least;
}

/// The heights at which the vertical line enters and leaves the material, in order.
std::vector<double> Passages(const TSides& sides, double x)
{
    std::vector<double> heights;
    // Counts a vertex on the line as lying to its right, so a closed contour gives an even number
    // of heights. Upright sides drop out, which also keeps the division from being by 0.
    for (const auto& [from, to] : sides)
        if ((from.real() < x) != (to.real() < x))
            heights.push_back(std::lerp(from.imag(), to.imag(), (x - from.real()) / (to.real() - from.real())));
    std::ranges::sort(heights);
    return heights;
}

/// Cuts the plane into upright strips without a vertex or a crossing, in which the overlap changes linearly.
double OverlapArea(const TSides& first, const TSides& second)
{
    std::vector<double> cuts;
    for (const TSide& b : second)
        cuts.push_back(b.first.real());
    for (const TSide& a : first) {
        cuts.push_back(a.first.real());
        for (const TSide& b : second)
            if (const auto crossing = Crossing(a, b))
                cuts.push_back(crossing->real());
    }
    std::ranges::sort(cuts);

    double area = 0;
    for (std::size_t cut = 1; cut < cuts.size(); ++cut) {
        // The overlap is linear across a strip, so its height in the middle times the width is
        // exact: growing from 0 to 4 over a width of 3 gives 2 * 3 = 6.
        const double middle = (cuts[cut - 1] + cuts[cut]) / 2;
        const std::vector<double> a = Passages(first, middle);
        const std::vector<double> b = Passages(second, middle);
        // Heights come in pairs, entering and leaving the material, hence the steps of two.
        for (std::size_t i = 0; i < a.size(); i += 2)
            for (std::size_t j = 0; j < b.size(); j += 2)
                area +=
                    std::max(0.0, std::min(a[i + 1], b[j + 1]) - std::max(a[i], b[j])) * (cuts[cut] - cuts[cut - 1]);
    }
    return area;
}

bool IsPartMoved(const TNestPart& part, const TNestPlacement& placement)
{
    const TVertex turn = std::polar(1.0, placement.Angle * std::numbers::pi / 180);
    const TVertex shift(placement.Translation.X, placement.Translation.Y);
    // Compares vertex by vertex, so a placement must keep the part's contours and points in their
    // order; a different number of them fails as well.
    return std::ranges::equal(SidesOf(part.Geometry), SidesOf(placement.Geometry),
                              [&](const TSide& source, const TSide& placed) {
                                  return std::abs(source.first * turn + shift - placed.first) < LengthTolerance;
                              });
}

QStringList PlacementFaults(const TNestPart& part, const TNestPlacement& placement, const TNestResult& result)
{
    const TNestSettings& settings = result.Settings;
    const double border = settings.BorderGap - LengthTolerance;
    const QRectF usable = QRectF(0, 0, settings.SheetWidth, settings.SheetHeight) - QMarginsF(1, 1, 1, 1) * border;
    QStringList faults;
    if (!IsPartMoved(part, placement))
        faults << "is not its part, turned and moved";
    // The remainder is measured to the nearest multiple, so with a step of 90 an angle just below
    // 90 passes like one just above.
    if (std::abs(std::remainder(placement.Angle, settings.RotationStep)) > LengthTolerance)
        faults << "has a forbidden angle";
    if (placement.SheetIndex < 0 || placement.SheetIndex >= result.SheetCount)
        faults << "is on no sheet";
    if (!usable.contains(BoxOf(SidesOf(placement.Geometry))))
        faults << "breaks the border gap";
    return faults;
}

bool TooClose(const TSides& a, const TSides& b, double clearance)
{
    // The cheap test of the boxes spares most pairs the full comparison. The area is needed
    // besides the distance, because a shape lying deep inside another has edges far from it.
    return (BoxOf(a) + QMarginsF(1, 1, 1, 1) * clearance).intersects(BoxOf(b)) &&
           (Distance(a, b) < clearance - LengthTolerance || OverlapArea(a, b) > OverlapTolerance);
}

} // namespace

double BruteDistance(const TPolygonRegion& a, const TPolygonRegion& b)
{
    return Distance(SidesOf(a), SidesOf(b));
}

double BruteOverlapArea(const TPolygonRegion& a, const TPolygonRegion& b)
{
    return OverlapArea(SidesOf(a), SidesOf(b));
}

QStringList LayoutFaults(const std::vector<TNestPart>& parts, const TNestResult& result)
{
    QStringList faults;
    // In production the indices number the copies of a single part, otherwise the parts
    // themselves.
    std::vector<int> uses(result.IsProduction ? static_cast<std::size_t>(result.TotalCount) : parts.size());
    std::vector<TSides> solids;
    for (const TNestPlacement& placement : result.Placements) {
        ++uses.at(placement.PartIndex);
        QStringList own = PlacementFaults(parts.at(result.IsProduction ? 0 : placement.PartIndex), placement, result);
        // Where holes may not be used they are filled in here, so that a part lying in one shows
        // up as an overlap.
        solids.push_back(SidesOf(placement.Geometry, result.Settings.AllowInsideHoles));
        // Looks only at earlier placements, so each pair is compared once and reported under the
        // later one. Entries of solids match those of Placements by index.
        for (std::size_t other = 0; other + 1 < solids.size(); ++other)
            if (result.Placements[other].SheetIndex == placement.SheetIndex &&
                TooClose(solids[other], solids.back(), result.Settings.Clearance))
                own << QString("is too close to part %1").arg(result.Placements[other].PartIndex);
        for (const QString& fault : own)
            faults << QString("part %1 %2").arg(placement.PartIndex).arg(fault);
    }
    // Counted together with the placements: a part has to be either placed once or listed here
    // once.
    for (const int index : result.Unplaced)
        ++uses.at(index);
    for (std::size_t index = 0; index < uses.size(); ++index)
        if (uses[index] != 1)
            faults << QString("part %1 is listed %2 times").arg(index).arg(uses[index]);
    return faults;
}
