/*
 * Turns a source's paths into routes, checks a route against the strip's limits, and finds and
 * makes cuts in it. RoutesOfSource passes open and unfilled paths through and merges the filled
 * ones into a region, whose centre lines or contours become routes. For a cut, NearestRoutePlace
 * gives a segment and a fraction along it, IsRouteEnd tells whether a cut there would leave
 * nothing on one side, and CutRoute splits the points. A place is an index into the points, so it
 * holds only for the route it was found on.
 */
#include "designer/modules/neon/uNeonRoutes.h"

#include "common/uFormat.h"
#include "designer/geometry/uPolygonOperations.h"
#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonGeometry.h"

namespace {

constexpr double OffsetArcTolerance = 0.01;
constexpr double CutTolerance = 0.01;
/// A place within this fraction of a segment's end is that end.
constexpr double EndFraction = 1e-6;

// With an offset of 0 the region's own contours are the routes. The region is taken by value
// because its polygons are moved out.
std::vector<TPolygonD> RoutesAround(TPolygonRegion region, double offset, bool withHoles)
{
    if (offset > 0)
        region = OffsetPolygons(region, offset, OffsetArcTolerance);
    std::vector<TPolygonD> routes;
    for (TPolygonContour& contour : region.Contours) {
        if (withHoles || !contour.IsHole)
            routes.push_back(std::move(contour.Polygon));
    }
    return routes;
}

} // namespace

double ParseMillimetres(const QString& text, const QString& name)
{
    const std::optional<double> value = text.trimmed().isEmpty() ? 0.0 : ParseFloatAnyMark(text);
    // Text that is no number fails here too, and so does a negative value, being below 0.01. Only
    // an exact 0 passes below that bound: 0.005 is refused.
    if (!value || (*value != 0 && (*value < 0.01 || *value > 100'000)))
        throw EArgumentError(name + " için 0 veya 0,01 ile 100.000 mm arasında değer girin.");
    return *value;
}

std::vector<TPolygonD> RoutesOfSource(const TNeonSource& source, TNeonMode mode, double offset, bool withHoles)
{
    std::vector<TPolygonD> routes, filled;
    // Follow sends even closed filled paths to the routes unchanged.
    for (const TPolygonD& path : source.Paths)
        (path.Closed && source.Filled && mode != TNeonMode::Follow ? filled : routes).push_back(path);
    if (filled.empty())
        return routes;
    try {
        // The filled paths are united first, so that overlapping ones give common outlines rather
        // than routes that cross.
        const TPolygonRegion region = UnionToRegion(filled, source.NonZero);
        if (region.Contours.empty())
            throw EGeometryError("Dolgulu bölge bulunamadı.");
        std::ranges::move(mode == TNeonMode::Inside ? RegionCenterLines(region)
                                                    : RoutesAround(region, offset, withHoles),
                          std::back_inserter(routes));
    } catch (const EGeometryError& error) {
        throw EGeometryError(source.Name + " · " + ErrorMessage(error));
    }
    return routes;
}

QStringList RouteWarnings(const TPolygonD& route, const TStripLimits& limits)
{
    QStringList warnings;
    const double length = PolygonLength(route);
    // The distance to the nearest whole number of steps counts, above or below. With a step of 25,
    // a length of 103 is 3 away from 100 and warns, offering 100 and 125; a length of 20 has no
    // lower choice, so only the shortest cut of 25 is named.
    if (limits.Cut > 0 && std::abs(length - Round(length / limits.Cut) * limits.Cut) > CutTolerance) {
        const double lower = std::floor(length / limits.Cut) * limits.Cut, upper = lower + limits.Cut;
        warnings << (lower > 0 ? Format("Kesim adımı seçenekleri %.1f / %.1f mm.", lower, upper)
                               : Format("En kısa kesim %.1f mm.", upper));
    }
    if (HasTightTurn(route, limits.Radius))
        warnings << "Dar dönüşü kontrol edin.";
    if (limits.Run > 0 && length > limits.Run)
        warnings << "Azami hat boyu aşıldı.";
    return warnings;
}

std::optional<TRoutePlace> NearestRoutePlace(const TPolygonD& route, TPointD point, double reach)
{
    const TPathD points = UnrolledPoints(route);
    std::optional<TRoutePlace> nearest;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TPointD edge = points[i + 1] - points[i];
        // A segment shorter than about a millionth of a millimetre has no usable direction, and
        // the division below would be by almost 0.
        if (DotProduct(edge, edge) <= 1e-12)
            continue;
        const double fraction = std::clamp(DotProduct(point - points[i], edge) / DotProduct(edge, edge), 0.0, 1.0);
        // The reach shrinks to each hit, so a later segment must be strictly nearer; of equal ones
        // the first stays.
        if (const double distance = PointDistance(point, points[i] + edge * fraction); distance < reach) {
            reach = distance;
            nearest = TRoutePlace{i, fraction};
        }
    }
    return nearest;
}

bool IsRouteEnd(const TPolygonD& route, TRoutePlace place)
{
    if (route.Closed)
        return false;
    // Points that coincide add no length, so a place past several repeated points at the start is
    // still the end of the route.
    const auto allTouch = [](auto first, auto last) {
        return std::all_of(first, last, [&](TPointD point) { return PointsTouch(point, *first); });
    };
    const auto next = route.Points.begin() + place.Segment + 1;
    return (place.Fraction <= EndFraction && allTouch(route.Points.begin(), next)) ||
           (place.Fraction >= 1 - EndFraction && allTouch(next, route.Points.end()));
}

std::vector<TPolygonD> CutRoute(const TPolygonD& route, TRoutePlace place)
{
    const TPathD& points = route.Points;
    // The index wraps for the closing segment of a ring, which runs from the last point to the
    // first.
    const TPointD from = points[place.Segment], to = points[(place.Segment + 1) % points.size()];
    const TPointD cut = from + (to - from) * place.Fraction;
    const auto next = points.begin() + place.Segment + 1;
    TPathD before(points.begin(), next), after(next, points.end());
    if (route.Closed) {
        // The ring is opened at the cut. For A B C D cut at X between B and C, after is C D and
        // before A B, which gives X C D A B X.
        after.insert(after.end(), before.begin(), before.end());
        // A corner at the cut would otherwise stand beside the cut point that both ends get.
        std::erase_if(after, [cut](TPointD point) { return PointsTouch(point, cut); });
        after.insert(after.begin(), cut);
        after.push_back(cut);
        return {{after, false}};
    }
    // Each piece gets the cut as its own end unless it already ends there. At a route's very end
    // one piece would be a single point, which IsRouteEnd lets a caller rule out beforehand.
    if (!PointsTouch(from, cut))
        before.push_back(cut);
    if (!PointsTouch(to, cut))
        after.insert(after.begin(), cut);
    return {{before, false}, {after, false}};
}
