#pragma once

#include "designer/connectors/corel/uCorelModels.h"
#include "designer/connectors/shared/uWorkerThread.h"
#include "platform/uPlatform.h"

struct TCorelRequest {
    TCorelCommand Command = ccConnect;
    bool AllowStart = false;
    TNestSettings Settings;
    int ProductionQuantity = 0; ///< 1 for a normal nest; more for that many copies of the one part.
    TGroupPlacementModes GroupModes;
};

using TCorelCompletedEvent = std::function<void(const TCorelReply&)>;

/// Does all the CorelDRAW work of the nesting window on a thread of its own. Every command gets one final reply, a nest
/// also progress replies before it. They arrive on the thread that created the worker, and never after its destruction.
class TCorelWorker {
public:
    TCorelWorker(TPlatform platform, TCorelCompletedEvent onCompleted);
    /// Stops a running nest and waits for the thread.
    ~TCorelWorker();

    /// For every command but ccNest. An export writes the layout that this worker computed last.
    void Submit(TCorelCommand command, bool allowStart);
    void SubmitNest(const TNestSettings& settings, int productionQuantity, const TGroupPlacementModes& groupModes);
    /// Only a nest can be cancelled.
    void Cancel() { FThread.Cancel(); }

private:
    class TSession;

    bool TrySubmit(const TCorelRequest& request);
    TSession& Session();
    void Deliver(TCorelReply reply);

    TPlatform FPlatform;
    TCorelCompletedEvent FOnCompleted;
    std::unique_ptr<TSession> FSession; ///< Created, used and freed on the worker thread.
    TWorkerThread FThread;
};
