/*
 * Runs the Tavrixing window against a simulated CorelDRAW, from connecting and reading the
 * selection through nesting to exporting copies onto a new layer. The steps depend on one another:
 * reading needs a connection, nesting needs a read selection, and exporting needs a layout made
 * with the current settings. Run presses a button and waits until the window is no longer busy.
 * The layout held by the preview is the reference that exported shapes are measured against. The
 * last test uses the native platform instead.
 */
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/windows/uSheetRowPreview.h"
#include "designer/connectors/windows/uTavrixingForm.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/uWindowDriver.h"

#include <QPainterPathStroker>
#include <QTest>

namespace {

/// An L of 150 × 60 mm: it has no symmetry that could hide a wrong turn.
TCdrCurve Bracket(double left, double bottom)
{
    const QPolygonF corners({{0, 0}, {150, 0}, {150, 20}, {30, 20}, {30, 60}, {0, 60}});
    return CdrPolygon(corners.translated(left, bottom));
}

struct CorelWindow : testing::Test {
    CorelWindow()
    {
        Window.show();
        // The longest time that the form accepts, so that a slow machine does not cut a nest
        // short.
        Ui.Type("FSeconds", "3600");
    }

    /// Presses the button and returns the status after the reply.
    QString Run(const char* button)
    {
        Ui.Click(button);
        WaitUntil([&] { return !Window.Busy(); });
        return Ui.Text("FStatus");
    }

    // Returns nothing because the ASSERT macros need a void function. The objects must be drawn
    // before this is called.
    void ConnectAndRead()
    {
        ASSERT_EQ(Run("btnConnect"), "CorelDRAW bağlantısı kuruldu.");
        ASSERT_TRUE(Run("btnRead").endsWith(" nesne okundu."));
    }

    void SetSheet(const QString& width, const QString& height)
    {
        Ui.Type("FWidth", width);
        Ui.Type("FHeight", height);
    }

    const TNestResult& Layout() const { return Ui.Find<TSheetRowPreview>("FPaint").Result(); }

    /// Exports, and compares every copy, seen from its sheet's frame, with what the engine placed.
    void ExportAndCompare(const QString& nestedAsRectangle = "-")
    {
        const QString status = Run("btnCopy");
        ASSERT_EQ(Document.ActivePage->Layers.size(), 2u) << status.toStdString();
        const TCdrLayer& layer = *Document.ActivePage->Layers[1];
        // The new layer holds the sheet rectangles first and then one copy per placement, in the
        // same order. The lookups by position below rely on this.
        ASSERT_EQ(layer.Shapes.size(), Layout().SheetCount + Layout().Placements.size());
        auto copy = layer.Shapes.begin() + Layout().SheetCount;
        for (const TNestPlacement& placement : Layout().Placements) {
            const TCdrShape& shape = **copy++;
            // Qt calls the corner with the smallest coordinates top left; with Y pointing up it is
            // the sheet's lower left, where placements are measured from.
            const QPointF corner = layer.Shapes[placement.SheetIndex]->Bounds().topLeft();
            QPainterPath outline = shape.Path();
            if (shape.Name == nestedAsRectangle) {
                // The engine placed this group as its bounding rectangle, so the true outline need
                // not pass through the placed corners.
                outline.clear();
                outline.addRect(shape.Bounds());
            }
            // In hundredths of a millimetre, because Qt tests curves no finer than half a unit.
            QPainterPathStroker pen;
            // Two units on each side of the outline allow a deviation of 0.02 mm.
            pen.setWidth(4);
            const QPainterPath band = pen.createStroke(outline.translated(-corner) * QTransform::fromScale(100, 100));
            for (const TPolygonContour& contour : placement.Geometry.Contours) {
                for (const TPointD& point : contour.Polygon.Points)
                    ASSERT_TRUE(band.contains(QPointF(point.X, point.Y) * 100)) << "part " << placement.PartIndex;
            }
        }
    }

    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TCdrDocument& Document = Corel.NewDocument();
    TfrmTavrixing Window{System.Platform()};
    TWindowDriver Ui{Window};
};

} // namespace

TEST_F(CorelWindow, TurnedPartsAndGroupsLandWhereTheEnginePlacedThem)
{
    Document.Draw(Bracket(-90.5, 40), cstCurve, "Köşebent");
    Document.Draw({CdrCircle({300, 0}, 40)[0], CdrCircle({310, 5}, 20)[0]}, cstCurve, "Halka");
    Document.Group({Document.Draw(Bracket(0, 200)), Document.Draw(CdrCircle({30, 255}, 15))}, "Kontur");
    Document.Group({Document.Draw(Bracket(0, 400)), Document.Draw(CdrCircle({99, 450}, 5), cstText)}, "Çerçeve");
    ConnectAndRead();
    EXPECT_EQ(Ui.Text("FDocument"), "Tabela.cdr / Sayfa 1 / 4 nesne");
    EXPECT_EQ(Ui.Items("FShapes")[0], Regional("1|Köşebent|Eğri||Katman 1|-90,5|40|150|60|0"));
    EXPECT_FALSE(Ui.IsEnabled("FQuantity"));
    Ui.Choose("FShapes", 1);
    EXPECT_FALSE(Ui.IsEnabled("FGroupMode"));
    Ui.Choose("FShapes", 2);
    Ui.Choose("FGroupMode", gpmContour);
    // The group's ID is 5 because its members took 3 and 4. Its height is 70: the circle around
    // 255 with radius 15 reaches 270, and the bracket starts at 200.
    EXPECT_EQ(Ui.Items("FShapes")[2], "5|Kontur|Grup|Gerçek kontur|Katman 1|0|200|150|70|0");
    Ui.Choose("FShapes", 3);
    // Each group keeps its own mode: the contour chosen for the other one does not carry over.
    EXPECT_EQ(Ui.Text("FGroupMode"), "Dış çerçeve");

    SetSheet("110", "200"); // The brackets fit only upright.
    EXPECT_THAT(Run("btnNest").toStdString(), testing::StartsWith("4 / 4 parça "));
    EXPECT_GT(Layout().SheetCount, 1);
    ExportAndCompare("Çerçeve");
}

TEST_F(CorelWindow, AProductionQuantityBecomesThatManyCopies)
{
    Document.Unit = 4;
    Document.Draw(Bracket(500, -300));
    ConnectAndRead();
    // The preset border of 9 leaves 167.5 - 18 = 149.5, too little for the length of 150. Turned
    // by 45 degrees the bracket spans only (150 + 60) / √2 = 148.5 by (150 + 20) / √2 = 120.2.
    SetSheet("167,5", "167,5"); // The bracket fits only on the diagonal.
    Ui.Type("FRotation", "45");
    Ui.Type("FQuantity", "30");
    Run("btnNest");
    EXPECT_EQ(Ui.Text("FProductionSummary"),
              QString("30 / 30 adet yerleşti · %1 levha · 0 adet yerleşmedi").arg(Layout().SheetCount));
    EXPECT_TRUE(Ui.Find("FProductionSummary").isVisible());
    ExportAndCompare();
    EXPECT_EQ(
        Ui.Text("FStatus"),
        QString("30 vektör kopyası %1 levhayla %2 katmanına aktarıldı. Levhalar sayfanın sağındadır ve tek Geri Al "
                "işlemiyle kaldırılabilir.")
            .arg(Layout().SheetCount)
            .arg(Document.ActivePage->Layers.back()->Name));
}

TEST_F(CorelWindow, TypedSettingsReachTheEngineAndAnyChangeDropsTheLayout)
{
    Document.Draw(Bracket(0, 0));
    ConnectAndRead();
    SetSheet("512,5", " 612.5 ");
    Ui.Type("FGap", "5");
    Ui.Type("FKnife", "1");
    Ui.Type("FSearch", "20");
    Ui.Click("FHoles");
    Run("btnNest");
    // The clearance 6 is the gap 5 plus the knife 1; the border 9 and the step 90 are untouched
    // presets.
    EXPECT_EQ(Layout().Settings, TNestSettings({512.5, 612.5, 6, 9, 90, 20, 3600, 0.1, false}));
    EXPECT_TRUE(Ui.IsEnabled("btnCopy"));

    const std::tuple<const char*, QString, QString> refused[] = {
        {"FWidth", "bin", "Levha eni (mm): geçerli bir sayı girin."},
        {"FGap", "nan", "İlave parça aralığı (mm): geçerli bir sayı girin."},
        {"FKnife", "-1", "Bıçak genişliği ve ilave parça aralığı negatif olamaz."},
        {"FSeconds", "0", "Süre 1..3600 saniye olmalıdır."},
        {"FQuantity", "0", "Üretim adedi pozitif bir tam sayı olmalıdır."},
        {"FQuantity", "", "Üretim adedi pozitif bir tam sayı olmalıdır."},
        {"FQuantity", "4294967297", "Üretim adedi pozitif bir tam sayı olmalıdır."},
    };
    // 4294967297 is 2^32 + 1 and would become a valid 1 if it were cut to 32 bits. Each text is
    // put back afterwards, so that one fault is tested at a time.
    for (const auto& [edit, text, message] : refused) {
        const QString before = Ui.Text(edit);
        Ui.Type(edit, text);
        EXPECT_FALSE(Ui.IsEnabled("btnCopy"));
        EXPECT_EQ(Run("btnNest"), "Hata: " + message);
        Ui.Type(edit, before);
    }
}

TEST_F(CorelWindow, AGroupWhoseOutlineCannotBeReadStaysListedForItsRectangle)
{
    Document.Group({Document.Draw(Bracket(0, 0), cstText)});
    ConnectAndRead();
    Ui.Choose("FGroupMode", gpmContour);
    EXPECT_TRUE(Run("btnNest").startsWith("Hata: Grup 1 (ID 2) için gerçek kontur okunamadı."));
    Ui.Choose("FGroupMode", gpmBounds);
    EXPECT_TRUE(Run("btnNest").startsWith("1 / 1 parça 1 levhaya yerleşti. Yerleşmeyen: 0."));

    // The object moves after it was read, so the layout no longer belongs to what is on the page.
    // The export is refused, and the list is emptied to force a new reading.
    Document.Selection[0]->Move(1, 0);
    EXPECT_EQ(Run("btnCopy"), "Hata: Okunan nesnelerin özellikleri değişti. Seçimi yeniden okuyun.");
    EXPECT_TRUE(Ui.Items("FShapes").isEmpty());
    EXPECT_FALSE(Ui.Find("FGroupMode").isVisible() || Ui.IsEnabled("btnNest") || Ui.IsEnabled("btnCopy"));
    EXPECT_TRUE(Ui.IsEnabled("btnRead"));
}

TEST_F(CorelWindow, ItStaysOpenUntilACancelledNestHasEnded)
{
    Document.Draw(Bracket(0, 0));
    ConnectAndRead();
    std::atomic<bool> released = false;
    // Holds the worker before its next call to the platform. It is set after the reading, which
    // would otherwise hang as well; once released is true, later calls pass straight through.
    System.BeforeCall = [&](const std::string&) { released.wait(false); };
    Ui.Click("btnNest");
    WaitUntil([&] { return Ui.Text("FStatus").startsWith("Geometri okunuyor | Geçen: 0"); });
    EXPECT_TRUE(Ui.Find("FProgress").isVisible());
    EXPECT_FALSE(Ui.IsEnabled("btnConnect") || Ui.IsEnabled("FWidth"));
    EXPECT_FALSE(Window.close());
    EXPECT_EQ(Ui.Text("FStatus"), "İşlem sürüyor. İptal düğmesini kullanıp işlemin bitmesini bekleyin.");

    Ui.Click("btnCancel");
    // The cancel is pressed before the worker may go on, so that it is already pending when the
    // held call continues. The notification wakes the waiting thread, which a changed value alone
    // need not do.
    released = true;
    released.notify_one();
    WaitUntil([&] { return !Window.Busy(); });
    EXPECT_EQ(Ui.Text("FStatus"), "Hata: Geometri okuma iptal edildi.");
    EXPECT_EQ(Ui.Text("FDocument"), "Henüz seçim okunmadı.");
    EXPECT_TRUE(Window.close());
}

TEST_F(CorelWindow, CorelIsStartedOnlyWithPermission)
{
    Corel.Quit();
    Ui.Find("btnConnect").setFocus();
    EXPECT_TRUE(Run("btnConnect").startsWith("Hata: Çalışan CorelDRAW bağlantısı bulunamadı."));
    // A failed attempt must leave the focus on the button, ready for another try.
    EXPECT_EQ(Window.focusWidget(), &Ui.Find("btnConnect"));
    EXPECT_FALSE(Ui.IsEnabled("btnRead"));
    Ui.Click("FAllowStart");
    Run("btnConnect");
    EXPECT_TRUE(Ui.Text("FLog").contains("  Sürüm: Version 24.0\n"));
    EXPECT_TRUE(Ui.IsEnabled("btnRead"));
}

// Holds only on a machine that has no CorelDRAW registered.
TEST(CorelWindowOnThisSystem, SaysThatNoCorelIsRegistered)
{
    TfrmTavrixing window(NativePlatform());
    const TWindowDriver ui(window);
    ui.Click("btnConnect");
    WaitUntil([&] { return !window.Busy(); });
    EXPECT_EQ(ui.Text("FStatus"), "Hata: CorelDRAW X7 veya daha yeni bir sürüm için COM kaydı bulunamadı.");
}
