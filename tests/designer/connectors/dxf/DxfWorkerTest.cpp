/*
 * Runs the worker through its requests to read, nest and save, and checks what it keeps between
 * them. Submit returns without a result; replies come through the callback into Replies, where
 * Await collects them. A nest needs a drawing read before it, and a save needs a successful nest.
 * Several tests break that order on purpose, cancel a running nest or destroy the worker during
 * one.
 */
#include "designer/connectors/dxf/uDxfWorker.h"
#include "tests/designer/connectors/dxf/uDxfSamples.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>

namespace {

class DxfWorker : public testing::Test {
protected:
    TDxfReply Await()
    {
        WaitUntil([&] { return !Replies.empty(); });
        EXPECT_EQ(Replies.size(), 1u);
        // Empties the list while taking the reply, so the next Await waits for a new one instead
        // of finding this one again.
        return std::exchange(Replies, {}).front();
    }

    TDxfReply Ask(TDxfAction action, const QString& fileName = {})
    {
        Worker->Submit({action, fileName, Settings});
        const TDxfReply reply = Await();
        EXPECT_EQ(reply.Action, action);
        return reply;
    }

    // Waits for the read but not for the nest, which is still pending or running on return. The
    // caller has to cancel it or destroy the worker, as its time limit is an hour.
    void StartEndlessNest()
    {
        Ask(daRead, Folder.Write("endless.dxf", DxfFile(EndlessJobGroups())));
        Worker->Submit({daNest, {}, {.RotationStep = 1, .TimeLimitSeconds = 3600}});
    }

    TTempFolder Folder;
    const QString Source = Folder.Write("levha.dxf", DxfFile(CurvedGroups));
    const QString Target = Folder.Path("out.dxf");
    TNestSettings Settings{.SheetWidth = 300, .SheetHeight = 200, .RotationStep = 180};
    std::vector<TDxfReply> Replies;
    // Declared last, so it is destroyed first: its callback writes to Replies, which must outlive
    // it.
    std::optional<TDxfWorker> Worker{[this](const TDxfReply& reply) { Replies.push_back(reply); }};
};

} // namespace

TEST_F(DxfWorker, TheSavedFileHoldsThePartsWhereTheLayoutHasThem)
{
    const TDxfReply read = Ask(daRead, Source);
    EXPECT_EQ(read.Description, "levha.dxf · 1 çizim birimi = 1 mm");
    EXPECT_EQ(read.Parts.size(), 3u);

    // Changed after the read, so the parts of the next reply show that nesting flattens the curves
    // again with the current settings.
    Settings.FlattenTolerance = 0.05;
    const TDxfReply nest = Ask(daNest);
    ASSERT_EQ(nest.Layout.Placements.size(), 3u);
    EXPECT_EQ(nest.Parts.at(0).ContourTolerance, 0.05);
    EXPECT_EQ(Ask(daSave, Target).Description, Target);

    TDxfDrawing saved = ReadDxfFile(Target);
    // Left in, the frame would be the outline around all the parts and turn them into its holes.
    saved.Entities.erase(saved.Entities.begin()); // The sheet's frame.
    const std::vector<TNestPart> cut = BuildDxfParts(saved, 0.05).Parts;
    ASSERT_EQ(cut.size(), 3u);
    for (std::size_t index = 0; index < cut.size(); ++index) {
        const TPolygonRegion& placed = nest.Layout.Placements[index].Geometry;
        EXPECT_LT(PointDistance(cut[index].OriginMM, RegionBounds(placed).LowerLeft()), 0.05);
        EXPECT_NEAR(RegionArea(cut[index].Geometry), RegionArea(placed), 1e-6);
    }
}

TEST_F(DxfWorker, AFailedStepLeavesNothingOfTheOneBefore)
{
    EXPECT_EQ(Ask(daNest).ErrorText, "Önce bir DXF dosyası açın.");
    Ask(daRead, Source);
    EXPECT_EQ(Ask(daSave, Target).ErrorText, "Kaydedilecek yerleşim yok.");

    EXPECT_EQ(Ask(daNest).ErrorText, "");
    // A step of 0 is refused, and the layout of the successful nest before it must be gone as
    // well, or the save below would write an outdated result.
    Settings.RotationStep = 0;
    EXPECT_NE(Ask(daNest).ErrorText, "");
    EXPECT_EQ(Ask(daSave, Target).ErrorText, "Kaydedilecek yerleşim yok.");

    // A circle without a radius makes the read fail. The earlier drawing goes too, so the message
    // changes from a missing layout to a missing file.
    EXPECT_NE(Ask(daRead, Folder.Write("bad.dxf", DxfFile(CircleGroups(0, 0, 0)))).ErrorText, "");
    EXPECT_EQ(Ask(daSave, Target).ErrorText, "Önce bir DXF dosyası açın.");
    EXPECT_FALSE(QFile::exists(Target));
}

TEST_F(DxfWorker, TheSourceIsNeverOverwritten)
{
    Ask(daRead, Source);
    Ask(daNest);
    QFile::link(Source, Folder.Path("link.dxf"));
    QFile::link(Folder.Path(), Folder.Path("folder"));
    std::filesystem::create_hard_link(Source.toStdString(), Folder.Path("hard.dxf").toStdString());
    // The same file by another case, a relative path, a link, a linked folder and a hard link. The
    // last has a path of its own, so comparing resolved names would not reveal it.
    for (const char* name : {"LEVHA.DXF", "./levha.dxf", "link.dxf", "folder/levha.dxf", "hard.dxf"})
        EXPECT_EQ(Ask(daSave, Folder.Path(name)).ErrorText, "Sonuç için kaynak dosyadan farklı bir ad seçin.") << name;
    EXPECT_EQ(ContentOf(Source), DxfFile(CurvedGroups));
}

TEST_F(DxfWorker, ACancelledNestLeavesNoLayoutAndDoesNotCarryOver)
{
    StartEndlessNest();
    // The nest may not have started yet; either way it must answer as cancelled. The read that
    // follows shows that the request to stop does not affect later work.
    Worker->Cancel();
    EXPECT_TRUE(Await().ErrorText.endsWith("iptal edildi."));
    EXPECT_EQ(Ask(daSave, Target).ErrorText, "Kaydedilecek yerleşim yok.");
    EXPECT_EQ(Ask(daRead, Folder.Write("inch.dxf", DxfFile(CircleGroups(0, 0, 1), 1))).Description,
              "inch.dxf · 1 çizim birimi = " + Regional("25,4") + " mm");
}

TEST_F(DxfWorker, DestructionEndsANestWithoutAReply)
{
    StartEndlessNest();
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // Passes either way, but is meant to hit the engine.
    Worker.reset();
    // Delivers whatever might still be queued, so that a late reply would show up in the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Replies.empty());
}
