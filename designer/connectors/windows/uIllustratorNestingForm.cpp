/*
 * Lets the user pick an installed Illustrator and passes the nesting steps to its worker.
 * ScanClick fills FInstalls and the version list together, and the two must keep the same order,
 * because Submit derives the index of the install from the selected row. Each request carries the
 * installs, that index and the launch option along with the settings.
 */
#include "designer/connectors/windows/uIllustratorNestingForm.h"

#include "common/uFormat.h"

namespace {

constexpr int VersionListWidth = 320;

} // namespace

TfrmIllustratorNesting::TfrmIllustratorNesting(TPlatform platform)
    : TNestingForm({.Title = "Illustrator Nesting",
                    .ConnectCaption = "Bağlan",
                    .ReadCaption = "Seçili Vektörleri Oku",
                    .ExportCaption = "Illustrator’a Aktar",
                    .HolesCaption = "Delik içine yerleştir",
                    .FirstStatus = "Illustrator’a bağlanın.",
                    .ConnectedPrefix = "Illustrator "}),
      FPlatform(platform), FWorker(
                               platform.Automation, [this](const TSelvonReply& reply) { WorkerReply(reply); },
                               [this](const QString& stageText) { SetStatus(stageText); })
{
    FVersions->setFixedWidth(VersionListWidth);
    AddSourceControls({FVersions, FScan, FLaunch});
    ScanClick();
}

void TfrmIllustratorNesting::ScanClick()
{
    // Both are emptied first, so that a failed scan leaves no row selected and CanConnect refuses.
    FInstalls.clear();
    FVersions->clear();
    try {
        FInstalls = DiscoverIllustrator(FPlatform);
        SetStatus(FInstalls.empty() ? "Kayıtlı Illustrator COM kurulumu bulunamadı."
                                    : Format("%d Illustrator kaydı bulundu.", FInstalls.size()));
    } catch (const std::exception& error) {
        SetStatus(ErrorMessage(error));
    }

    // The first item added to an empty list becomes the current one, so the automatic choice is
    // preselected.
    if (!FInstalls.empty())
        FVersions->addItem("Otomatik (açık oturuma öncelik ver)");
    for (const TIllustratorInstall& install : FInstalls)
        FVersions->addItem(install.DisplayName());
    UpdateControls();
}

bool TfrmIllustratorNesting::Submit(TNestingStep step, const TNestSettings& settings)
{
    if (step == TNestingStep::Connect && !CanConnect())
        return false;
    // Row 0, the automatic choice, is sent as -1, and row 1 as 0, the first of FInstalls. The cast
    // needs TSelvonAction to keep the order of TNestingStep.
    FWorker.Submit(
        {static_cast<TSelvonAction>(step), FInstalls, FVersions->currentIndex() - 1, FLaunch->isChecked(), settings});
    return true;
}
