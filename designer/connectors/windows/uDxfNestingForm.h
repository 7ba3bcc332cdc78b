#pragma once

#include "designer/connectors/dxf/uDxfWorker.h"
#include "designer/connectors/windows/uNestingForm.h"

class TfrmNestingWorkspace;

/// Nests the contours of a DXF file and saves the layout as another one.
class TfrmDxfNesting : public TNestingForm {
public:
    TfrmDxfNesting();

    /// True when the manual workspace holds rectangles, which an exit would lose.
    bool HasManualParts() const;

private:
    bool Submit(TNestingStep step, const TNestSettings& settings) override;
    void CancelWorker() override { FWorker.Cancel(); }
    void ManualClick();

    /// Both are empty when the user cancels the dialog.
    QString ChooseSource();
    QString ChooseTarget();

    QString FProposedTarget;
    TfrmNestingWorkspace* FManualWorkspace = nullptr; ///< Created on first use.
    TDxfWorker FWorker;
};
