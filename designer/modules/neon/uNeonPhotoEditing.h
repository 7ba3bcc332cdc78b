#pragma once

#include "designer/modules/neon/uNeonPhoto.h"

// What the user does with traced routes. A refusal raises EGeometryError and changes nothing.

/// One end of an open route.
struct TRouteEnd {
    std::size_t Route = 0;
    bool IsLast = false;

    bool operator==(const TRouteEnd&) const = default;
    TPointD Position(const TNeonPhotoRoutes& routes) const;
};

/// Both ends of every open route.
std::vector<TRouteEnd> OpenEnds(const TNeonPhotoRoutes& routes);

/// Closes a route, or makes one route of two. Returns that route, which is left without curves.
TNeonPhotoRoute& JoinRouteEnds(TNeonPhotoRoutes& routes, TRouteEnd first, TRouteEnd second);

/// Where the route's segments meet, and the ends of an open route.
TPathD BezierNodes(const TNeonPhotoRoute& route);

/// Moves a node together with the control points beside it. The route's polyline stays.
void MoveBezierNode(TNeonPhotoRoute& route, std::size_t node, TPointD position);

/// The routes in millimetres with y up, from (0, 0) and as wide as the target. With useCurves a route's path is its
/// flattened chain; without, the curves are left out.
TNeonPhotoRoutes RoutesInMillimetres(TNeonPhotoRoutes routes, bool useCurves, double targetWidth);
