/*
 * Passes jobs to one worker thread and calls back to the thread that owns the object. TrySubmit
 * fills the single slot FWaiting and sets FWake; Execute takes the job out, runs it and waits
 * again. Post queues a call together with a Qt event, and customEvent runs one call for each
 * event.
 */
#include "designer/connectors/shared/uWorkerThread.h"

#include "common/uErrors.h"

#include <QCoreApplication>

#include <utility>

TWorkerThread::TWorkerThread() : FThread([this] { Execute(nullptr, [] {}); }) {}

TWorkerThread::TWorkerThread(IAutomationHost& host, std::function<void()> release)
    : FThread([this, &host, release = std::move(release)] { Execute(&host, release); })
{
}

TWorkerThread::~TWorkerThread()
{
    // Set before the wake, so that a thread waiting in TakeJob sees it and leaves its loop.
    FTerminating = true;
    FWake.Set();
    FThread.join();
}

bool TWorkerThread::TrySubmit(TWorkerJob job)
{
    const std::lock_guard lock(FMutex);
    if (FWaiting)
        return false;
    FWaiting = std::move(job);
    FCancelled = false;
    FWake.Set();
    return true;
}

std::function<bool()> TWorkerThread::CancelProbe() const
{
    return [this] { return FCancelled || FTerminating; };
}

void TWorkerThread::Post(std::function<void()> call)
{
    const std::lock_guard lock(FMutex);
    FPosted.push_back(std::move(call));
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void TWorkerThread::Execute(IAutomationHost* host, const std::function<void()>& release)
{
    std::unique_ptr<IApartment> apartment;
    while (const auto job = TakeJob()) {
        try {
            // Entered inside the try, so that a failure reaches the job's Fail and the next job
            // tries again.
            if (host && !apartment)
                apartment = host->EnterApartment();
            job->Run();
        } catch (const std::exception& error) {
            job->Fail(error);
        } catch (...) {
            job->Fail(EError(UnknownFailure));
        }
    }
    // The apartment is a local of this function and still exists here, as the automation objects
    // need it while they are freed.
    release();
}

std::optional<TWorkerJob> TWorkerThread::TakeJob()
{
    while (!FTerminating) {
        // Taking the job empties the slot, so another one can queue while this one runs.
        if (const std::lock_guard lock(FMutex); FWaiting)
            return std::exchange(FWaiting, std::nullopt);
        FWake.Wait();
    }
    return std::nullopt;
}

void TWorkerThread::customEvent(QEvent*)
{
    std::unique_lock lock(FMutex);
    const auto call = std::move(FPosted.front());
    FPosted.pop_front();
    // Unlocked before the call, because a call that posts or submits locks FMutex again.
    lock.unlock();
    call();
}
