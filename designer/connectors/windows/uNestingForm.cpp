/*
 * Runs the cycle that the nesting forms share: a click submits a step to the derived form's
 * worker, and the form stays busy until WorkerReply brings the outcome. FStep remembers the
 * running step, because the outcome does not name it. FParts and FLayout hold the latest results,
 * and UpdateControls derives the buttons from them and from the busy flags, so it must run after
 * these change. SettingsChange discards the layout but keeps the parts.
 */
#include "designer/connectors/windows/uNestingForm.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "designer/connectors/windows/uLayoutPreview.h"

#include <QListWidget>

namespace {

double ParseNumber(const QLineEdit* edit, const QString& label)
{
    const auto value = ParseFloatAnyMark(edit->text());
    if (!value)
        throw EArgumentError(label + " için geçerli bir sayı girin.");
    return *value;
}

} // namespace

void TNestingForm::SetStatus(const QString& text)
{
    FStatus->setText(text);
}

void TNestingForm::UpdateControls()
{
    for (QWidget* control : FIdleOnly)
        control->setEnabled(!FBusy);
    if (FConnect)
        FConnect->setEnabled(!FBusy && CanConnect());
    // A form without a connect button can read at once.
    FRead->setEnabled(!FBusy && (FConnected || !FConnect));
    FNest->setEnabled(!FBusy && !FParts.empty());
    FExport->setEnabled(!FBusy && !FLayout.Placements.empty());
    FCancel->setEnabled(FBusy && FCanCancel);
    FSheets->setEnabled(!FBusy && FLayout.SheetCount > 1);
}

TNestSettings TNestingForm::ReadSettings() const
{
    TNestSettings settings = DefaultNestSettings();
    settings.SheetWidth = ParseNumber(FWidth, "Levha eni");
    settings.SheetHeight = ParseNumber(FHeight, "Levha boyu");
    const double spacing = ParseNumber(FGap, "İlave parça aralığı");
    const double knifeWidth = ParseNumber(FKnife, "Bıçak genişliği");
    // Checked one by one, because the sum would hide a negative value: -1 and 3 give 2.
    if (spacing < 0 || knifeWidth < 0)
        throw EArgumentError("İlave parça aralığı ve bıçak genişliği negatif olamaz.");
    // The knife's width counts as part of the gap: 2 mm of spacing and a knife of 0.5 mm give 2.5
    // mm.
    settings.Clearance = spacing + knifeWidth;
    settings.BorderGap = ParseNumber(FBorder, "Kenar boşluğu");
    settings.RotationStep = ParseNumber(FRotation, "Dönüş adımı");
    settings.TimeLimitSeconds = ParseNumber(FSeconds, "Süre");
    // Stays false in a form that has no such check box.
    settings.AllowInsideHoles = FHoles && FHoles->isChecked();
    ValidateNestSettings(settings);
    return settings;
}

void TNestingForm::ActionClick(TNestingStep step)
{
    // FStep and FCanCancel describe a single request, so a second one must not start before the
    // reply.
    if (FBusy)
        return;
    try {
        // Only Nest reads the input fields, so a mistyped number does not block the other steps.
        // Nothing has changed yet when Submit raises or returns false, and the old parts and
        // layout stay.
        if (!Submit(step, step == TNestingStep::Nest ? ReadSettings() : DefaultNestSettings()))
            return;
    } catch (const std::exception& error) {
        SetStatus(ErrorMessage(error));
        return;
    }

    FBusy = true;
    FStep = step;
    FCanCancel = step == TNestingStep::Read || step == TNestingStep::Nest;
    // Disabling the focused control takes the focus away from it, so it is noted here for
    // WorkerReply to restore.
    FResumeFocus = focusWidget();
    if (step == TNestingStep::Connect)
        FConnected = false;
    // Cleared before SettingsChange, which fills the list from FParts.
    if (step == TNestingStep::Connect || step == TNestingStep::Read)
        FParts.clear();
    // Writing keeps the layout, so it can be written again.
    if (step != TNestingStep::Write)
        SettingsChange();
    SetStatus("İşlem sürüyor…");
    UpdateControls();
}

void TNestingForm::CancelClick()
{
    if (!FCanCancel) {
        SetStatus("İşlemin bitmesi bekleniyor…");
        return;
    }
    CancelWorker();
    // The form stays busy until the reply arrives; a further cancel then only shows that it is
    // waiting.
    FCanCancel = false;
    UpdateControls();
    SetStatus("İptal bekleniyor…");
}

// Refuses to close while a step runs, but asks a step that can be cancelled to stop. A later
// attempt succeeds once the reply has cleared FBusy.
bool TNestingForm::QueryClose()
{
    if (FBusy)
        CancelClick();
    return !FBusy;
}

void TNestingForm::SettingsChange()
{
    FLayout = {};
    FSummary->clear();
    FSheets->clear();
    FillPartList();
    FPreview->update();
    UpdateControls();
}

void TNestingForm::WorkerReply(const TNestingOutcome& reply)
{
    FBusy = false;
    const bool failed = !reply.ErrorText.isEmpty();
    if (failed)
        SetStatus(reply.ErrorText);
    else
        Attempt(this, {}, [&] { ShowOutcome(reply); });
    UpdateControls();
    // Comes after UpdateControls, since a disabled control cannot take the focus.
    if (FResumeFocus)
        FResumeFocus->setFocus();
    if (failed)
        ShowWarning(this, reply.ErrorText);
}

// New parts are stored before the layout is shown, because its indexes refer to them and
// ShowLayout rewrites their lines in the list.
void TNestingForm::ShowOutcome(const TNestingOutcome& reply)
{
    // A nest that rebuilt the parts at its own tolerance sends them along.
    if (!reply.Parts.empty()) {
        FParts = reply.Parts;
        FillPartList();
    }
    switch (FStep) {
    case TNestingStep::Connect:
        FConnected = true;
        SetStatus(FTexts.ConnectedPrefix + reply.Description + " bağlı.");
        break;
    case TNestingStep::Read:
        SetStatus(Format("%s · %d parça okundu.", reply.Description, FParts.size()));
        break;
    case TNestingStep::Nest:
        ShowLayout(reply.Layout);
        SetStatus("Yerleşim hazır.");
        break;
    case TNestingStep::Write:
        SetStatus(FTexts.WrittenPrefix + reply.Description);
        break;
    }
}

void TNestingForm::FillPartList()
{
    QStringList lines;
    for (const TNestPart& part : FParts)
        lines << Format("%d. %s", lines.size() + 1, part.Name);
    FList->clear();
    FList->addItems(lines);
}

void TNestingForm::ShowLayout(const TNestResult& layout)
{
    FLayout = layout;
    std::vector<int> partCounts(layout.SheetCount);
    for (const TNestPlacement& placement : layout.Placements) {
        // The part's index is also its row, as FillPartList adds the lines in the order of FParts.
        const int index = placement.PartIndex;
        const QString line = Format("%d. %s (Levha %d)", index + 1, FParts.at(index).Name, placement.SheetIndex + 1);
        FList->item(index)->setText(line);
        ++partCounts.at(placement.SheetIndex);
    }
    for (const int index : layout.Unplaced) {
        const QString line = Format("%d. %s (yerleşmedi)", index + 1, FParts.at(index).Name);
        FList->item(index)->setText(line);
    }

    // This entry takes row 0 and moves each sheet one row down. Without sheets the list stays
    // empty.
    if (layout.SheetCount > 0)
        FSheets->addItem("Tüm levhalar");
    for (int sheet = 0; sheet < layout.SheetCount; ++sheet)
        FSheets->addItem(Format("Levha %d (%d parça)", sheet + 1, partCounts[sheet]));

    FSummary->setText(Format("%d / %d parça · %d levha · Ortalama doluluk %s · %.1f sn", layout.Placements.size(),
                             layout.TotalCount, layout.SheetCount, FormatFloat("0.0", layout.UsagePercent) + u'%',
                             layout.ElapsedSeconds));
    FPreview->update();
}

void TNestingForm::SheetSelectionChange()
{
    FPreview->update();
}

void TNestingForm::PaintPreview(QPainter& painter)
{
    const int entry = FSheets->currentIndex();
    // Row 2 shows the sheet with index 1. Row 0, and the -1 of an empty list, select no single
    // sheet.
    PaintLayoutPreview(painter, FPreview->size(), FLayout, entry > 0 ? std::optional(entry - 1) : std::nullopt);
}
