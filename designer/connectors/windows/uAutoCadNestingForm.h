#pragma once

#include "designer/connectors/autocad/uAutoCadWorker.h"
#include "designer/connectors/windows/uNestingForm.h"
#include "platform/uPlatform.h"

/// Nests the objects that are selected in a running AutoCAD.
class TfrmAutoCadNesting : public TNestingForm {
public:
    explicit TfrmAutoCadNesting(TPlatform platform);

private:
    bool Submit(TNestingStep step, const TNestSettings& settings) override;
    void CancelWorker() override { FWorker.Cancel(); }

    TAutoCadWorker FWorker;
};
