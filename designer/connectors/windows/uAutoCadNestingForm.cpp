/*
 * Gives the shared nesting form its AutoCAD texts and passes its steps to the AutoCAD worker.
 * Replies come back through WorkerReply, and stage texts go to the status line.
 */
#include "designer/connectors/windows/uAutoCadNestingForm.h"

TfrmAutoCadNesting::TfrmAutoCadNesting(TPlatform platform)
    : TNestingForm({.Title = "AutoCAD Nesting",
                    .ScopeHint = "Model sekmesi: kapalı hafif polyline ve daire",
                    .ConnectCaption = "AutoCAD’e Bağlan",
                    .ReadCaption = "Seçili Nesneleri Oku",
                    .ExportCaption = "AutoCAD’e Aktar",
                    .FirstStatus = "Çalışan tam AutoCAD uygulamasına bağlanın.",
                    .ConnectedPrefix = "AutoCAD · "}),
      FWorker(
          platform.Automation, [this](const TAutoCadReply& reply) { WorkerReply(reply); },
          [this](const QString& stageText) { SetStatus(stageText); })
{
}

bool TfrmAutoCadNesting::Submit(TNestingStep step, const TNestSettings& settings)
{
    // The cast needs TAutoCadAction to keep the order of TNestingStep. A busy queue raises here,
    // and ActionClick shows the message.
    FWorker.Submit({static_cast<TAutoCadAction>(step), settings});
    return true;
}
