#include "designer/connectors/shared/uHostObjects.h"

#include "common/uFormat.h"

#include <QUuid>

void CheckReadCancelled(const TNestCancel& cancel)
{
    CheckCancelled(cancel, "İşlem iptal edildi.");
}

TNestPart PartOfSource(int index, const QString& name, const TPolygonRegion& region, bool linear, double tolerance)
{
    const TBoundsD bounds = RegionBounds(region);
    if (!bounds.Valid)
        throw EGeometryError("Malzeme bölgesi boş.");
    return {.SourceIndex = index,
            .SourceShapeID = index + 1,
            .Name = name,
            .OriginMM = bounds.LowerLeft(),
            .Geometry = TransformRegion(region, 0, -bounds.LowerLeft()),
            .LinearContours = linear,
            .ContourTolerance = tolerance};
}

QString NewLayerSuffix()
{
    return Format("%.8x", QUuid::createUuid().data1);
}

QString ExportSummary(const QString& layerName, int sheetCount, int partCount)
{
    return Format("%s · %d levha · %d parça", layerName, sheetCount, partCount);
}
