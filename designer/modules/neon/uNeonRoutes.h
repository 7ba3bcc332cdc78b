#pragma once

#include "designer/modules/neon/uNeonSource.h"

#include <QStringList>

#include <optional>

// From sources to routes, their checks against the strip, and cutting them. Lengths are millimetres.

/// In the order of the window's part-mode box.
enum class TNeonMode { General, Around, Inside, Follow };

/// Reads a setting: empty or 0 switches it off. Raises EArgumentError with the name when it is out of range.
double ParseMillimetres(const QString& text, const QString& name);

/// The routes of one source. Open and unfilled paths are routes as they are in every mode; offset and holes apply to
/// Around only. An EGeometryError carries the source's name.
std::vector<TPolygonD> RoutesOfSource(const TNeonSource& source, TNeonMode mode, double offset, bool withHoles);

/// What the strip allows; 0 switches a check off.
struct TStripLimits {
    double Radius = 0; ///< Of the tightest bend.
    double Cut = 0;    ///< The distance between its cutting marks.
    double Run = 0;    ///< The longest piece.
};

/// One line for each check that the route fails.
QStringList RouteWarnings(const TPolygonD& route, const TStripLimits& limits);

/// A place on the segment that starts at the point with that index.
struct TRoutePlace {
    std::size_t Segment = 0;
    double Fraction = 0;
};

/// The place nearest to the point, when one is nearer than the reach.
std::optional<TRoutePlace> NearestRoutePlace(const TPolygonD& route, TPointD point, double reach);

/// True when the route is open and has no length on one side of the place.
bool IsRouteEnd(const TPolygonD& route, TRoutePlace place);

/// Two pieces of an open route; of a closed one, a single piece from the place around the ring and back to it.
std::vector<TPolygonD> CutRoute(const TPolygonD& route, TRoutePlace place);
