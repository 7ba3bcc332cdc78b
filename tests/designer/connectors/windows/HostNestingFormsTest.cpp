/*
 * Takes the AutoCAD and Illustrator windows through connecting, reading, nesting and exporting
 * against simulated programs. THostWindow owns a form and drives its controls; ExpectPlaced then
 * compares the exported points with the layout that the form shows, after the host's own units are
 * converted to mm. Further tests cover a missing installation, the choice between versions and
 * closing the window during a job.
 */
#include "designer/connectors/windows/uAutoCadNestingForm.h"
#include "designer/connectors/windows/uIllustratorNestingForm.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/autocad/uSimulatedAutoCad.h"
#include "tests/support/illustrator/uSimulatedIllustrator.h"
#include "tests/support/uWindowDriver.h"

#include <QJsonArray>
#include <QSemaphore>

namespace {

template <class TForm>
struct THostWindow : TWindowDriver {
    // The base class takes its reference to the form before the pointer is moved into Form. Moving
    // the pointer leaves the form itself where it is, so the reference stays valid.
    explicit THostWindow(std::unique_ptr<TForm> form) : TWindowDriver(*form), Form(std::move(form)) { Form->show(); }

    /// Clicks the button and returns the status line once the reply is in.
    QString Perform(const char* button)
    {
        Click(button);
        WaitUntil([&] { return !Form->Busy(); });
        return Text("FStatus");
    }

    /// Nests on sheets of 150 × 300 mm, which a part longer than 132 mm fits only upright, and exports the layout.
    TNestResult NestAndExport()
    {
        Type("FWidth", "150");
        Type("FHeight", "300");
        EXPECT_EQ(Perform("FNest"), "Yerleşim hazır.");
        EXPECT_THAT(Perform("FExport").toStdString(), testing::StartsWith("Aktarıldı · NESTING_RESULT_"));
        // With at least two sheets, the comparison of the copies also covers the offset from one
        // sheet to the next.
        EXPECT_GE(Form->ShownLayout().SheetCount, 2);
        return Form->ShownLayout();
    }

    std::unique_ptr<TForm> Form;
};

/// Every point of the copy, in document mm, is a vertex of the placed part on its sheet.
void ExpectPlaced(const TPathD& copy, const TNestPlacement& placement, TPointD firstSheet)
{
    // Sheets are 150 mm wide with a gap of 20, so the sheet with index 2 starts 340 mm to the
    // right of the first.
    const TPointD sheet = firstSheet + PointD(placement.SheetIndex * (150 + 20), 0);
    EXPECT_GE(copy.size(), 3u);
    for (const TPointD point : copy) {
        // Looks for the closest vertex in any contour, so neither the starting point nor the
        // direction of the copied path matters. The check runs one way: a vertex that has no point
        // in the copy is not noticed.
        double nearest = INFINITY;
        for (const TPolygonContour& contour : placement.Geometry.Contours) {
            for (const TPointD vertex : contour.Polygon.Points)
                nearest = std::min(nearest, PointDistance(point, sheet + vertex));
        }
        EXPECT_LT(nearest, 1e-5) << "part " << placement.PartIndex;
    }
}

/// The anchors of all paths in an item of the simulated Illustrator, in mm.
TPathD AnchorsOf(const QJsonValue& item)
{
    TPathD anchors;
    // The first element of a point is its anchor, in units of 1/72 inch: 72 becomes 25.4 mm. A
    // missing "points" or "items" reads as an empty array, so paths and groups need no
    // distinction.
    for (const QJsonValue point : item["points"].toArray())
        anchors.push_back(PointD(point[0][0].toDouble(), point[0][1].toDouble()) * (25.4 / 72));
    for (const QJsonValue member : item["items"].toArray())
        std::ranges::copy(AnchorsOf(member), std::back_inserter(anchors));
    return anchors;
}

struct HostNestingForms : testing::Test {
    template <class TForm>
    THostWindow<TForm> Open()
    {
        return THostWindow(std::make_unique<TForm>(System.Platform()));
    }

    TPresetDialogs Dialogs;
    TSimulatedPlatform System;
};

} // namespace

TEST_F(HostNestingForms, AutoCadCopiesLieWhereTheEnginePlacedThemInADrawingInInches)
{
    TSimulatedAutoCad autoCad(System);
    TSimulatedDrawing& drawing = autoCad.Open();
    // Unit 1 stands for inches, so the coordinates below have to be multiplied by 25.4 on reading
    // and divided by it on export.
    drawing.Units = 1;
    drawing.ExtMax = {50, 20, 0};
    // The first two parts are 10 inches long, or 254 mm, and 4 inches high, about 102 mm. They fit
    // the sheet only upright, and two of them do not fit side by side in 150 mm. The bulge of 0.2
    // turns one side of the second into an arc.
    drawing.AddSelected({TSimulatedEntity::Polyline({{1, 2}, {11, 2}, {11, 6}, {2, 5}}),
                         TSimulatedEntity::Polyline({{20, -3}, {30, -3}, {30, 1}, {20, 0}}, {0, 0.2}),
                         TSimulatedEntity::Polyline({{-5, 0}, {-4, 0}, {-5, 2}})});

    auto window = Open<TfrmAutoCadNesting>();
    EXPECT_EQ(window.Perform("FConnect"), "AutoCAD · Tabela.dwg bağlı.");
    EXPECT_EQ(window.Perform("FRead"), "Tabela.dwg · 3 parça okundu.");
    EXPECT_EQ(window.Items("FList"), (QStringList{"1. A00", "2. A01", "3. A02"}));
    const TNestResult layout = window.NestAndExport();
    EXPECT_FALSE(layout.Settings.AllowInsideHoles);

    // After the three sources come four entities for each sheet and then one copy for each
    // placement, in the order of the layout. Two sheets would give 3 + 8 + 3 = 14.
    ASSERT_EQ(drawing.Entities.size(), 3 + 4 * layout.SheetCount + layout.Placements.size());
    auto copy = std::next(drawing.Entities.begin(), 3 + 4 * layout.SheetCount);
    for (const TNestPlacement& placement : layout.Placements) {
        TPathD points;
        for (const auto point : copy++->second.Points)
            points.push_back(PointD(point.real(), point.imag()) * 25.4);
        // The first sheet starts 20 mm to the right of the drawing's extent: 50 × 25.4 + 20 = 1290
        // mm.
        ExpectPlaced(points, placement, {50 * 25.4 + 20, 2 * 25.4});
    }
}

TEST_F(HostNestingForms, IllustratorCopiesLieWhereTheEnginePlacedThem)
{
    TSimulatedIllustrator illustrator(System);
    illustrator.Start();
    // The three selected items cover a frame with a hole, a plain path and a group of two separate
    // triangles, which must stay one part. The long sides of 700 points are about 247 mm, so those
    // parts fit only upright. Just the frame has a name; the others are numbered by their place in
    // the selection.
    illustrator.Run(R"(
        var doc = sim.open('Tabela.ai', [72, 720, 576, -100]), layer = doc.activeLayer;
        var frame = sim.item(layer, 'CompoundPathItem', {name: 'Çerçeve'}), group = sim.item(layer, 'GroupItem');
        sim.rectangle(frame, 100, -50, 700, 300, {evenodd: true});
        sim.rectangle(frame, 150, 0, 200, 100, {evenodd: true});
        sim.path(group, [[0, 400], [50, 400], [0, 480]]);
        sim.path(group, [[70, 400], [100, 410], [90, 440]]);
        doc.selection = [frame, sim.path(layer, [[900, 10], [1600, 10], [1600, 310], [950, 260]]), group];)");

    auto window = Open<TfrmIllustratorNesting>();
    EXPECT_EQ(window.Perform("FConnect"), "Illustrator 28.1.0 · 141R bağlı.");
    EXPECT_EQ(window.Perform("FRead"), "Tabela.ai · 3 parça okundu.");
    EXPECT_EQ(window.Items("FList"), (QStringList{"1. Çerçeve", "2. Parca 2", "3. Parca 3"}));
    const TNestResult layout = window.NestAndExport();
    EXPECT_TRUE(layout.Settings.AllowInsideHoles);

    const QJsonArray items = illustrator.Query("doc.layers[0].items").toArray();
    // Here a sheet is a single item, and each placement adds one more, even for a group or a
    // compound path.
    ASSERT_EQ(items.size(), layout.SheetCount + std::ssize(layout.Placements));
    qsizetype copy = layout.SheetCount;
    for (const TNestPlacement& placement : layout.Placements)
        ExpectPlaced(AnchorsOf(items[copy++]), placement, {8 * 25.4 + 20, 10 * 25.4 - 300});
}

TEST_F(HostNestingForms, WithNothingInstalledOnlyTryingAgainIsPossible)
{
    auto autoCad = Open<TfrmAutoCadNesting>();
    // The AutoCAD window finds out that nothing is installed when it tries to connect, and shows
    // the same text in a dialog. The Illustrator window already knows on opening and offers only a
    // new scan.
    const QString status = autoCad.Perform("FConnect");
    EXPECT_TRUE(status.startsWith("Tam AutoCAD masaüstü oturumu bulunamadı."));
    EXPECT_EQ(Dialogs.TakeMessages(), QStringList{status});
    EXPECT_TRUE(autoCad.IsEnabled("FConnect"));
    EXPECT_FALSE(autoCad.IsEnabled("FRead"));

    const auto illustrator = Open<TfrmIllustratorNesting>();
    EXPECT_EQ(illustrator.Text("FStatus"), "Kayıtlı Illustrator COM kurulumu bulunamadı.");
    EXPECT_EQ(illustrator.Items("FVersions"), QStringList{});
    EXPECT_TRUE(illustrator.IsEnabled("FScan"));
    EXPECT_FALSE(illustrator.IsEnabled("FConnect"));
}

TEST_F(HostNestingForms, TheChosenIllustratorIsStartedOnlyWhenAllowed)
{
    TSimulatedIllustrator older(System, 25);
    auto window = Open<TfrmIllustratorNesting>();
    // Registered after the window was opened, so it appears in the list only once FScan has looked
    // again.
    TSimulatedIllustrator newer(System, 28);
    newer.Start();
    window.Click("FScan");
    EXPECT_EQ(window.Text("FStatus"), "2 Illustrator kaydı bulundu.");
    EXPECT_EQ(window.Items("FVersions"),
              (QStringList{"Otomatik (açık oturuma öncelik ver)", "Illustrator 28  (Illustrator.Application.28)",
                           "Illustrator 25  (Illustrator.Application.25)"}));
    // The automatic entry is still selected and takes version 28, the only one that is running.
    EXPECT_EQ(window.Perform("FConnect"), "Illustrator 28.1.0 · 141R bağlı.");

    // Entry 2 is version 25, which is registered but not running. The failed attempt also gives up
    // the connection to version 28, so reading is disabled until FLaunch allows a start.
    window.Choose("FVersions", 2);
    EXPECT_TRUE(window.Perform("FConnect").startsWith("Illustrator.Application.25 için açık bir COM oturumu"));
    EXPECT_FALSE(window.IsEnabled("FRead"));
    window.Click("FLaunch");
    EXPECT_EQ(window.Perform("FConnect"), "Illustrator 25.1.0 · 141R bağlı.");
}

TEST_F(HostNestingForms, ClosingWaitsForAConnectAndCancelsARead)
{
    TSimulatedAutoCad autoCad(System);
    autoCad.Open().AddSelected({TSimulatedEntity::Circle(0, 0, 5)});
    QSemaphore gate;
    // Holds the job at this call until the test releases it, so the window is certainly still busy
    // when it is asked to close. Each round releases the gate once.
    System.BeforeCall = [&](const std::string& member) {
        if (member == "GetAcadState")
            gate.acquire();
    };
    auto window = Open<TfrmAutoCadNesting>();
    // A connect cannot be cancelled, so closing only waits and the connection is still made. A
    // read is cancelled and ends with that message.
    for (const auto& [button, waiting, reply] :
         {std::tuple("FConnect", "İşlemin bitmesi bekleniyor…", "AutoCAD · Tabela.dwg bağlı."),
          {"FRead", "İptal bekleniyor…", "İşlem iptal edildi."}}) {
        window.Click(button);
        EXPECT_FALSE(window.Form->close());
        EXPECT_EQ(window.Text("FStatus"), waiting);
        gate.release();
        WaitUntil([&] { return !window.Form->Busy(); });
        EXPECT_EQ(window.Text("FStatus"), reply);
    }
    // The refused attempts are not remembered: the window stays open after each job and closes
    // when asked again.
    EXPECT_TRUE(window.Form->close());
}
