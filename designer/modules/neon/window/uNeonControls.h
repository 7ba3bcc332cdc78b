#pragma once

#include "common/ui/uLists.h"
#include "designer/modules/neon/uNeonGeometry.h"

// What the neon designer and the photo tracer have in common.

constexpr QRgb NeonBackdrop = qRgb(23, 32, 43);
constexpr QRgb NeonWindowColor = qRgb(239, 243, 246);
constexpr QRgb NeonPaleText = qRgb(195, 217, 235);
constexpr int NeonFontPixels = 15;
constexpr int NeonButtonHeight = 32;

/// A paint box that reports the left mouse button.
class TMouseBox : public TPaintBox {
public:
    using TPaintBox::TPaintBox;
    using TMouseHandler = std::function<void(QPoint)>;

    TMouseHandler OnDown;
    TMouseHandler OnDrag;
    TMouseHandler OnUp;

private:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void Report(const TMouseHandler& handler, bool leftButton, QPoint at);
};

/// A coloured panel that holds the layout.
QWidget* NewPanel(const char* name, QRgb color, QBoxLayout* content, QMargins margins);

/// The path with every point mapped to its pixel.
TPolygonD PathOnScreen(const TPolygonD& path, const std::function<QPoint(TPointD)>& toScreen);
void DrawScreenPath(QPainter& painter, const TPolygonD& path, const QColor& color, int width);

inline TPointD PointOf(QPoint pixel)
{
    return PointD(pixel.x(), pixel.y());
}
