/*
 * Paints a layout into a box, or a note when there is nothing to show. PaintLayoutPreview picks
 * the range of sheets; PaintSheets finds one scale at which their row fits, centres it, and draws
 * the sheets before the parts that lie on them. Lengths stay in millimetres until that scale turns
 * them into pixels.
 */
#include "designer/connectors/windows/uLayoutPreview.h"

#include "common/uFormat.h"
#include "common/ui/uWidgets.h"
#include "designer/connectors/windows/uRegionPainting.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor Background(23, 36, 54);
constexpr QColor SheetColour(244, 247, 248);
constexpr QColor PartOutline(19, 77, 98);
constexpr QColor PartColour(0, 168, 150);

constexpr int Margin = 18;
constexpr int SmallestBox = 48;
constexpr double SheetSpacingMM = 20;

int Pixels(double length)
{
    return static_cast<int>(Round(length));
}

void PaintSheets(QPainter& painter, QSize box, const TNestResult& layout, int first, int last)
{
    const double width = layout.Settings.SheetWidth;
    const double height = layout.Settings.SheetHeight;
    const double pitch = width + SheetSpacingMM;
    // The last sheet has no spacing after it: three sheets 210 wide take 210 + 2 * 230 = 670 mm.
    const double stripWidth = width + (last - first) * pitch;
    const int labelHeight = painter.fontMetrics().height() + 4;
    // The tighter direction decides. A strip of 670 mm in a box 706 pixels wide allows (706 - 36)
    // / 670 = 1 pixel per mm.
    const double scale =
        std::min((box.width() - 2 * Margin) / stripWidth, (box.height() - labelHeight - 2 * Margin) / height);
    // In a low box the label and margins can use up the whole height.
    if (scale <= 0)
        return;

    const QSize sheetSize(std::max(1, Pixels(width * scale)), std::max(1, Pixels(height * scale)));
    const int stripLeft = (box.width() - Pixels(stripWidth * scale)) / 2;
    // Centres the label and sheet as one block: a box 300 high, a sheet of 200 and a label of 20
    // give bottom 260 and top 60.
    const int bottom = (box.height() + sheetSize.height() + labelHeight) / 2;
    const int top = bottom - sheetSize.height();
    // Each offset is rounded from the start of the strip, so rounding errors do not add up from
    // sheet to sheet.
    const auto leftOf = [&](int sheet) { return stripLeft + Pixels((sheet - first) * pitch * scale); };

    for (int sheet = first; sheet <= last; ++sheet) {
        painter.fillRect(QRect(QPoint(leftOf(sheet), top), sheetSize), SheetColour);
        const QString label = Format("Levha %d", sheet + 1);
        // A label wider than its sheet is left out, as it would run towards the next one.
        if (painter.fontMetrics().horizontalAdvance(label) <= sheetSize.width())
            DrawNote(painter, {leftOf(sheet), top - labelHeight}, label, Qt::white);
    }

    painter.setPen(PartOutline);
    painter.setBrush(PartColour);
    for (const TNestPlacement& placement : layout.Placements) {
        if (placement.SheetIndex >= first && placement.SheetIndex <= last)
            PaintRegion(painter, placement.Geometry, QPoint(leftOf(placement.SheetIndex), bottom), scale);
    }
}

} // namespace

void PaintLayoutPreview(QPainter& painter, QSize box, const TNestResult& layout, std::optional<int> onlySheet)
{
    painter.fillRect(QRect({}, box), Background);
    // The checks come first because the last sheet defaults to SheetCount - 1, which needs at
    // least one sheet.
    if (layout.TotalCount == 0 || box.width() < SmallestBox || box.height() < SmallestBox)
        DrawNote(painter, {Margin, Margin}, "Yerleşim önizlemesi", Qt::white);
    else if (layout.SheetCount == 0)
        DrawNote(painter, {Margin, Margin}, "Hiçbir parça yerleşmedi.", Qt::white);
    else
        PaintSheets(painter, box, layout, onlySheet.value_or(0), onlySheet.value_or(layout.SheetCount - 1));
}
