/*
 * Sends commands to the CorelDRAW worker and checks the replies that come back to the test.
 * Connecting, reading, nesting and exporting build on one another, and a failure clears the
 * selection and the layout. Bad arguments and a full queue are refused by an exception from the
 * submitting call, while later failures arrive as replies.
 */
#include "designer/connectors/corel/uCorelWorker.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>

namespace {

struct CorelWorker : testing::Test {
    CorelWorker() { Document.Draw(CdrRectangle(0, 0, 40, 30)); }

    TCorelReply NextReply()
    {
        WaitUntil([&] { return !Replies.empty(); });
        return Replies.takeFirst();
    }

    TCorelReply Run(TCorelCommand command)
    {
        Worker->Submit(command, false);
        return NextReply();
    }

    TCorelReply Nest(int quantity = 1)
    {
        Worker->SubmitNest({}, quantity, {});
        return NextReply();
    }

    void ConnectAndRead()
    {
        // The ASSERT macros return from the function they stand in, which therefore has to be
        // void.
        ASSERT_TRUE(Run(ccConnect).Connected);
        ASSERT_TRUE(Run(ccReadSelection).HasSelection);
    }

    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TCdrDocument& Document = Corel.NewDocument();
    QList<TCorelReply> Replies;
    QStringList Stages;
    int LastTotal = 0;
    // The callback separates final replies from progress: progress with a text is a stage,
    // progress without one only updates the total. An optional lets a test destroy the worker
    // early.
    std::optional<TCorelWorker> Worker{std::in_place, System.Platform(), [this](const TCorelReply& reply) {
                                           if (!reply.IsProgress)
                                               Replies << reply;
                                           else if (reply.MessageText.isEmpty())
                                               LastTotal = reply.ProgressTotal;
                                           else
                                               Stages << reply.MessageText;
                                       }};
};

} // namespace

TEST_F(CorelWorker, ALayoutCanBeExportedAgainUntilSomethingFails)
{
    ConnectAndRead();
    ASSERT_TRUE(Nest().Success);
    EXPECT_EQ(Stages.first(2), QStringList({"Yerleşim hesaplanıyor", "İlk yerleşim aranıyor"}));
    EXPECT_EQ(Stages.last(), "Sonuç doğrulanıyor");
    EXPECT_EQ(LastTotal, 1);
    EXPECT_EQ(Run(ccExportNest).CopiedCount, 1);
    EXPECT_EQ(Run(ccExportNest).CopiedCount, 1);
    // The layer of the document itself plus one for each of the two exports.
    EXPECT_EQ(Document.ActivePage->Layers.size(), 3u);

    System.BeforeCall = [](const std::string& member) {
        if (member == "CreateLayer")
            throw EAutomationError(rcOverflow, "Katman açılamadı");
    };
    const TCorelReply failed = Run(ccExportNest);
    EXPECT_EQ(failed.MessageText, "Katman açılamadı (COM 0x8002000A)");
    // An error in a call does not mean a lost program: the connection stays, but the selection has
    // to be read again.
    EXPECT_TRUE(!failed.Success && failed.Connected && !failed.HasSelection);
    EXPECT_EQ(Run(ccExportNest).MessageText, "Aktarılabilir nesting sonucu yok.");
}

TEST_F(CorelWorker, ANestThatMakesNoSenseIsRefused)
{
    // The exception leaves the helper before it waits for a reply that would not come.
    EXPECT_EQ(ErrorOf([&] { Nest(0); }), "Üretim adedi pozitif bir tam sayı olmalıdır.");
    EXPECT_EQ(ErrorOf([&] { Worker->SubmitNest({.TimeLimitSeconds = 0}, 1, {}); }), "Süre 1..3600 saniye olmalıdır.");
    // With two shapes selected it is unclear which one to make five times. That shows only after a
    // read, so the refusal is a reply.
    Document.Draw(CdrRectangle(50, 0, 40, 30));
    ConnectAndRead();
    EXPECT_EQ(Nest(5).MessageText, "Üretim adedi için tek bir nesne veya grup seçin.");
}

TEST_F(CorelWorker, AClosedCorelIsReportedAsDisconnected)
{
    ConnectAndRead();
    Corel.Quit();
    const TCorelReply reply = Nest();
    EXPECT_EQ(reply.MessageText, "CorelDRAW bağlantısı yok veya kesildi. Yeniden bağlanın.");
    EXPECT_FALSE(reply.Connected || reply.HasSelection);
}

TEST_F(CorelWorker, WithoutAnApartmentARequestStillGetsItsReply)
{
    System.ApartmentFails = true;
    EXPECT_EQ(Run(ccConnect).MessageText, "No apartment (COM 0x80004005)");
}

TEST_F(CorelWorker, OneRequestMayWaitAndNoReplyOutlivesTheWorker)
{
    ConnectAndRead();
    std::atomic<bool> running = false, released = false;
    // Holds the worker inside its first simulated call until the test releases it.
    System.BeforeCall = [&](const std::string&) {
        running = true;
        released.wait(false);
    };
    Worker->SubmitNest({}, 1, {});
    // Only once the first request is running is the waiting place free for the export below, and
    // the two requests after it find the place taken.
    WaitUntil([&] { return running.load(); });
    Worker->Submit(ccExportNest, false);
    EXPECT_EQ(ErrorOf([&] { Worker->Submit(ccConnect, false); }), "CorelDRAW işlem kuyruğu meşgul.");
    EXPECT_EQ(ErrorOf([&] { Worker->SubmitNest({}, 1, {}); }), "İşlem kuyruğu meşgul.");
    // Released before the worker is destroyed, because its thread still waits on a local variable
    // of this test.
    released = true;
    released.notify_one();
    Worker.reset();
    // Delivers whatever is still posted to this thread, so a late reply would show up in the
    // lists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Replies.empty() && Stages.empty());
}
