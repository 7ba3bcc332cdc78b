/*
 * Exercises TNeonWorker against a simulated CorelDRAW, from reading the selected shapes to writing
 * neon routes back into the document. The fixture draws one rectangle, submits a request and waits
 * for the worker's callback to deliver the reply, whose error text is how refusals show up. A
 * write relies on an earlier successful read and on the source still matching it, so the tests
 * pair the two. The last test calls Submit directly, because it needs control over timing.
 */
#include "designer/modules/neon/uNeonWorker.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>

#include <future>

using testing::ElementsAre;

namespace {

const TPolygonD Elbow{{{0, 0}, {30, 0}, {30, 20}}, false};

class NeonCorel : public testing::Test {
protected:
    TNeonReply Ask(const TNeonRequest& request)
    {
        Worker->Submit(request);
        WaitUntil([this] { return Reply.has_value(); });
        // The exchange empties Reply, so the next Ask waits for its own answer instead of
        // returning this one again.
        return *std::exchange(Reply, std::nullopt);
    }
    TNeonReply Read() { return Ask({ncRead}); }
    TNeonReply Write() { return Ask({ncWrite, false, {Elbow, Elbow, Elbow}}); }

    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TCdrDocument& Document = Corel.NewDocument();
    std::shared_ptr<TCdrShape> Shape = Document.Draw(CdrRectangle(10, 20, 100, 50), 1, "Zemin");
    std::optional<TNeonReply> Reply;
    // Declared last so that it is destroyed first, while Reply and System still exist for the
    // callback and the worker. The optional lets a test end the worker early.
    std::optional<TNeonWorker> Worker{std::in_place, System.Platform(),
                                      [this](const TNeonReply& reply) { Reply = reply; }};
};

} // namespace

TEST_F(NeonCorel, ReadsShapesGroupsAndTextInMillimetres)
{
    const auto text = Document.Draw(CdrCircle({200, 0}, 50), 6);
    text->HasDisplayCurve = false;
    text->WindingFill = true;
    // The repeated (5, 0) must be dropped on reading: four points go in and three are expected
    // back.
    const auto line = Document.Draw(CdrPolygon({{0, 0}, {5, 0}, {5, 0}, {5, 5}}, false), 3, "Çizgi");
    line->Filled = false;
    line->WindingFill = true;
    Document.Group({text, Document.Group({line})});

    // Nested groups are flattened in order: the rectangle, then the text, then the line from the
    // inner group.
    const std::vector<TNeonSource> sources = Read().Sources;
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].Paths.at(0).Points.size(), 4u);
    EXPECT_NEAR(PolygonLength(sources[0].Paths[0]), 300, 1e-9);
    EXPECT_EQ(sources[1].Name, "Nesne " + QString::number(text->StaticID));
    EXPECT_TRUE(sources[1].Filled && sources[1].NonZero);
    EXPECT_LT(Deviation(sources[1].Paths.at(0), {RingPath({200, 0}, 50)}), 0.06);
    EXPECT_FALSE(sources[2].Filled || sources[2].NonZero || sources[2].Paths.at(0).Closed);
    EXPECT_EQ(sources[2].Paths[0].Points.size(), 3u);
    // The text has no display curve, so reading it makes a temporary copy that takes the newest
    // ID. Finding nothing under that ID shows the copy was deleted.
    EXPECT_FALSE(Document.Find(Document.LastStaticID)) << "the text's curve copy is gone";

    // An unsupported segment makes the read fail, yet the copy must still be removed, and the
    // failed read leaves Write nothing to work from.
    text->Curve[0].Segments[1].Type = 2;
    EXPECT_EQ(Read().ErrorText, "Eğri segmenti desteklenmiyor.");
    EXPECT_FALSE(Document.Find(Document.LastStaticID));
    EXPECT_EQ(Write().ErrorText, "Önce CorelDRAW seçimini okuyun.");
}

TEST_F(NeonCorel, RefusesWhatItCannotRead)
{
    const TCdrShape sound = *Shape;
    const QString notPlain = "Zemin için düz vektör eğrisi gerekiyor. Fotoğrafları ve efektleri ayırın.";
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { Shape->Type = 5; }, notPlain},
        {[&] { Shape->Effects = 1; }, notPlain},
        {[&] { Shape->HasDisplayCurve = false; }, "Zemin için okunabilir bir eğri bulunamadı."},
        {[&] {
             Shape->Curve = CdrPolygon({{0, 0}, {9, 0}});
         },
         "Zemin sıfır uzunlukta bir alt yol içeriyor."},
        {[&] { Shape->Move(2e6, 0); }, "Koordinat desteklenen ±1.000.000 mm aralığı dışında."},
        {[&] {
             while (Document.LastStaticID <= 32)
                 Document.Group(TCdrShapes(Document.Selection));
         },
         ""},
        {[&] { Document.Group(TCdrShapes(Document.Selection)); }, "Grup iç içelik sınırı aşıldı."},
        {[&] { Document.Selection[0]->Effects = 1; }, "Efektli grubu önce düz vektör eğrilerine ayırın."},
        {[&] { Document.Selection.clear(); }, "CorelDRAW’da neon uygulanacak yazı veya eğrileri seçin."}};
    // Only Shape is restored between cases; groups and selection carry over, so the order matters.
    // The loop up to ID 32 nests as deep as is accepted, the next case adds one group too many,
    // and the effect on the outer group is then reported ahead of the excess depth.
    for (const auto& [spoil, message] : cases) {
        *Shape = sound;
        spoil();
        EXPECT_EQ(Read().ErrorText, message);
    }
}

TEST_F(NeonCorel, WritesRoutesOnAFreeLayerAsOneUndoStep)
{
    Document.ActivePage->AddLayer("Neon LED");
    // Layer names are compared without regard to case, so this one blocks "Neon LED 2" and the
    // first free name is "Neon LED 3".
    Document.ActivePage->AddLayer("neon led 2");
    Read();
    // Renaming the source after the read does not count as a change, so the write still goes
    // through.
    Shape->Name = "Yeni ad";
    EXPECT_EQ(Ask({ncWrite, false, {{Elbow.Points, true}}}).LayerName, "Neon LED 3");
    const TCdrShape& route = *Document.ActivePage->Layers.back()->Shapes.at(0);
    EXPECT_EQ(route.Bounds().toRect(), QRect(0, 0, 30, 20));
    EXPECT_TRUE(route.Curve.at(0).Closed && !route.Filled);
    EXPECT_DOUBLE_EQ(route.OutlineWidth, 0.25);
    EXPECT_EQ(route.OutlineColour, QColor(255, 75, 31));
    EXPECT_THAT(Document.UndoSteps, ElementsAre("Dralvo - Neon LED dizimi"));

    const TNeonCurves arc{{{0, 0}, {20, 0}, {30, 10}, {30, 20}}};
    // Colours are either left out, giving the default, or supplied for each route: one colour for
    // two routes is refused.
    EXPECT_EQ(Ask({ncWrite, false, {Elbow, Elbow}, {qRgb(1, 2, 3)}}).ErrorText, "Neon hat renkleri eksik.");
    // Only the first route has a curve, so it is written as a Bézier segment. The second falls
    // back to its polyline, where three open points give two segments.
    Ask({ncWrite, false, {Elbow, Elbow}, {qRgb(1, 2, 3), qRgb(4, 5, 6)}, {arc}});
    const TCdrShapes& traced = Document.ActivePage->Layers.back()->Shapes;
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]->OutlineColour, QColor(1, 2, 3));
    const TCdrSegment& curve = traced[0]->Curve.at(0).Segments.at(0);
    EXPECT_EQ(QList({curve.Control1, curve.Control2, curve.End}), (QList<QPointF>{{30, 10}, {40, 20}, {40, 30}}));
    EXPECT_EQ(traced[1]->Curve.at(0).Segments.size(), 2u);
    EXPECT_EQ(Write().ErrorText, "Önce CorelDRAW seçimini okuyun.");
}

TEST_F(NeonCorel, AChangeSinceTheReadRefusesTheWrite)
{
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { Shape->Move(0, 2e-6); }, "Kaynak eğri değişti."},
        {[&] { Shape->WindingFill = true; }, "Kaynak nesne değişti."},
        {[&] { Document.AddPage(); }, "CorelDRAW belgesi veya sayfası değişti."},
        {[&] { Document.Delete(Shape); }, "Kaynak nesne silinmiş."},
        {[&] { Corel.NewDocument(); }, "CorelDRAW belgesi veya sayfası değişti."}};
    // Each pass selects a fresh shape, since an earlier case may have deleted or altered the last
    // one. The new document has to come last, because the loop keeps drawing in Document, which is
    // then no longer the active one.
    for (const auto& [change, message] : cases) {
        Document.Selection.clear();
        Shape = Document.Draw(CdrRectangle(0, 0, 9, 9));
        ASSERT_EQ(Read().ErrorText, "");
        change();
        EXPECT_EQ(Write().ErrorText, message + " Seçimi yeniden okuyun.");
    }
    Corel.Quit();
    EXPECT_EQ(Write().ErrorText, "CorelDRAW bağlantısı yok veya kesildi. Yeniden bağlanın.");
    // None of the refused writes may leave an undo step behind.
    EXPECT_THAT(Document.UndoSteps, ElementsAre());
}

TEST_F(NeonCorel, OneRequestMayWaitAndNoReplyOutlivesTheWorker)
{
    std::promise<void> started, proceed;
    System.BeforeCall = [&](const std::string& member) {
        if (member == "ActiveSelectionRange") {
            // Promises are single use, so a second ActiveSelectionRange call would throw here.
            started.set_value();
            proceed.get_future().wait();
        }
    };
    Worker->Submit({ncRead});
    started.get_future().wait();
    // The read is parked inside the hook, so this write takes the one waiting place and the next
    // Submit is refused.
    Worker->Submit({ncWrite});
    EXPECT_EQ(ErrorOf([&] { Worker->Submit({ncRead}); }), "CorelDRAW işlem kuyruğu meşgul.");
    // The read must be released before the worker is destroyed, as it is still blocked on this
    // promise.
    proceed.set_value();
    Worker.reset();
    // Runs any reply already queued for this thread; Reply staying empty shows that none arrives
    // after the worker is gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Reply);
}
