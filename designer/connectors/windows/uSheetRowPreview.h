#pragma once

#include "common/ui/uWidgets.h"
#include "designer/geometry/uNestModels.h"

/// All sheets of a layout side by side. The wheel zooms, dragging pans, and a double click fits them again.
class TSheetRowPreview : public TPaintBox {
public:
    explicit TSheetRowPreview(const char* name);

    /// Shows the layout with all its sheets fitted.
    void SetResult(const TNestResult& result);
    const TNestResult& Result() const { return FResult; }

private:
    struct TView;

    void ResetView();
    void PaintPreview(QPainter& painter) const;
    void PaintSheet(QPainter& painter, const TView& view, int sheet) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { FDragging = false; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ResetView(); }
    void wheelEvent(QWheelEvent* event) override;

    TNestResult FResult;
    std::vector<int> FSheetPartCounts;
    double FZoom = 1;
    QPoint FPan;
    QPoint FLastMouse;
    bool FDragging = false;
};
