#pragma once

#include "designer/modules/neon/uNeonPhoto.h"

#include <QWidget>

/// A photo fitted and centred in a box, and the way between its pixels and the box's.
class TPhotoView {
public:
    TPhotoView(const QImage& bitmap, const QWidget& box);

    QPoint ImageToScreen(TPointD point) const;
    /// The nearest place inside the photo.
    TPointD ScreenToImagePoint(QPoint at) const;
    /// The nearest pixel of the photo.
    QPoint ScreenToImage(QPoint at) const;

    void DrawPhoto(QPainter& painter) const;
    void DrawFrame(QPainter& painter, const QRect& area) const;
    void DrawPath(QPainter& painter, const TPolygonD& path, const QColor& color) const;
    void DrawCurves(QPainter& painter, const TNeonCurves& curves, const QColor& color) const;

private:
    const QImage& FBitmap;
    double FScale; ///< Pixels of the box per pixel of the photo.
    QRect FPhotoRect;
};
