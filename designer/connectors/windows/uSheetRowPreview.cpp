/*
 * Draws a nesting result as a row of sheets that the mouse can zoom and pan. SetResult keeps the
 * result, counts the parts of each sheet and resets the view. Every repaint works out a fresh
 * TView from the widget's size, FZoom and FPan, so a resize needs no handling of its own. The
 * mouse handlers only change those two and the drag state, then ask for a repaint.
 */
#include "designer/connectors/windows/uSheetRowPreview.h"

#include "common/uFormat.h"
#include "designer/connectors/windows/uRegionPainting.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Margin = 15;
constexpr int CaptionGap = 5;
constexpr double ZoomPerNotch = 1.15;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 10;
constexpr std::array<QRgb, 6> PartColours{0xA7DFB9, 0x9FC4E4, 0xE8CFA8, 0xD8B8DD, 0xDDDD9E, 0xA6CDD9};

} // namespace

/// Where the sheets are, in pixels.
struct TSheetRowPreview::TView {
    QPointF Origin; ///< The lower left corner of the first sheet, which zooming leaves in place.
    double Scale = 0;
    // From the left edge of one sheet to that of the next.
    double Pitch = 0;
    double SheetWidth = 0;
    double SheetHeight = 0;
    int CaptionHeight = 0;
    int BoxWidth = 0;

    QPointF OriginOf(int sheet) const { return Origin + QPointF(sheet * Pitch, 0); }
    // Looks at the horizontal position only; a sheet that merely touches the border does not
    // count.
    bool Shows(int sheet) const { return OriginOf(sheet).x() + SheetWidth > 0 && OriginOf(sheet).x() < BoxWidth; }
};

TSheetRowPreview::TSheetRowPreview(const char* name)
    : TPaintBox(name, [this](QPainter& painter) { PaintPreview(painter); })
{
}

void TSheetRowPreview::SetResult(const TNestResult& result)
{
    FResult = result;
    // The counters must be in place before the loop, and each SheetIndex must lie below
    // SheetCount.
    FSheetPartCounts.assign(FResult.SheetCount, 0);
    for (const TNestPlacement& placement : FResult.Placements)
        ++FSheetPartCounts[placement.SheetIndex];
    ResetView();
}

void TSheetRowPreview::ResetView()
{
    FZoom = 1;
    FPan = {};
    update();
}

void TSheetRowPreview::PaintPreview(QPainter& painter) const
{
    painter.fillRect(rect(), QColor(0xF1F1F1));
    if (FResult.SheetCount == 0) {
        DrawNote(painter, {12, 12},
                 FResult.TotalCount == 0 ? "Seçimi okuyup Nesting Başlat düğmesine basın."
                                         : "Hiçbir parça yerleştirilemedi.",
                 Qt::black);
        return;
    }

    const double widthMm = FResult.Settings.SheetWidth;
    const double heightMm = FResult.Settings.SheetHeight;
    // The gap is 4 % of the width but at least 20 mm: 40 for a sheet of 1000, 20 for one of 300.
    // Three sheets of 1000 then make a row of 1000 + 2 × 1040 = 3080 mm.
    const double pitchMm = widthMm + std::max(0.04 * widthMm, 20.0);
    const double rowMm = widthMm + (FResult.SheetCount - 1) * pitchMm;
    const int captionHeight = painter.fontMetrics().height() + CaptionGap;
    const double fit = std::min((width() - 2 * Margin) / rowMm, (height() - 2 * Margin - captionHeight) / heightMm);
    // The margins and the caption leave no room in a very small widget.
    if (fit <= 0)
        return;
    const double scale = fit * FZoom;
    // Centres the fitted row together with its caption. With a height of 500, a caption of 20 and
    // a sheet of 400 pixels, the lower edge is at 920 / 2 = 460, leaving 40 free above and below.
    // It uses `fit` rather than `scale`, so zooming does not move this corner.
    const QPointF origin = QPointF(width() - rowMm * fit, height() + captionHeight + heightMm * fit) / 2 + FPan;
    const TView view{origin, scale, pitchMm * scale, widthMm * scale, heightMm * scale, captionHeight, width()};

    for (int sheet = 0; sheet < FResult.SheetCount; ++sheet) {
        if (view.Shows(sheet))
            PaintSheet(painter, view, sheet);
    }
    painter.setPen(QColor(0x555555));
    for (const TNestPlacement& placement : FResult.Placements) {
        if (!view.Shows(placement.SheetIndex))
            continue;
        // The colour follows the part, so its copies look alike on every sheet; index 7 takes
        // colour 1.
        painter.setBrush(QColor(PartColours[placement.PartIndex % PartColours.size()]));
        PaintRegion(painter, placement.Geometry, view.OriginOf(placement.SheetIndex), scale);
    }
}

void TSheetRowPreview::PaintSheet(QPainter& painter, const TView& view, int sheet) const
{
    const QPointF origin = view.OriginOf(sheet);
    const int left = Round(origin.x());
    const int top = Round(origin.y() - view.SheetHeight);
    // Both edges are rounded before subtracting, as PaintRegion rounds its points, so parts at the
    // edge meet the outline.
    const int sheetWidth = Round(origin.x() + view.SheetWidth) - left;
    painter.setPen(QColor(0x808080));
    painter.setBrush(Qt::white);
    painter.drawRect(left, top, sheetWidth, Round(origin.y()) - top);

    QString caption = Format("Levha %d", sheet + 1);
    if (FResult.IsProduction)
        caption = Format("%s · %d adet", caption, FSheetPartCounts[sheet]);
    if (const int spare = sheetWidth - painter.fontMetrics().horizontalAdvance(caption); spare >= 0)
        DrawNote(painter, {left + spare / 2, top - view.CaptionHeight}, caption, Qt::black);
}

void TSheetRowPreview::mousePressEvent(QMouseEvent* event)
{
    FDragging = event->button() == Qt::LeftButton;
    FLastMouse = event->pos();
}

void TSheetRowPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging || !event->buttons().testFlag(Qt::LeftButton))
        return;
    // The exchange stores the new position and returns the old one: a move from (10, 10) to (14,
    // 9) pans by (4, -1).
    FPan += event->pos() - std::exchange(FLastMouse, event->pos());
    update();
}

void TSheetRowPreview::wheelEvent(QWheelEvent* event)
{
    // Fine wheels send parts of a notch. Half a notch zooms by the square root of 1.15, so two
    // halves equal one whole.
    const double notches = event->angleDelta().y() / double{QWheelEvent::DefaultDeltasPerStep};
    FZoom = std::clamp(FZoom * std::pow(ZoomPerNotch, notches), MinZoom, MaxZoom);
    update();
}
