/*
 * Checks the thread that runs one job at a time for a form and sends replies back through Post to
 * the thread that handles events. Failures must come back as messages without ending the thread,
 * and destroying it must cancel the running job, drop the waiting one and discard replies that
 * were not delivered.
 */
#include "common/uErrors.h"
#include "designer/connectors/shared/uWorkerThread.h"
#include "tests/support/uSimulatedPlatform.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>

namespace {

/// Submits the action and waits for its reply: its error's message, or "ok".
QString ReplyTo(TWorkerThread& thread, const std::function<void()>& action)
{
    std::optional<QString> reply;
    // The job and its error handler answer through Post, so `reply` is written while WaitUntil
    // handles events, not by the worker itself.
    const auto post = [&](const QString& text) { thread.Post([&reply, text] { reply = text; }); };
    const auto run = [&] {
        action();
        post("ok");
    };
    EXPECT_TRUE(thread.TrySubmit({run, [&](const std::exception& error) { post(ErrorMessage(error)); }}));
    WaitUntil([&] { return reply.has_value(); });
    return *reply;
}

} // namespace

TEST(WorkerThread, EveryExceptionBecomesAReplyAndTheThreadGoesOn)
{
    TWorkerThread thread;
    EXPECT_EQ(ReplyTo(thread, [] { throw std::bad_alloc(); }), "İşlem için yeterli bellek yok.");
    // The thrown int is no std::exception, yet the error handler still receives one, with a
    // general message.
    EXPECT_EQ(ReplyTo(thread, [] { throw 1; }), "Beklenmeyen bir hata oluştu.");
    // A cancel that comes while nothing runs must not carry over to the next job.
    thread.Cancel();
    EXPECT_EQ(ReplyTo(thread, [&] { EXPECT_FALSE(thread.CancelProbe()()); }), "ok");
}

TEST(WorkerThread, WithoutAnApartmentARequestFails)
{
    TSimulatedPlatform system;
    // This has to be set before the thread is created. The thread still accepts the job, but
    // answers with the error instead of running it.
    system.ApartmentFails = true;
    TWorkerThread thread(system.Platform().Automation, [] {});
    EXPECT_EQ(ReplyTo(thread, [] { ADD_FAILURE(); }), "No apartment");
}

TEST(WorkerThread, OneJobMayWaitAndDestructionDropsItAndAllReplies)
{
    TSimulatedPlatform system;
    std::atomic<bool> running = false;
    std::thread::id releasedOn, ranOn;
    {
        TWorkerThread thread(system.Platform().Automation, [&] { releasedOn = std::this_thread::get_id(); });
        // The probe is taken before the job starts. The loop ends only when destruction cancels
        // the job, and the reply posted after that must never arrive.
        const auto runUntilCancelled = [&, cancelled = thread.CancelProbe()] {
            ranOn = std::this_thread::get_id();
            running = true;
            while (!cancelled())
                std::this_thread::yield();
            thread.Post([] { ADD_FAILURE(); });
        };
        ASSERT_TRUE(thread.TrySubmit({runUntilCancelled}));
        // The first job must have started before the next is submitted; until then it could still
        // occupy the one waiting place.
        WaitUntil([&] { return running.load(); });
        EXPECT_TRUE(thread.TrySubmit({[] { ADD_FAILURE(); }}));
        EXPECT_FALSE(thread.TrySubmit({[] { ADD_FAILURE(); }}));
    }
    // Gives a reply that was wrongly kept the chance to run and fail the test.
    QCoreApplication::processEvents();
    // The release handler must run on the same thread as the jobs.
    EXPECT_EQ(releasedOn, ranOn);
}
