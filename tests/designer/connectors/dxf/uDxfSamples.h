#pragma once

#include "common/uFormat.h"
#include "designer/geometry/uNestModels.h"
#include "designer/geometry/uPolygon.h"

// Groups are written on one line here, with a blank for each line end.

inline QByteArray DxfLines(const QString& groups)
{
    return groups.split(u' ', Qt::SkipEmptyParts).join("\r\n").toUtf8() + "\r\n";
}

inline QByteArray DxfFile(const QString& entities, int units = 4)
{
    return DxfLines(Format("0 SECTION 2 HEADER 9 $INSUNITS 70 %d 0 ENDSEC 0 SECTION 2 ENTITIES %s 0 ENDSEC 0 EOF",
                           units, entities));
}

inline QString RectangleGroups(int left, int bottom, int width, int height)
{
    const int right = left + width, top = bottom + height;
    return Format("0 LWPOLYLINE 90 4 70 1 10 %d 20 %d 10 %d 20 %d 10 %d 20 %d 10 %d 20 %d ", left, bottom, right,
                  bottom, right, top, left, top);
}

inline QString CircleGroups(int x, int y, int radius)
{
    return Format("0 CIRCLE 10 %d 20 %d 40 %d ", x, y, radius);
}

/// Three parts: a plate with a bulged side and a round hole, a spline closed by a line, and a disc.
inline const QString CurvedGroups =
    "0 LWPOLYLINE 90 4 70 129 10 500 20 300 10 580 20 300 42 0.5 10 580 20 340 10 500 20 340 "
    "0 SPLINE 70 8 71 3 40 0 40 0 40 0 40 0 40 2.5 40 2.5 40 2.5 40 2.5 10 0 20 0 10 0 20 30 10 50 20 30 10 50 20 0 "
    "0 CIRCLE 10 530 20 320 40 8 0 LWPOLYLINE 90 2 10 0 20 0 10 50 20 0 0 CIRCLE 10 -100 20 -100 40 12.5 ";

/// Triangles, no two alike, that keep the engine busy for far longer than a test when they may turn by single degrees.
inline QString EndlessJobGroups()
{
    QString groups;
    for (int index = 0; index < 300; ++index)
        groups += Format("0 LWPOLYLINE 90 3 70 1 10 %d 20 0 10 %d 20 3 10 %d 20 %d ", 50 * index,
                         50 * index + 10 + index % 17, 50 * index + 4, 10 + index % 19);
    return groups;
}

inline TNestPlacement PlacementOf(const std::vector<TNestPart>& parts, int part, int sheet, TPointD translation,
                                  double angle = 0)
{
    const TPolygonRegion region = TransformRegion(parts[part].Geometry, angle, translation);
    return {part, sheet, angle, translation, region, region};
}
