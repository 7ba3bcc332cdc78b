/*
 * Paints the preview of a symbol, scaled to fit its box and centred, or a short note while there
 * is none. It draws from the same bars and labels that the SVG is written from, converting modules
 * to whole pixels.
 */
#include "designer/modules/codes/window/uCodePreview.h"

#include "common/uNumbers.h"
#include "designer/modules/shared/uToolPanel.h"

namespace {

constexpr int Margin = 18;

void PaintSymbol(QPainter& painter, QSize box, const TDesignerCode& code)
{
    const double scale =
        std::min((box.height() - 2.0 * Margin) / code.Height, (box.width() - 2.0 * Margin) / code.Width);
    // A box no larger than its margins leaves no room to draw.
    if (scale <= 0)
        return;
    const auto pixels = [scale](double modules) { return static_cast<int>(Round(modules * scale)); };

    const QSize size(pixels(code.Width), pixels(code.Height));
    painter.translate((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    painter.fillRect(QRect({}, size), Qt::white);
    for (const QRect& bar : code.Bars) {
        // Edges are rounded, not sizes, so that neighbouring bars stay joined.
        const int left = pixels(bar.x()), top = pixels(bar.y());
        painter.fillRect(left, top, pixels(bar.x() + bar.width()) - left, pixels(bar.y() + bar.height()) - top,
                         Qt::black);
    }

    painter.setPen(Qt::black);
    QFont font("Arial");
    for (const TDesignerCodeLabel& label : code.Labels) {
        // Qt requires a pixel size above zero.
        font.setPixelSize(std::max(pixels(label.Size), 1));
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        // Subtracting the descent lifts the text slightly above the label's baseline.
        painter.drawText(pixels(label.CenterX) - metrics.horizontalAdvance(label.Text) / 2,
                         pixels(label.Baseline) - metrics.descent(), label.Text);
    }
}

} // namespace

void PreviewPaint(QPainter& painter, QSize box, const std::optional<TDesignerCode>& code)
{
    painter.fillRect(QRect({}, box), ToolBackgroundColour);
    if (code)
        return PaintSymbol(painter, box, *code);
    DrawNote(painter, {Margin, Margin}, "SVG önizleme", ToolNoteColour);
}
