#pragma once

#include "common/uErrors.h"
#include "designer/connectors/shared/uWorkerThread.h"
#include "designer/geometry/uNestModels.h"

#include <memory>

/// What a nesting workspace can do. Each worker has names of its own for the steps that it knows.
enum class TNestingStep { Connect, Read, Nest, Write };

/// What came of a request. After a failure it holds nothing but the error.
struct TNestingOutcome {
    QString Description;
    QString ErrorText; ///< Empty on success.
    std::vector<TNestPart> Parts;
    TNestResult Layout;
};

template <class TAction>
struct TNestingReply : TNestingOutcome {
    TAction Action;
};

using TNestingProgressEvent = std::function<void(const QString& messageText)>;

/// A worker's actions with the state that it keeps between requests. A failure raises.
template <class TRequest>
class INestingSession {
public:
    virtual ~INestingSession() = default;

    virtual TNestingOutcome Perform(const TRequest& request, const TNestCancel& cancel,
                                    const TNestingProgressEvent& report) = 0;
};

/// Runs a session on a thread of its own and answers each request exactly once. The events run on the thread that
/// created the worker, and never after its destruction.
template <class TRequest>
class TNestingWorker {
public:
    using TReply = TNestingReply<decltype(TRequest::Action)>;
    using TReplyEvent = std::function<void(const TReply&)>;

    /// Raises while an earlier request has not even started.
    void Submit(const TRequest& request)
    {
        const auto run = [this, request] {
            const auto report = [this](const QString& messageText) { Report(messageText); };
            Deliver({FSession->Perform(request, FThread.CancelProbe(), report), request.Action});
        };
        const auto fail = [this, action = request.Action](const std::exception& error) {
            // An automation server may fail without a word, and an empty text would mean success.
            const QString message = ErrorMessage(error);
            Deliver({{.ErrorText = message.isEmpty() ? UnknownFailure : message}, action});
        };
        if (!FThread.TrySubmit({run, fail}))
            throw EInvalidOperation("İşlem kuyruğu meşgul.");
    }

    void Cancel() { FThread.Cancel(); }

protected:
    using TSession = std::unique_ptr<INestingSession<TRequest>>;

    TNestingWorker(TSession session, TReplyEvent onReply) : FSession(std::move(session)), FOnReply(std::move(onReply))
    {
    }

    /// The session works, and is freed, in an apartment of the host.
    TNestingWorker(TSession session, IAutomationHost& host, TReplyEvent onReply, TNestingProgressEvent onProgress)
        : FSession(std::move(session)), FOnReply(std::move(onReply)), FOnProgress(std::move(onProgress)),
          FThread(host, [this] { FSession.reset(); })
    {
    }

private:
    void Deliver(TReply reply)
    {
        FThread.Post([this, reply = std::move(reply)] { FOnReply(reply); });
    }

    void Report(const QString& messageText)
    {
        if (FOnProgress)
            FThread.Post([this, messageText] { FOnProgress(messageText); });
    }

    TSession FSession;
    TReplyEvent FOnReply;
    TNestingProgressEvent FOnProgress;
    TWorkerThread FThread;
};
