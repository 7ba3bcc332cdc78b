/*
 * Edits traced routes in place and converts a whole set to a chosen width. A TRouteEnd names its
 * route by index, so ends gathered by OpenEnds go stale once a join closes or erases a route.
 * Joining works on the polylines and drops the curves, while moving a node changes the curves
 * alone; RoutesInMillimetres rebuilds the polyline from the curves when they are in use.
 */
#include "designer/modules/neon/uNeonPhotoEditing.h"

namespace {

/// In pixels.
constexpr double FlattenTolerance = 0.05;

} // namespace

TPointD TRouteEnd::Position(const TNeonPhotoRoutes& routes) const
{
    return IsLast ? routes[Route].Path.Points.back() : routes[Route].Path.Points.front();
}

std::vector<TRouteEnd> OpenEnds(const TNeonPhotoRoutes& routes)
{
    std::vector<TRouteEnd> ends;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (!routes[i].Path.Closed)
            ends.insert(ends.end(), {{i, false}, {i, true}});
    }
    return ends;
}

TNeonPhotoRoute& JoinRouteEnds(TNeonPhotoRoutes& routes, TRouteEnd first, TRouteEnd second)
{
    TNeonPhotoRoute& route = routes[first.Route];
    TPathD& points = route.Path.Points;
    // Both refusals come before the first change, so a throw leaves the routes as they were.
    if (route.Color != routes[second.Route].Color)
        throw EGeometryError("Aynı renkteki iki hattın uçlarını seç.");
    if (first.Route == second.Route && points.size() < 3)
        throw EGeometryError("Kapalı hat için en az üç düğüm gerekiyor.");

    route.Curves.clear();
    if (first.Route == second.Route) {
        route.Path.Closed = true;
        return route;
    }
    TPathD& rest = routes[second.Route].Path.Points;
    // The joint must lie at the back of the first line and the front of the second; a point they
    // share is kept once.
    if (!first.IsLast)
        std::ranges::reverse(points);
    if (second.IsLast)
        std::ranges::reverse(rest);
    points.insert(points.end(), rest.begin() + (PointsTouch(points.back(), rest.front()) ? 1 : 0), rest.end());
    routes.erase(routes.begin() + second.Route);
    // Erasing shifts later routes down by one: joining route 3 to route 1 leaves the result at
    // index 2.
    return routes[second.Route < first.Route ? first.Route - 1 : first.Route];
}

TPathD BezierNodes(const TNeonPhotoRoute& route)
{
    TPathD nodes;
    for (const TNeonBezier& curve : route.Curves)
        nodes.push_back(curve.StartPoint);
    // Three curves give four nodes when open, but three when closed, as the last curve ends at the
    // first node.
    if (!route.Path.Closed && !route.Curves.empty())
        nodes.push_back(route.Curves.back().EndPoint);
    return nodes;
}

void MoveBezierNode(TNeonPhotoRoute& route, std::size_t node, TPointD position)
{
    // An index past the last node throws here, before any curve changes.
    const TPointD offset = position - BezierNodes(route).at(node);
    if (node < route.Curves.size()) {
        TNeonBezier& after = route.Curves[node];
        after.StartPoint = position;
        after.Control1 = after.Control1 + offset;
    }
    // Node 0 of a closed route also ends the last curve, so both must move or the loop would
    // split.
    if (node > 0 || route.Path.Closed) {
        TNeonBezier& before = node > 0 ? route.Curves[node - 1] : route.Curves.back();
        before.EndPoint = position;
        before.Control2 = before.Control2 + offset;
    }
}

TNeonPhotoRoutes RoutesInMillimetres(TNeonPhotoRoutes routes, bool useCurves, double targetWidth)
{
    TBoundsD bounds;
    for (TNeonPhotoRoute& route : routes) {
        if (!useCurves)
            route.Curves.clear();
        // Flattened before measuring, so the width is that of the drawn curve.
        if (!route.Curves.empty())
            route.Path = FlattenBeziers(route.Curves, route.Path.Closed, FlattenTolerance);
        UnionBounds(bounds, PathBounds(route.Path.Points));
    }
    if (bounds.Width() <= ContactTolerance)
        throw EGeometryError("Yatay genişlik ölçülemedi. Daha geniş bir alanı izle.");
    const double scale = targetWidth / bounds.Width();
    if (bounds.Height() * scale > MaxCoordinate)
        throw EGeometryError("Bu enle hesaplanan boy desteklenen sınırı aşıyor. Daha küçük bir en gir.");

    // With X from 10 to 110 and a target of 500, the scale is 5: a point at X 60, 20 above the
    // lowest edge, becomes (250, 100).
    const auto convert = [&](TPointD point) { return PointD(point.X - bounds.MinX, bounds.MaxY - point.Y) * scale; };
    for (TNeonPhotoRoute& route : routes) {
        std::ranges::transform(route.Path.Points, route.Path.Points.begin(), convert);
        for (TNeonBezier& curve : route.Curves)
            curve = {convert(curve.StartPoint), convert(curve.Control1), convert(curve.Control2),
                     convert(curve.EndPoint)};
    }
    return routes;
}
