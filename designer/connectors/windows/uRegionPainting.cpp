/*
 * Gathers all contours of a region into one path, rounded to whole pixels and with y flipped,
 * because the odd-even rule opens holes only between contours of the same path.
 */
#include "designer/connectors/windows/uRegionPainting.h"

#include "common/uNumbers.h"

#include <QPainter>
#include <QPainterPath>

void PaintRegion(QPainter& painter, const TPolygonRegion& region, QPointF origin, double scale)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const TPolygonContour& contour : region.Contours) {
        QPolygonF pixels;
        for (const TPointD& point : contour.Polygon.Points)
            pixels << QPointF(Round(origin.x() + point.X * scale), Round(origin.y() - point.Y * scale));
        path.addPolygon(pixels);
        path.closeSubpath();
    }
    painter.drawPath(path);
}
