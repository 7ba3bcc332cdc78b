/*
 * Turns circles and closed lightweight polylines of an AutoCAD drawing into parts for nesting.
 * ReadContour checks one entity and copies its geometry, scaled, into a plain contour; from there
 * on nothing asks AutoCAD again. BuildParts flattens such contours into polygons within a
 * tolerance and refuses a selection in which two of them overlap or nest. SameContour tells
 * whether two readings agree. Unsuitable input ends in an EGeometryError, so a caller gets a whole
 * result or none.
 */
#include "designer/connectors/autocad/uAutoCadContours.h"

#include "common/uFormat.h"
#include "designer/connectors/shared/uHostObjects.h"
#include "designer/connectors/shared/uSourcePart.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/geometry/uAutoCadGeometry.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonCollision.h"
#include "designer/geometry/uPolygonOperations.h"
#include "designer/geometry/uPolygonValidation.h"

#include <algorithm>

namespace {

constexpr double NormalTolerance = 1e-10;

bool IsZero(double length)
{
    return std::abs(length) <= ContactTolerance;
}

// Accepts only a normal of (0, 0, 1) within the tolerance. An entity seen from behind, with (0, 0,
// -1), is flat too but has a tilt of |-1 - 1| = 2 and is refused.
void CheckFlat(const TVariant& entity)
{
    const std::vector<double> normal = ReadCoordinateArray(entity.Get("Normal"), 3);
    const double tilt = std::max({std::abs(normal[0]), std::abs(normal[1]), std::abs(normal[2] - 1)});
    if (tilt > NormalTolerance || !IsZero(entity.Get("Thickness").AsDouble()))
        throw EGeometryError("Nesne WCS XY düzleminde ve kalınlıksız olmalıdır.");
}

TAutoCadContour ReadCircle(const TVariant& entity, double scale)
{
    const std::vector<double> center = ReadCoordinateArray(entity.Get("Center"), 3);
    if (!IsZero(center[2] * scale))
        throw EGeometryError("Daire Z=0 düzleminde olmalıdır.");
    return {.Kind = ackCircle,
            .Center = {center[0] * scale, center[1] * scale},
            .Radius = entity.Get("Radius").AsDouble() * scale};
}

TAutoCadContour ReadPolyline(const TVariant& entity, double scale)
{
    if (!entity.Get("Closed").AsBool() || !IsZero(entity.Get("Elevation").AsDouble() * scale))
        throw EGeometryError("Hafif polyline kapalı ve Z=0 düzleminde olmalıdır.");
    if (!IsZero(entity.Get("ConstantWidth").AsDouble() * scale))
        throw EGeometryError("Polyline genişliği sıfır olmalıdır.");
    const std::vector<double> coordinates = ReadCoordinateArray(entity.Get("Coordinates"));
    // The array holds x and y in turn, without z. Two vertices, four numbers, are enough, because
    // two arcs can close an outline.
    if (coordinates.size() < 4 || coordinates.size() % 2 != 0)
        throw EGeometryError("Polyline koordinatları geçersiz.");

    TAutoCadContour contour{.Kind = ackPolyline};
    for (std::int32_t vertex = 0; vertex < std::ssize(coordinates) / 2; ++vertex) {
        contour.Vertices.push_back({coordinates[2 * vertex] * scale, coordinates[2 * vertex + 1] * scale});
        // A bulge is a ratio that describes the arc from this vertex to the next, so it is not
        // scaled as the coordinates are.
        contour.Bulges.push_back(entity.Call("GetBulge", {vertex}).AsDouble());
    }
    return contour;
}

/// A contour as a polygon, where it lies in the drawing.
struct TOutline {
    TPolygonRegion Region;
    // Bounds of Region, kept so that distant pairs are told apart without comparing polygons.
    TBoundsD Box;
    bool Linear = false;
    double Overhang = 0; ///< How far the chords of an inward arc can stand out of the true shape.
};

TOutline Flatten(const TAutoCadContour& contour, double tolerance)
{
    if (contour.Kind == ackCircle) {
        const TPolygonRegion region = BuildRegion({CirclePolygon(contour.Center, contour.Radius, tolerance)});
        return {region, RegionBounds(region)};
    }
    const auto [polygon, linear] = BulgePolygon(contour.Vertices, contour.Bulges, tolerance);
    const TPolygonRegion region = BuildRegion({polygon});
    const double area = SignedArea(polygon);
    // An arc bends inward where its bulge and the outline's area differ in sign: an area of 100
    // and a bulge of -0.5 give -50. Drawing the outline the other way round flips both signs and
    // leaves the answer alone.
    const bool hasInwardArc = std::ranges::any_of(contour.Bulges, [&](double bulge) { return bulge * area < 0; });
    return {region, RegionBounds(region), linear, hasInwardArc ? tolerance : 0};
}

/// Touching is no overlap, and neither is what only the flattening has caused.
bool Overlap(const TOutline& first, const TOutline& second)
{
    if (BoundsSeparated(first.Box, second.Box, 0) || !RegionsCollide(first.Region, second.Region, 0, true))
        return false;
    // With a tolerance of 0.1, two outlines that both have inward arcs may intrude 0.2 on each
    // other by flattening alone; with none on either side the collision already found is final.
    const double overhang = first.Overhang + second.Overhang;
    if (overhang == 0)
        return true;
    // Regions that collide although their distance exceeds the contact tolerance lie one within
    // the other, which flattening cannot cause, so the overhang does not excuse them.
    const bool oneInsideTheOther = RegionDistance(first.Region, second.Region) > ContactTolerance;
    return oneInsideTheOther || RegionsOverlap(first.Region, second.Region, overhang);
}

} // namespace

std::vector<double> ReadCoordinateArray(const TVariant& value, std::optional<std::size_t> expected)
{
    if (!value.IsArray())
        throw EGeometryError("AutoCAD koordinat dizisi geçersiz.");
    const std::vector<double>& coordinates = value.AsArray();
    // Without an expected count any length but zero passes, and the caller checks the rest, as
    // ReadPolyline does for pairs.
    if (coordinates.empty() || (expected && coordinates.size() != expected))
        throw EGeometryError("AutoCAD koordinat sayısı geçersiz.");
    for (const double coordinate : coordinates)
        CheckFinite(coordinate, "AutoCAD koordinatı");
    return coordinates;
}

TAutoCadContour ReadContour(const TVariant& entity, const TVariant& modelSpace, double scale)
{
    const QString handle = TextOf(entity.Get("Handle"));
    if (entity.Get("OwnerID").AsInt64() != modelSpace.Get("ObjectID").AsInt64())
        throw EGeometryError("Yalnızca doğrudan Model Space üzerindeki nesneler desteklenir.");
    const QString type = TextOf(entity.Get("ObjectName"));
    const bool isCircle = type.compare("AcDbCircle", Qt::CaseInsensitive) == 0;
    // The type is settled before any geometry is read, so that another kind of object is refused
    // by its type name.
    if (!isCircle && type.compare("AcDbPolyline", Qt::CaseInsensitive) != 0)
        throw EGeometryError("Desteklenmeyen nesne türü: " + type);
    CheckFlat(entity);

    TAutoCadContour contour = isCircle ? ReadCircle(entity, scale) : ReadPolyline(entity, scale);
    contour.Handle = handle;
    return contour;
}

bool SameContour(const TAutoCadContour& first, const TAutoCadContour& second)
{
    // Handles are hexadecimal text, so 2AF and 2af are the same. One comparison serves both kinds,
    // since a circle leaves vertices and bulges empty and a polyline leaves centre and radius at
    // their defaults.
    return first.Handle.compare(second.Handle, Qt::CaseInsensitive) == 0 && first.Kind == second.Kind &&
           first.Center == second.Center && first.Radius == second.Radius && first.Vertices == second.Vertices &&
           first.Bulges == second.Bulges;
}

std::vector<TNestPart> BuildParts(const std::vector<TAutoCadContour>& contours, double tolerance,
                                  const TNestCancel& cancel)
{
    std::vector<TNestPart> parts;
    std::vector<TOutline> outlines;
    for (int index = 0; index < std::ssize(contours); ++index) {
        CheckReadCancelled(cancel);
        const QString& handle = contours[index].Handle;
        // The reference holds through the inner loop because the vector grows only here, once in
        // each round.
        const TOutline& outline = outlines.emplace_back(Flatten(contours[index], tolerance));
        // Comparing with earlier outlines only tests each pair once: four contours take 0 + 1 + 2
        // + 3 = 6 tests. Their number grows with the square of the selection, hence the check for
        // cancelling in here too.
        for (int earlier = 0; earlier < index; ++earlier) {
            CheckReadCancelled(cancel);
            if (Overlap(outline, outlines[earlier])) {
                throw EGeometryError(
                    Format("Nesneler %s ve %s iç içe veya örtüşüyor. Bağımsız kesim parçalarını seçin.",
                           contours[earlier].Handle, handle));
            }
        }
        parts.push_back(PartOfSource(index, handle, outline.Region, outline.Linear, tolerance));
    }
    return parts;
}
