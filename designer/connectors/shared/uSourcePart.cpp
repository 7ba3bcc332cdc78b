/*
 * Turns a source region into a part that lies at the origin, while OriginMM keeps its place in the
 * document.
 */
#include "designer/connectors/shared/uSourcePart.h"

TNestPart PartOfSource(int index, const QString& name, const TPolygonRegion& region, bool linear, double tolerance)
{
    const TBoundsD bounds = RegionBounds(region);
    if (!bounds.Valid)
        throw EGeometryError("Malzeme bölgesi boş.");
    // A region from (30, 40) to (50, 60) gets OriginMM (30, 40) and geometry from (0, 0) to (20,
    // 20).
    return {.SourceIndex = index,
            .SourceShapeID = index + 1,
            .Name = name,
            .OriginMM = bounds.LowerLeft(),
            .Geometry = TransformRegion(region, 0, -bounds.LowerLeft()),
            .LinearContours = linear,
            .ContourTolerance = tolerance};
}
