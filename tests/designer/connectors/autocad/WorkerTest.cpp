/*
 * Drives the AutoCAD worker through connect, read, nest and export against a simulated drawing
 * with one selected rectangle. Each action is submitted alone and its reply awaited, and the error
 * text names the step that has to come first. A step that fails also discards what its last
 * success left behind, so the steps that build on it are refused again.
 */
#include "designer/connectors/autocad/uAutoCadWorker.h"
#include "tests/support/autocad/uSimulatedAutoCad.h"
#include "tests/support/uTesting.h"

namespace {

struct AutoCadWorker : testing::Test {
    AutoCadWorker() { Drawing.AddSelected({TSimulatedEntity::Rectangle(0, 0, 100, 50)}); }

    TAutoCadReply Ask(TAutoCadAction action, const TNestSettings& settings = {})
    {
        // Emptied before the submit, or the wait below would end at once on the reply to the
        // previous action.
        Reply.reset();
        Worker.Submit({action, settings});
        WaitUntil([&] { return Reply.has_value(); });
        EXPECT_EQ(Reply->Action, action);
        return *Reply;
    }

    TSimulatedPlatform System;
    TSimulatedAutoCad AutoCad{System};
    TSimulatedDrawing& Drawing = AutoCad.Open();
    std::optional<TAutoCadReply> Reply;
    QStringList Stages;
    // Declared last and so destroyed first, while the reply and the stage list that its callbacks
    // write to still exist.
    TAutoCadWorker Worker{System.Platform().Automation, [this](const TAutoCadReply& reply) { Reply = reply; },
                          [this](const QString& text) { Stages << text; }};
};

} // namespace

TEST_F(AutoCadWorker, EachStepNeedsTheOneBeforeAndReportsItsStages)
{
    EXPECT_EQ(Ask(acRead).ErrorText, "Önce AutoCAD’e bağlanın.");
    EXPECT_EQ(Ask(acConnect).Description, "Tabela.dwg");
    EXPECT_EQ(Ask(acNest).ErrorText, "Önce seçili vektörleri okuyun.");
    EXPECT_EQ(Ask(acRead).Parts.size(), 1u);
    EXPECT_EQ(Ask(acExport).ErrorText, "Aktarılacak yerleşim yok.");
    EXPECT_EQ(Ask(acNest).Layout.TotalCount, 1);
    EXPECT_EQ(Stages.value(0), "Hızlı yerleşim…");
    EXPECT_TRUE(Stages.contains("Sonuç doğrulama…"));
}

TEST_F(AutoCadWorker, AFailedStepKeepsNothingOfItsLastSuccess)
{
    for (const TAutoCadAction action : {acConnect, acRead, acNest})
        ASSERT_EQ(Ask(action).ErrorText, "");
    EXPECT_NE(Ask(acNest, {.SheetWidth = 0}).ErrorText, "");
    EXPECT_EQ(Ask(acExport).ErrorText, "Aktarılacak yerleşim yok.");

    // The hook cancels at every simulated call, so the read fails and the parts of the earlier
    // read are gone as well.
    System.BeforeCall = [&](const std::string&) { Worker.Cancel(); };
    EXPECT_EQ(Ask(acRead).ErrorText, "İşlem iptal edildi.");
    EXPECT_EQ(Ask(acNest).ErrorText, "Önce seçili vektörleri okuyun.");

    System.Running.clear();
    EXPECT_NE(Ask(acConnect).ErrorText, "");
    EXPECT_EQ(Ask(acRead).ErrorText, "Önce AutoCAD’e bağlanın.");
}
