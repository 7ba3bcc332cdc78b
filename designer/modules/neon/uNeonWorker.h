#pragma once

#include "designer/connectors/shared/uWorkerThread.h"
#include "designer/modules/neon/uNeonCorel.h"

enum TNeonCommand { ncRead, ncWrite };

/// Paths, Colors and Beziers are those of TNeonCorel::WritePaths.
struct TNeonRequest {
    TNeonCommand Command = ncRead;
    bool AllowStart = false;
    std::vector<TPolygonD> Paths;
    std::vector<QRgb> Colors;
    std::vector<TNeonCurves> Beziers;
};

struct TNeonReply {
    TNeonCommand Command = ncRead;
    std::vector<TNeonSource> Sources; ///< After a read.
    QString LayerName;                ///< After a write.
    QString ErrorText;                ///< Empty on success.
};

using TNeonCompleted = std::function<void(const TNeonReply&)>;

/// Runs TNeonCorel on a thread of its own. Each request gets one reply on the thread that created the worker.
/// Destroying it waits for the running request and drops the replies still on their way.
class TNeonWorker {
public:
    TNeonWorker(TPlatform platform, TNeonCompleted completed);

    /// Raises ECorelError when another request is still waiting.
    void Submit(TNeonRequest request);

private:
    TNeonReply Execute(const TNeonRequest& request);
    void Deliver(TNeonReply reply);

    TPlatform FPlatform;
    TNeonCompleted FCompleted;
    std::optional<TNeonCorel> FCorel; ///< Lives and dies on the thread.
    TWorkerThread FThread;
};
