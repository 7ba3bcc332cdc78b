/*
 * Fits a photo into a box and converts points both ways. The constructor fixes the scale and the
 * photo's rectangle, which the conversions and drawing share. A view keeps a reference to the
 * bitmap and doesn't follow a resize, so it should be short-lived.
 */
#include "designer/modules/neon/window/uNeonPhotoView.h"

#include "designer/modules/neon/window/uNeonControls.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double Margin = 8;
constexpr int RouteWidth = 2;

} // namespace

// The smaller ratio keeps the proportions. An 800 by 400 photo in a 416 by 316 box gets scale
// min(0.5, 0.75) = 0.5 and a 400 by 200 rectangle at (8, 58). The bitmap must not be null, as its
// sides are divisors.
TPhotoView::TPhotoView(const QImage& bitmap, const QWidget& box)
    : FBitmap(bitmap), FScale(std::max(0.001, std::min((box.width() - 2 * Margin) / bitmap.width(),
                                                       (box.height() - 2 * Margin) / bitmap.height())))
{
    const QPoint size = NearestPixel(PointD(bitmap.width(), bitmap.height()) * FScale);
    FPhotoRect = {(box.width() - size.x()) / 2, (box.height() - size.y()) / 2, size.x(), size.y()};
}

QPoint TPhotoView::ImageToScreen(TPointD point) const
{
    return FPhotoRect.topLeft() + NearestPixel(point * FScale);
}

TPointD TPhotoView::ScreenToImagePoint(QPoint at) const
{
    // Stopping at the side minus one keeps truncated results valid as pixel indices: 0 to 799 for
    // a width of 800.
    return {std::clamp((at.x() - FPhotoRect.left()) / FScale, 0.0, FBitmap.width() - 1.0),
            std::clamp((at.y() - FPhotoRect.top()) / FScale, 0.0, FBitmap.height() - 1.0)};
}

QPoint TPhotoView::ScreenToImage(QPoint at) const
{
    const TPointD point = ScreenToImagePoint(at);
    return {static_cast<int>(point.X), static_cast<int>(point.Y)};
}

void TPhotoView::DrawPhoto(QPainter& painter) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FPhotoRect, FBitmap);
}

void TPhotoView::DrawFrame(QPainter& painter, const QRect& area) const
{
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    // bottomRight() is the last pixel inside, so one is added to enclose it.
    painter.drawRect(
        QRectF(ImageToScreen(PointOf(area.topLeft())), ImageToScreen(PointOf(area.bottomRight() + QPoint(1, 1)))));
}

void TPhotoView::DrawPath(QPainter& painter, const TPolygonD& path, const QColor& color) const
{
    DrawScreenPath(painter, PathOnScreen(path, [this](TPointD point) { return ImageToScreen(point); }), color,
                   RouteWidth);
}

void TPhotoView::DrawCurves(QPainter& painter, const TNeonCurves& curves, const QColor& color) const
{
    // Needs at least one curve. Later start points are ignored, so each curve must begin where the
    // previous one ends.
    QPainterPath chain(ImageToScreen(curves.front().StartPoint));
    for (const TNeonBezier& curve : curves)
        chain.cubicTo(ImageToScreen(curve.Control1), ImageToScreen(curve.Control2), ImageToScreen(curve.EndPoint));
    painter.strokePath(chain, QPen(color, RouteWidth));
}
