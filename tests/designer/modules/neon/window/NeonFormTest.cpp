/*
 * Drives the neon form by its control names against a simulated CorelDRAW and compares lists,
 * status texts and written shapes. Routes come from reading and calculating a small drawing, or
 * from a traced photo, and are then split or exported. Reading and exporting may still be running
 * when the click returns, so they go through a waiting helper; a calculation is checked at once.
 */
#include "designer/modules/neon/window/uNeonForm.h"
#include "designer/modules/neon/window/uNeonPhotoForm.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uWindowDriver.h"

#include <QTest>

using testing::ElementsAre;

namespace {

class NeonForm : public testing::Test {
protected:
    NeonForm() { Form.show(); }

    void Request(const char* button)
    {
        User.Click(button);
        WaitUntil([this] { return !Form.Busy(); });
    }

    /// A frame of 200 × 100 mm that is 20 mm wide, with a line of 200 mm above it.
    TCdrDocument& DrawAndRead()
    {
        TCdrDocument& document = Corel.NewDocument();
        // The inner rectangle is the hole of the same shape; the perimeters are 600 and 440 mm.
        // The part list must show the markup in the name unchanged.
        document.Draw({CdrRectangle(0, 0, 200, 100)[0], CdrRectangle(20, 20, 160, 60)[0]}, 3, "<b>O");
        document.Draw(CdrPolygon({{0, 120}, {200, 120}}, false), 3, "Çizgi")->Filled = false;
        Request("btnRead");
        return document;
    }

    /// Clicks where the preview shows the selected route: at that part of its width, on its upper edge.
    void ClickSelectedRoute(double part)
    {
        QWidget& preview = User.Find("Preview");
        const QImage shown = preview.grab().toImage();
        // The highlight colour marks the selected route. Its upper edge has to be flat, as with
        // the frame and the line, or the click lands beside it.
        QRect extent;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == qRgb(255, 204, 110))
                    extent |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_TRUE(extent.isValid());
        QTest::mouseClick(&preview, Qt::LeftButton, {}, extent.topLeft() + QPoint(part * extent.width(), 0));
    }

    QStringList Lengths() const
    {
        QStringList lengths;
        // The length is the last word but one, as “200,0” in “2. Çizgi · 200,0 mm”.
        for (const QString& row : User.Items("lstRoutes"))
            lengths << QString::number(Round(ParseFloat(row.section(u' ', -2, -2)).value()));
        return lengths;
    }

    // The form is built on the simulated system, so it has to be declared after it and is
    // destroyed before it.
    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TPresetDialogs Asked;
    TfrmNeon Form{System.Platform()};
    TWindowDriver User{Form};
};

} // namespace

TEST_F(NeonForm, CalculatesInEveryMode)
{
    User.Click("btnCalculate");
    EXPECT_EQ(User.Text("lblStatus"), "Önce CorelDRAW’da nesne seçin ve seçimi okuyun.");
    DrawAndRead();
    EXPECT_THAT(User.Items("lstParts"), ElementsAre("<b>O · vektör dolgu", "Çizgi · hazır çizgi"));
    EXPECT_EQ(User.Text("lblStatus"), "2 nesne okundu. Hesapla ile yolları önizleyin.");
    User.Click("btnCalculate");
    EXPECT_EQ(User.Items("lstRoutes").at(1), "2. Çizgi · " + Regional("200,0 mm"));
    EXPECT_TRUE(User.Text("lblStatus").startsWith(Regional("2 ayrı hat · toplam 800,0 mm")));

    // Changing a setting drops the calculated routes, so old ones cannot be split or exported.
    User.Click("chkHoles");
    EXPECT_FALSE(User.IsEnabled("btnExport") || User.IsEnabled("btnSplit"));
    EXPECT_EQ(User.Text("lblRouteDetails"), "");
    User.Type("edtOffset", "5");
    User.Click("btnCalculate");
    // The offset moves the outer edge out with round corners, 600 + 2π × 5 ≈ 631, and shrinks the
    // hole to 150 × 50 mm, which gives 400. The open line keeps its 200.
    EXPECT_THAT(Lengths(), ElementsAre("631", "400", "200"));

    User.Choose("cboMode", 1);
    EXPECT_TRUE(User.Text("lblGuide").startsWith("İçine dizmek için"));
    User.Click("btnCalculate");
    // The middle of the 20 mm wide frame is a rectangle of 180 × 80 mm: 2 × (180 + 80) = 520.
    EXPECT_NEAR(Lengths().at(0).toInt(), 520, 5);

    // The mode applies to the selected part alone; the other one still shows the general setting.
    // Existing curves are taken without the offset, hence 600 and 440.
    User.Choose("cboPartMode", 3);
    EXPECT_TRUE(User.Text("lblGuide").startsWith("Seçili nesnenin mevcut eğrileri"));
    User.Choose("lstParts", 1);
    EXPECT_EQ(User.Text("cboPartMode"), "Genel ayarı kullan");
    User.Click("btnCalculate");
    EXPECT_THAT(Lengths(), ElementsAre("600", "440", "200"));

    User.Type("edtRadius", "0,005");
    User.Click("btnCalculate");
    EXPECT_THAT(Asked.TakeMessages(),
                ElementsAre("Büküm yarıçapı için 0 veya 0,01 ile 100.000 mm arasında değer girin."));
    EXPECT_THAT(Lengths(), ElementsAre());
}

TEST_F(NeonForm, SplitsChecksAndExports)
{
    const TCdrDocument& document = DrawAndRead();
    User.Type("edtRun", "500");
    User.Click("btnCalculate");
    EXPECT_EQ(User.Text("lblRouteDetails"), "Kapalı hat · birleşim noktası seçilebilir.\nAzami hat boyu aşıldı.");
    User.Click("btnSplit");
    // A closed route is not cut: the click moves its joint to the middle of the upper edge, which
    // the export below shows as the start point (100, 100).
    ClickSelectedRoute(0.5);
    EXPECT_EQ(User.Text("btnSplit"), "Hattı böl");
    ClickSelectedRoute(0.25);
    EXPECT_THAT(Lengths(), ElementsAre("600", "200")) << "the choice has ended";

    User.Choose("lstRoutes", 1);
    User.Click("btnSplit");
    // An end point is refused, but the choice stays open, so the next click cuts without the
    // button.
    ClickSelectedRoute(0);
    EXPECT_EQ(User.Text("lblStatus"), "Hattı bölmek için iki uç arasında bir nokta seçin.");
    ClickSelectedRoute(0.5);
    EXPECT_THAT(Lengths(), ElementsAre("600", "100", "100"));

    Asked.Answers = {false, true};
    Request("btnExport");
    EXPECT_EQ(document.ActivePage->Layers.size(), 1u);
    Request("btnExport");
    EXPECT_EQ(Asked.TakeMessages().filter("kontrol gerektiriyor").size(), 2);
    EXPECT_EQ(User.Text("lblStatus"), "3 hat “Neon LED” katmanına aktarıldı.");
    const TCdrShapes& written = document.ActivePage->Layers.back()->Shapes;
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0]->Curve.at(0).Start.toPoint(), QPoint(100, 100));
    EXPECT_EQ(written[2]->Bounds().toRect(), QRect(100, 120, 100, 0));
}

TEST_F(NeonForm, AFailedWriteOrAChangedSourceLeavesNoLayer)
{
    const TCdrDocument& document = DrawAndRead();
    User.Click("btnCalculate");
    // Fails at the second ApplyNoFill, when the export is already under way. The counter goes on
    // afterwards, so later calls pass.
    System.BeforeCall = [routes = 0](const std::string& member) mutable {
        if (member == "ApplyNoFill" && ++routes == 2)
            throw EAutomationError(rcServerException, "Katman kilitli");
    };
    User.Click("btnExport");
    EXPECT_TRUE(Form.Busy());
    EXPECT_FALSE(User.IsEnabled("btnRead") || User.IsEnabled("lstRoutes"));
    WaitUntil([this] { return !Form.Busy(); });
    EXPECT_THAT(Asked.TakeMessages(), ElementsAre("Katman kilitli"));
    EXPECT_EQ(document.OpenCommandGroups, 0);

    document.Selection[1]->Move(1, 0);
    Form.hide();
    Request("btnExport");
    EXPECT_EQ(User.Text("lblStatus"), "Kaynak eğri değişti. Seçimi yeniden okuyun.");
    EXPECT_THAT(Asked.TakeMessages(), ElementsAre()) << "a hidden window shows no box";
    EXPECT_THAT(document.ActivePage->LayerNames(), ElementsAre("Katman 1"));

    Corel.Quit();
    User.Click("chkStartCorel");
    Request("btnRead");
    EXPECT_TRUE(User.Text("lblStatus").startsWith("Çalışan CorelDRAW bağlantısı bulunamadı."));
    EXPECT_THAT(User.Items("lstParts"), ElementsAre());
}

TEST_F(NeonForm, APhotoNeedsCorelDrawOnlyForTheExport)
{
    const TTempFolder folder;
    Asked.Files = {folder.Path("tabela.png")};
    // The line is 300 pixels wide and spans the whole trace, so a width of 600 mm means 2 mm a
    // pixel. The ring lies below it.
    DrawNeonPhoto({400, 200}, {{{{{50, 30}, {350, 30}}}}, {RingPath({200, 120}, 50)}}).save(Asked.Files[0]);
    User.Click("btnPhoto");
    auto& photoForm = dynamic_cast<TfrmNeonPhoto&>(*Form.findChild<QDialog*>());
    const TWindowDriver tracer(photoForm);
    for (const char* control : {"btnOpen", "btnTrace", "chkBezier"})
        tracer.Click(control);
    tracer.Type("edtWidth", "600");
    tracer.Click("btnUse");
    // Taken now because the deferred delete sent below destroys the dialog, after which photoForm
    // must not be used.
    const std::size_t ringCurves = photoForm.Output().at(1).Curves.size();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form.findChild<QDialog*>());
    EXPECT_THAT(User.Items("lstParts"), ElementsAre("Görsel hattı 1", "Görsel hattı 2"));
    EXPECT_EQ(Lengths().at(0), "600");
    User.Choose("lstParts", 0);
    EXPECT_FALSE(User.IsEnabled("cboPartMode"));
    User.Click("btnSplit");
    ClickSelectedRoute(0.5);
    EXPECT_TRUE(System.Running.empty());

    const TCdrDocument& document = Corel.NewDocument();
    Asked.Answers = {true};
    Request("btnExport");
    const TCdrShapes& written = document.ActivePage->Layers.back()->Shapes;
    ASSERT_EQ(written.size(), 3u);
    EXPECT_NEAR(written[0]->Bounds().width(), 300, 2);
    // Both halves are united so that the check holds whichever comes first. The trace has its
    // lower left corner at (10, 10).
    EXPECT_NEAR(written[0]->Bounds().united(written[1]->Bounds()).left(), 10, 1e-6);
    EXPECT_NEAR(written[2]->Bounds().top(), 10, 0.2);
    EXPECT_EQ(written[2]->Curve.at(0).Segments.size(), ringCurves) << "the uncut ring keeps its own curves";
    EXPECT_EQ(written[2]->Curve[0].Segments[0].Type, 1);
    EXPECT_EQ(written[2]->OutlineColour, QColor(NeonGreen));
}
