/*
 * Nests from one DXF file into another on top of the shared form. Read and Write ask for a file
 * before they submit anything, while Nest goes straight to the worker with the settings. The file
 * chosen for reading also proposes the name for saving. Manual layout happens in a separate
 * workspace behind its own button.
 */
#include "designer/connectors/windows/uDxfNestingForm.h"

#include "common/ui/uDialogs.h"
#include "designer/connectors/windows/uNestingWorkspace.h"

#include <QDir>
#include <QFileInfo>

namespace {

TNestingTexts DxfTexts()
{
    return {.Title = "Dosyadan Nesting",
            .ScopeHint = "ASCII DXF / Model alanı",
            .ReadCaption = "DXF Dosyası Aç",
            .ExportCaption = "DXF Kaydet",
            .HolesCaption = "Deliklerin içine de yerleştir",
            .PartsCaption = "Kesim parçaları",
            .FirstStatus = "Başlamak için bir DXF dosyası açın.",
            .WrittenPrefix = "DXF kaydedildi · ",
            .SheetWidth = "210",
            .SheetHeight = "297",
            .Gap = "0",
            .Border = "0"};
}

TFileDialog DxfDialog(const QString& proposal = {})
{
    return {.Filter = "DXF (*.dxf)", .DefaultExtension = "dxf", .FileName = proposal};
}

} // namespace

TfrmDxfNesting::TfrmDxfNesting()
    : TNestingForm(DxfTexts()), FWorker([this](const TDxfReply& reply) { WorkerReply(reply); })
{
    AddButton(NewButton("FManual", "Manuel Dizilim", [this] { ManualClick(); }));
}

bool TfrmDxfNesting::HasManualParts() const
{
    // Before the first click there is no workspace, which counts as having no parts.
    return FManualWorkspace && FManualWorkspace->HasParts();
}

bool TfrmDxfNesting::Submit(TNestingStep step, const TNestSettings& settings)
{
    if (step == TNestingStep::Nest) {
        FWorker.Submit({daNest, {}, settings});
        return true;
    }
    const QString fileName = step == TNestingStep::Read ? ChooseSource() : ChooseTarget();
    // False tells ActionClick that nothing was submitted, so the form stays idle and keeps its
    // parts and layout.
    if (fileName.isEmpty())
        return false;
    FWorker.Submit({step == TNestingStep::Read ? daRead : daSave, fileName, settings});
    return true;
}

QString TfrmDxfNesting::ChooseSource()
{
    const QString fileName = Dialogs().ChooseFileToOpen(this, DxfDialog());
    if (!fileName.isEmpty()) {
        const QFileInfo source(fileName);
        // Only the last suffix is dropped: a.b.dxf proposes a.b_nesting.dxf in the same folder.
        FProposedTarget = source.dir().filePath(source.completeBaseName() + "_nesting.dxf");
    }
    return fileName;
}

QString TfrmDxfNesting::ChooseTarget()
{
    const QString fileName = Dialogs().ChooseFileToSave(this, DxfDialog(FProposedTarget));
    // The next save proposes this name again, until another source is chosen.
    if (!fileName.isEmpty())
        FProposedTarget = fileName;
    return fileName;
}

void TfrmDxfNesting::ManualClick()
{
    // The same workspace is reused on later clicks, so HasManualParts can still ask it after the
    // dialog has closed.
    if (!FManualWorkspace)
        FManualWorkspace = new TfrmNestingWorkspace(this);
    FManualWorkspace->exec();
}
