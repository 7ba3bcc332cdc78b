#pragma once

#include "platform/uAutomation.h"
#include "platform/uWakeEvent.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/// Stands in for a failure that brings no message.
constexpr auto UnknownFailure = "Beklenmeyen bir hata oluştu.";

/// One request. Both functions run on the worker thread, and each ends by posting the request's one reply.
struct TWorkerJob {
    std::function<void()> Run;
    std::function<void(const std::exception&)> Fail; ///< Runs when Run raises, or in its place without an apartment.
};

/// The thread behind every worker: one job at a time, a queue of depth 1, a cancel flag, and calls posted back to the
/// thread that created it. Declare it as its owner's last member, so that it starts last and ends first.
class TWorkerThread : private QObject {
public:
    /// A thread that automates nothing.
    TWorkerThread();
    /// A thread in an apartment of the host. `release` runs on it before it leaves, to free the automation objects.
    TWorkerThread(IAutomationHost& host, std::function<void()> release);
    /// Cancels the running job and waits for it. Posted calls that have not run yet never will.
    ~TWorkerThread() override;

    /// Clears the cancel flag and queues the job; false when another one is still waiting.
    [[nodiscard]] bool TrySubmit(TWorkerJob job);
    void Cancel() { FCancelled = true; }
    /// For jobs to poll: true after Cancel and while the thread is ending.
    std::function<bool()> CancelProbe() const;

    /// Runs the call on the creating thread, in the order of posting.
    void Post(std::function<void()> call);

private:
    void Execute(IAutomationHost* host, const std::function<void()>& release);
    std::optional<TWorkerJob> TakeJob();
    void customEvent(QEvent*) override;

    std::mutex FMutex; ///< Guards FWaiting and FPosted.
    std::optional<TWorkerJob> FWaiting;
    std::deque<std::function<void()>> FPosted;
    std::atomic<bool> FCancelled = false;
    std::atomic<bool> FTerminating = false;
    TWakeEvent FWake;
    std::thread FThread;
};
