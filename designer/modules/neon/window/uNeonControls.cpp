/*
 * Turns left-button mouse events into calls of the box's handlers, and builds the coloured panels
 * and draws the paths that the neon windows share.
 */
#include "designer/modules/neon/window/uNeonControls.h"

#include "common/ui/uDialogs.h"

#include <QMouseEvent>
#include <QPainter>

void TMouseBox::mousePressEvent(QMouseEvent* event)
{
    Report(OnDown, event->button() == Qt::LeftButton, event->pos());
}

void TMouseBox::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no button of its own, so a drag is told by the buttons held down.
    Report(OnDrag, event->buttons().testFlag(Qt::LeftButton), event->pos());
}

void TMouseBox::mouseReleaseEvent(QMouseEvent* event)
{
    Report(OnUp, event->button() == Qt::LeftButton, event->pos());
}

void TMouseBox::Report(const TMouseHandler& handler, bool leftButton, QPoint at)
{
    if (handler && leftButton)
        Attempt(this, {}, [&] { handler(at); });
}

QWidget* NewPanel(const char* name, QRgb color, QBoxLayout* content, QMargins margins)
{
    auto* panel = new QWidget;
    panel->setObjectName(name);
    SetBackground(panel, color);
    content->setContentsMargins(margins);
    content->setSpacing(8);
    panel->setLayout(content);
    return panel;
}

TPolygonD PathOnScreen(const TPolygonD& path, const std::function<QPoint(TPointD)>& toScreen)
{
    // The copy keeps the path's other fields, so a closed path stays closed for DrawScreenPath.
    TPolygonD onScreen = path;
    for (TPointD& point : onScreen.Points)
        point = PointOf(toScreen(point));
    return onScreen;
}

void DrawScreenPath(QPainter& painter, const TPolygonD& path, const QColor& color, int width)
{
    QPolygonF line;
    // drawPolyline does not join the last point to the first, so a closing edge must already be
    // among the points.
    for (const TPointD point : UnrolledPoints(path))
        line << QPointF(point.X, point.Y);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
}
