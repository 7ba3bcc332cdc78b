#pragma once

#include "designer/connectors/illustrator/uIllustratorWorker.h"
#include "designer/connectors/windows/uNestingForm.h"

/// Nests the vectors that are selected in Illustrator, in the installed version that the user picks.
class TfrmIllustratorNesting : public TNestingForm {
public:
    explicit TfrmIllustratorNesting(TPlatform platform);

private:
    void ScanClick();

    bool Submit(TNestingStep step, const TNestSettings& settings) override;
    void CancelWorker() override { FWorker.Cancel(); }
    bool CanConnect() const override { return FVersions->currentIndex() >= 0; }

    const TPlatform FPlatform;
    std::vector<TIllustratorInstall> FInstalls;
    QComboBox* FVersions = NewChoice("FVersions", {}); ///< The automatic choice, then FInstalls.
    QPushButton* FScan = NewButton("FScan", "Sürümleri Tara", [this] { ScanClick(); });
    QCheckBox* FLaunch = NewCheckBox("FLaunch", "Gerekirse Illustrator’u başlat", false);
    TIllustratorWorker FWorker;
};
