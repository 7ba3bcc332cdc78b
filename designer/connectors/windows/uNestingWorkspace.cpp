/*
 * Lets the user place rectangles on one sheet by typing their sizes and positions, and draws the
 * result to scale. Adding, updating and resizing first read the edits and check the values, and
 * change FParts or the sheet size only when everything passes. A refusal leaves the data alone and
 * explains itself in the status line. Each accepted change ends in RefreshList, which refills the
 * list, brings the edits and buttons in line through PartsClick and writes the summary. List rows
 * and FParts share one order, so a row is also an index.
 */
#include "designer/connectors/windows/uNestingWorkspace.h"

#include "common/uFormat.h"
#include "common/ui/uLists.h"
#include "designer/geometry/uNestTypes.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor Background(241, 244, 247);
constexpr QColor StatusBackground(33, 42, 55);
constexpr QColor Outline(170, 187, 204);
constexpr QColor PartColour(169, 204, 232);
constexpr QColor SelectedPartColour(37, 109, 190);

constexpr int PreviewMargin = 16;
constexpr double LargestLengthMM = 1'000'000;

// Only the right and lower edges need a test, since ReadMillimetres refuses negative positions.
// The tolerance keeps rounding in the sums from rejecting a part that ends exactly at the edge.
bool FitsSheet(const TManualPart& part, double width, double height)
{
    return part.LeftMM + part.Width <= width + ContactTolerance &&
           part.TopMM + part.Height <= height + ContactTolerance;
}

bool Overlap(const TManualPart& a, const TManualPart& b)
{
    // The shared length is the smaller end minus the larger start. Spans 0 to 100 and 100 to 160
    // give 0, which is mere contact; 0 to 100 and 90 to 150 give 10. A gap gives a negative
    // number. Parts overlap only if both directions share more than the tolerance.
    const double alongX = std::min(a.LeftMM + a.Width, b.LeftMM + b.Width) - std::max(a.LeftMM, b.LeftMM);
    const double alongY = std::min(a.TopMM + a.Height, b.TopMM + b.Height) - std::max(a.TopMM, b.TopMM);
    return alongX > ContactTolerance && alongY > ContactTolerance;
}

QLayout* SideBySide(QLayout* left, QLayout* right)
{
    auto* row = new QHBoxLayout;
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    return row;
}

} // namespace

TfrmNestingWorkspace::TfrmNestingWorkspace(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("Nesting");
    setMinimumSize(680, 560);
    resize(930, 576);
    SetBackground(this, Background);

    pbSheet = new TPaintBox("pbSheet", [this](QPainter& painter) { SheetPaint(painter); });
    QLabel* previewCaption = NewHeading("Levha önizlemesi", 15);
    previewCaption->setContentsMargins(PreviewMargin, PreviewMargin, 0, 0);

    pnlStatus = NewLabel({}, "pnlStatus");
    pnlStatus->setContentsMargins(16, 9, 16, 9);
    SetBackground(pnlStatus, StatusBackground);
    SetTextColour(pnlStatus, Qt::white);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(NewPanel(), 0, 0, 2, 1);
    grid->addWidget(previewCaption, 0, 1);
    grid->addWidget(pbSheet, 1, 1);
    grid->addWidget(pnlStatus, 2, 0, 1, 2);
    // Comes last because it writes to the list, the edits, the buttons, the preview and the status
    // line, which must all exist by then.
    RefreshList(NoRow);
}

QWidget* TfrmNestingWorkspace::NewPanel()
{
    // The edits start from the fields, so they show the sheet size that is really in force.
    edtSheetWidth = NewEdit("edtSheetWidth", FormatGeneral(FSheetWidth));
    edtSheetHeight = NewEdit("edtSheetHeight", FormatGeneral(FSheetHeight));
    edtPartWidth = NewEdit("edtPartWidth", "100");
    edtPartHeight = NewEdit("edtPartHeight", "60");
    edtPartX = NewEdit("edtPartX", "0");
    edtPartY = NewEdit("edtPartY", "0");
    btnUpdate = NewButton("btnUpdate", "Seçileni güncelle", [this] { UpdateClick(); });
    btnRemove = NewButton("btnRemove", "Seçileni sil", [this] { RemoveClick(); });
    lstParts = NewList("lstParts", [this] { PartsClick(); });
    // This signal also comes for a row that is already selected, so clicking it again puts the
    // stored values back over whatever was typed.
    On(lstParts, &QListWidget::itemClicked, [this] { PartsClick(); });

    auto* partButtons = new QHBoxLayout;
    partButtons->addWidget(NewButton("btnAdd", "Parça ekle", [this] { AddClick(); }));
    partButtons->addWidget(btnUpdate);

    auto* panel = new QWidget;
    panel->setFixedWidth(300);
    SetBackground(panel, Qt::white);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setSpacing(8);
    rows->addWidget(NewHeading("Manuel dizilim", 18));
    rows->addLayout(
        SideBySide(Captioned("Levha eni (mm)", edtSheetWidth), Captioned("Levha boyu (mm)", edtSheetHeight)));
    rows->addWidget(NewButton("btnSheet", "Levha ölçüsünü uygula", [this] { SheetClick(); }));
    rows->addSpacing(8);
    rows->addWidget(NewHeading("PARÇA ÖLÇÜ VE KONUMU", 12));
    rows->addLayout(SideBySide(Captioned("Parça eni (mm)", edtPartWidth), Captioned("Parça boyu (mm)", edtPartHeight)));
    rows->addLayout(SideBySide(Captioned("X (mm)", edtPartX), Captioned("Y (mm)", edtPartY)));
    rows->addLayout(partButtons);
    rows->addSpacing(8);
    rows->addWidget(NewHeading("YERLEŞTİRİLEN PARÇALAR", 12));
    rows->addWidget(lstParts, 1);
    rows->addWidget(btnRemove);
    return panel;
}

std::optional<double> TfrmNestingWorkspace::ReadMillimetres(QLineEdit* edit, bool allowZero)
{
    const auto value = ParseFloat(edit->text());
    // A size must exceed the tolerance, because a thinner part could never count as overlapping
    // another. Positions may be zero. The offending edit gets the focus, ready to be retyped.
    if (value && *value <= LargestLengthMM && (allowZero ? *value >= 0 : *value > ContactTolerance))
        return value;
    pnlStatus->setText("Geçerli bir mm değeri girin.");
    FocusAndSelect(edit);
    return std::nullopt;
}

std::optional<TManualPart> TfrmNestingWorkspace::ReadPartFields()
{
    // Each field is read only if the one before it was good, so the message and the focus belong
    // to the first bad field. For the same reason a value in `top` proves that all four were read.
    const auto width = ReadMillimetres(edtPartWidth, false);
    const auto height = width ? ReadMillimetres(edtPartHeight, false) : std::nullopt;
    const auto left = height ? ReadMillimetres(edtPartX, true) : std::nullopt;
    const auto top = left ? ReadMillimetres(edtPartY, true) : std::nullopt;
    if (!top)
        return std::nullopt;
    return TManualPart{*width, *height, *left, *top};
}

bool TfrmNestingWorkspace::ValidatePart(const TManualPart& part, int skipIndex)
{
    if (!FitsSheet(part, FSheetWidth, FSheetHeight)) {
        pnlStatus->setText("Parça levha sınırını aşıyor.");
        return false;
    }
    for (int index = 0; index < std::ssize(FParts); ++index) {
        // An updated part must not collide with its own old position, so its index is skipped.
        // AddClick passes NoRow, which matches no part. The message counts from 1, as the list
        // does.
        if (index != skipIndex && Overlap(part, FParts[index])) {
            pnlStatus->setText(Format("Parça, %d numaralı parçayla çakışıyor.", index + 1));
            return false;
        }
    }
    return true;
}

void TfrmNestingWorkspace::SheetClick()
{
    const auto width = ReadMillimetres(edtSheetWidth, false);
    const auto height = width ? ReadMillimetres(edtSheetHeight, false) : std::nullopt;
    if (!height)
        return;
    // The new size is tested before it is stored, because no placed part may end up outside the
    // sheet. Without parts the test passes for any valid size.
    if (!std::ranges::all_of(FParts, [&](const TManualPart& part) { return FitsSheet(part, *width, *height); })) {
        pnlStatus->setText("Yeni ölçü mevcut parçaların tümünü kapsamıyor.");
        return;
    }
    FSheetWidth = *width;
    FSheetHeight = *height;
    RefreshList(SelectedRow(lstParts));
}

void TfrmNestingWorkspace::AddClick()
{
    const auto part = ReadPartFields();
    // The part is checked against the sheet size in force, not against what stands unapplied in
    // the sheet edits.
    if (!part || !ValidatePart(*part, NoRow))
        return;
    FParts.push_back(*part);
    RefreshList(static_cast<int>(FParts.size()) - 1);
}

void TfrmNestingWorkspace::UpdateClick()
{
    const int row = SelectedRow(lstParts);
    if (row == NoRow)
        return;
    const auto part = ReadPartFields();
    if (!part || !ValidatePart(*part, row))
        return;
    FParts.at(row) = *part;
    RefreshList(row);
}

void TfrmNestingWorkspace::RemoveClick()
{
    const int row = SelectedRow(lstParts);
    if (row == NoRow)
        return;
    FParts.erase(FParts.begin() + row);
    // The selection stays on the same row, which now holds the next part. Removing row 2 of three
    // parts gives min(2, 1) = 1, the new last row; removing the only part gives -1, no part at
    // all.
    RefreshList(std::min(row, static_cast<int>(FParts.size()) - 1));
}

void TfrmNestingWorkspace::RefreshList(int selectIndex)
{
    QStringList rows;
    for (const TManualPart& part : FParts)
        rows << Format("%d   %g × %g mm", rows.size() + 1, part.Width, part.Height);
    FillList(lstParts, rows, selectIndex);
    // Called directly so that the edits, buttons and drawing match the new list even if the
    // selected row number is unchanged.
    PartsClick();
    pnlStatus->setText(Format("%g × %g mm levha  |  %d parça", FSheetWidth, FSheetHeight, FParts.size()));
}

void TfrmNestingWorkspace::PartsClick()
{
    const int row = SelectedRow(lstParts);
    btnUpdate->setEnabled(row != NoRow);
    btnRemove->setEnabled(row != NoRow);
    // Without a selection the edits keep their text, so it can still be used for the next part.
    if (row != NoRow) {
        const TManualPart& part = FParts.at(row);
        edtPartWidth->setText(FormatGeneral(part.Width));
        edtPartHeight->setText(FormatGeneral(part.Height));
        edtPartX->setText(FormatGeneral(part.LeftMM));
        edtPartY->setText(FormatGeneral(part.TopMM));
    }
    pbSheet->update();
}

void TfrmNestingWorkspace::SheetPaint(QPainter& painter) const
{
    painter.fillRect(pbSheet->rect(), Background);
    const QSize room = pbSheet->size() - 2 * QSize(PreviewMargin, PreviewMargin);
    if (room.isEmpty())
        return;

    // The tighter direction decides, which keeps the proportions. A sheet of 1000 × 500 mm in a
    // room of 600 × 400 pixels gets min(0.6, 0.8) = 0.6 and is drawn 600 × 300.
    const double scale = std::min(room.width() / FSheetWidth, room.height() / FSheetHeight);
    // Corners are rounded, not widths, so parts that touch in mm share the same pixel edge. Both y
    // axes point down, so nothing is flipped.
    const auto pixel = [scale](double x, double y) {
        return QPointF(PreviewMargin + Round(x * scale), PreviewMargin + Round(y * scale));
    };
    const auto draw = [&](const TManualPart& part, const QColor& fill) {
        painter.setBrush(fill);
        painter.drawRect(
            QRectF(pixel(part.LeftMM, part.TopMM), pixel(part.LeftMM + part.Width, part.TopMM + part.Height)));
    };
    painter.setPen(Outline);
    // The sheet is drawn like a part whose omitted position defaults to 0, 0. It goes first, or it
    // would cover the parts.
    draw({FSheetWidth, FSheetHeight}, Qt::white);
    const int selected = SelectedRow(lstParts);
    for (int index = 0; index < std::ssize(FParts); ++index)
        draw(FParts[index], index == selected ? SelectedPartColour : PartColour);
}
