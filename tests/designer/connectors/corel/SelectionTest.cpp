/*
 * Follows shapes from a CorelDRAW selection to nesting parts and back to an exported layer, all
 * against a simulated document. A read records the selected shapes, an import turns that record
 * into outlines in millimetres, and an export first compares the sources with the record, then
 * draws sheet frames and turned copies inside one command group. The tests pin the refusal text
 * for each kind of bad input. They also make single calls fail, to show that a broken export takes
 * its layer back and closes its command group.
 */
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/corel/uCorelSelection.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/uTesting.h"

#include <QRegularExpression>

namespace {

const QString Unsupported =
    "Bu sürüm kapalı eğri, dikdörtgen, elips, çokgen ve bunların gruplarını destekler. Metni önce eğrilere dönüştürün.";
const QString PropertiesChanged = "Okunan nesnelerin özellikleri değişti. Seçimi yeniden okuyun.";

/// A document in inches with one selected shape, an L of 60 × 40 mm with the id 1, and a connection to it.
struct TScene {
    TScene() { Connection.Connect(false); }

    // Reads afresh before it imports, so edits made to the scene since the last read take effect.
    std::vector<TNestPart> Import(const TGroupPlacementModes& modes = {})
    {
        Selection.ReadSelection();
        return Selection.ImportParts(0.1, {}, modes);
    }

    /// Every part on a sheet of its own, turned by 30° about (100, 100).
    TNestResult Nest()
    {
        TNestResult layout;
        for (const TNestPart& part : Import()) {
            const TPolygonRegion placed = TransformRegion(part.Geometry, 30, {100, 100});
            // The index is taken before the count grows: two parts get sheets 0 and 1 and leave a
            // sheet count of 2.
            layout.Placements.push_back({part.SourceIndex, layout.SheetCount++, 30, {100, 100}, placed, placed});
        }
        layout.TotalCount = layout.SheetCount;
        return layout;
    }

    /// Fails the call of that number, counted from 1, among the calls of the member or else of all members.
    void FailCall(int number, const std::string& only = {})
    {
        // The lambda keeps its own countdown, and calls of other members do not lower it. It
        // passes zero once, so exactly one call fails and the cleanup calls after it go through.
        System.BeforeCall = [number, only](const std::string& member) mutable {
            if ((only.empty() || member == only) && --number == 0)
                throw EAutomationError(rcServerException, "arıza");
        };
    }

    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TCdrDocument& Document = Corel.NewDocument();
    // The area is 60 × 10 for the foot plus 10 × 30 for the upright, 900 mm² in all. The lower
    // left corner at (10, 20) is the origin that an import reports.
    std::shared_ptr<TCdrShape> Shape =
        Document.Draw(CdrPolygon({{10, 20}, {70, 20}, {70, 30}, {20, 30}, {20, 60}, {10, 60}}), cstCurve, "Köşebent");
    std::unique_ptr<IApartment> Apartment = System.Platform().Automation.EnterApartment();
    TCorelConnection Connection{System.Platform()};
    TCorelSelection Selection{Connection};
};

struct CorelSelection : testing::Test, TScene {};

using TEdit = std::function<void(TScene&)>;

} // namespace

TEST_F(CorelSelection, AShapeBecomesAPartInMillimetresAtTheOrigin)
{
    Document.Draw(CdrCircle({-50, 0}, 25), cstEllipse);
    const TCorelSelectionInfo info = Selection.ReadSelection();
    EXPECT_EQ(info.PageName, "Sayfa 1");
    // The import works from what was read, so emptying the selection in the document must not
    // matter.
    Document.Selection.clear();

    const auto parts = Selection.ImportParts(0.05, {}, {});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].Name, "Köşebent");
    EXPECT_LT(PointDistance(parts[0].OriginMM, {10, 20}), 1e-6);
    EXPECT_EQ(RegionBounds(parts[0].Geometry).LowerLeft(), TPointD());
    EXPECT_NEAR(RegionArea(parts[0].Geometry), 900, 1e-3);
    EXPECT_TRUE(parts[0].LinearContours);
    EXPECT_EQ(parts[1].SourceShapeID, 2);
    // An outline that strays up to 0.05 mm from the circle changes the area by about 0.05 times
    // the circumference, here 7.85 mm² of 1963.5.
    EXPECT_NEAR(RegionArea(parts[1].Geometry), std::numbers::pi * 25 * 25, 0.05 * 2 * std::numbers::pi * 25);
    EXPECT_FALSE(parts[1].LinearContours);
    EXPECT_EQ(parts[1].ContourTolerance, 0.05);
}

TEST_F(CorelSelection, TheFillRuleDecidesWhetherAnInnerPathIsAHole)
{
    // The inner square is a hole under the default rule, 2500 − 400 = 2100. With the winding fill
    // it counts as filled and the whole 2500 remain.
    Shape->Curve = {CdrRectangle(0, 0, 50, 50)[0], CdrRectangle(10, 10, 20, 20)[0]};
    EXPECT_NEAR(RegionArea(Import()[0].Geometry), 2100, 1e-3);
    Shape->WindingFill = true;
    EXPECT_NEAR(RegionArea(Import()[0].Geometry), 2500, 1e-3);
}

TEST_F(CorelSelection, AGroupIsItsRectangleOrTheUnionOfItsMembers)
{
    // Overlaps the foot of the L between x 60 and 70, so the union is 900 + 300 − 100 = 1100. The
    // common rectangle runs from 10 to 90 and from 20 to 60, which gives 80 × 40.
    const auto overlapping = Document.Draw(CdrRectangle(60, 20, 30, 10));
    Document.Group({Shape, Document.Group({overlapping})});
    EXPECT_NEAR(RegionArea(Import()[0].Geometry), 80 * 40, 1e-3);
    EXPECT_NEAR(RegionArea(Import({gpmContour})[0].Geometry), 1100, 1e-2);
    // One mode is expected for each selected group, and the nested group does not count as one.
    EXPECT_EQ(ErrorOf([&] { Import({gpmBounds, gpmBounds}); }), "Grup yerleşim seçenekleri geçerli seçimle uyuşmuyor.");

    // Text has no usable outline, so the contour mode fails, while the rectangle around the group
    // still works. The ids run 1 and 2 for the shapes, 3 for the inner group and 4 for the outer
    // one.
    overlapping->Type = cstText;
    EXPECT_TRUE(Import({gpmBounds})[0].LinearContours);
    EXPECT_THROW(Import({gpmContour}), ECorelGroupContourError);
    EXPECT_EQ(ErrorOf([&] { Import({gpmContour}); }),
              "Grup 1 (ID 4) için gerçek kontur okunamadı. Bu grup için Dış çerçeve seçip yeniden deneyin. " +
                  Unsupported);
}

TEST_F(CorelSelection, GroupsThatCannotBeReadAreRefused)
{
    // Cuts off the advice to choose the bounds mode, so that only the underlying reason is
    // compared.
    const auto contourError = [&] { return ErrorOf([&] { Import({gpmContour}); }).section("deneyin. ", 1); };
    // Each round wraps the group of the round before. 32 levels are still read and the 33rd is
    // refused.
    for (int depth = 0; depth < 32; ++depth)
        Document.Group(Document.Selection);
    EXPECT_NO_THROW(Import({gpmContour}));
    const auto top = Document.Group(Document.Selection);
    EXPECT_EQ(contourError(), "Grup derinliği sınırı aşıldı.");
    // The effect sits on the second level, so the walk meets it before it gets as deep as the
    // limit.
    top->Members[0]->Effects = 1;
    EXPECT_EQ(contourError(), "Efektli grup için gerçek kontur okunamadı.");
    // A flat line has no height, so even the bounds mode finds no area. The id is 34 because 33
    // groups follow the first shape.
    Shape->Curve = CdrPolygon({{0, 0}, {50, 0}}, false);
    EXPECT_EQ(ErrorOf([&] { Import(); }), "Nesne 1 (ID 34): Grubun yerleşim alanı boş.");
}

TEST(CorelOutline, WhatCannotBeCutIsRefusedWithItsReason)
{
    const std::pair<TEdit, QString> cases[] = {
        {[](TScene& scene) { scene.Shape->Type = cstBitmap; }, Unsupported},
        {[](TScene& scene) {
             // Both faults at once show that the effect is reported ahead of the unsupported type.
             scene.Shape->Type = cstText;
             scene.Shape->Effects = 1;
         },
         "Efektli nesneler desteklenmiyor; çalışma kopyasını eğrilere dönüştürün."},
        {[](TScene& scene) { scene.Shape->HasDisplayCurve = false; }, "Nesnenin okunabilir eğrisi yok."},
        {[](TScene& scene) { scene.Shape->Curve.clear(); }, "Nesnenin konturu boş."},
        {[](TScene& scene) {
             scene.Shape->Curve.push_back(CdrPolygon({{0, 0}, {5, 5}}, false)[0]);
         },
         "Açık alt kontur var; CorelDRAW’da kapatın."},
        {[](TScene& scene) { scene.Shape->Curve[0].Segments[2].Type = 2; }, "Desteklenmeyen eğri segmenti."},
        // The bounds include something that the display curve lacks.
        {[](TScene& scene) {
             // The copy lies 0.1001 higher, so the bounds end at 60.1001 while the display curve
             // still ends at 60.
             scene.Shape->Members = {std::make_shared<TCdrShape>(*scene.Shape)};
             scene.Shape->Members[0]->Move(0, 0.1001);
         },
         "Eğri koordinatları nesne sınırlarıyla uyuşmuyor; nesneyi basit eğrilere dönüştürün."},
        {[](TScene& scene) {
             scene.Shape->Curve.push_back(CdrRectangle(40, 40, 5, 5)[0]);
             // The L has six segments, so the ninth end node belongs to the third segment of the
             // second path, reported as 2/3.
             scene.FailCall(9, "EndNode");
         },
         "Segment 2/3: arıza"},
    };
    for (const auto& [edit, reason] : cases) {
        // A new scene for each case, since an edit spoils the shape for good.
        TScene scene;
        edit(scene);
        EXPECT_EQ(ErrorOf([&] { scene.Import(); }), "Nesne 1 (ID 1): " + reason);
    }
}

TEST_F(CorelSelection, AFailedReadLeavesNothingRead)
{
    const auto read = [&] { return ErrorOf([&] { Selection.ReadSelection(); }); };
    Document.Draw(CdrRectangle(0, 0, 5, 5));
    ASSERT_EQ(read(), "");
    // The first width belongs to shape 1, so the read breaks off at shape 2. The record of the
    // successful read before it must go too.
    FailCall(2, "SizeWidth");
    EXPECT_EQ(read(), "Nesne 2 özellikleri: Shape.SizeWidth / Application.ConvertUnits: arıza");
    EXPECT_EQ(ErrorOf([&] { Selection.ImportParts(0.1, {}, {}); }), "Önce seçili nesneleri okuyun.");
    // The new page becomes the active one, while the selected shapes stay on the old page.
    Document.AddPage();
    EXPECT_EQ(read(), "Seçim yalnızca aktif sayfadaki nesnelerden oluşmalıdır.");
    Document.Selection.clear();
    EXPECT_EQ(read(), "Seçili nesne yok. CorelDRAW’da nesneleri seçip tekrar okuyun.");
    EXPECT_FALSE(Selection.HasSelection());
}

TEST_F(CorelSelection, AnExportIsOneUndoStepOfFramesAndTurnedCopies)
{
    Document.Draw(CdrRectangle(-80, -90, 5, 5));
    const QPainterPath source = Shape->Path();
    const TCorelExport written = Selection.ExportNest(Nest());

    EXPECT_EQ(written.CopiedCount, 2);
    EXPECT_TRUE(written.LayerName.contains(QRegularExpression(R"(^YERLESTIRME_\d{8}_\d{6}_\d{3}$)")));
    EXPECT_EQ(Document.ActivePage->LayerNames(), QStringList({"Katman 1", written.LayerName}));
    EXPECT_EQ(Document.UndoSteps, QStringList{"Corel Nesting - Yerleştirme sonucunu aktar"});
    EXPECT_EQ(Shape->Path(), source);

    // Frames are drawn first and copies after them, so indices 0 and 1 are sheets, 2 and 3 parts.
    const TCdrShapes& shapes = Document.ActivePage->Layers[1]->Shapes;
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0]->Bounds(), QRectF(125, -148.5, 1000, 2000));
    // The second sheet starts 20 mm after the first ends: 125 + 1000 + 20 = 1145.
    EXPECT_EQ(shapes[1]->Bounds(), QRectF(1145, -148.5, 1000, 2000));
    EXPECT_EQ(shapes[1]->Name, "LEVHA_2");
    EXPECT_FALSE(shapes[1]->Filled);
    // The placement point (100, 100) counts from the corner of the sheet: 125 + 100 = 225 and
    // −148.5 + 100 = −48.5.
    EXPECT_EQ(shapes[2]->Curve[0].Start, QPointF(225, -48.5));
    // The first edge is 60 long and turned by 30°, so it runs 60 · cos 30° = 30√3 across and 60 ·
    // sin 30° = 30 up.
    EXPECT_EQ(shapes[2]->Curve[0].Segments[0].End, QPointF(225 + 30 * std::sqrt(3), -48.5 + 30));
    EXPECT_EQ(shapes[3]->Curve[0].Start, QPointF(1245, -48.5));
    EXPECT_EQ(Document.Selection, TCdrShapes({shapes[2], shapes[3]}));
}

TEST(CorelExport, ASourceThatChangedSinceTheNestIsRefused)
{
    const std::pair<TEdit, QString> cases[] = {
        {[](TScene& scene) { scene.Shape->Move(0.001, 0); }, PropertiesChanged},
        {[](TScene& scene) { scene.Shape->Name = "köşebent"; }, PropertiesChanged},
        {[](TScene& scene) {
             scene.Document.Delete(scene.Shape);
             scene.Document.ActivePage->AddLayer("Kesim")->Shapes = {scene.Shape};
         },
         PropertiesChanged},
        {[](TScene& scene) { scene.Document.Delete(scene.Shape); },
         "Kaynak nesne silinmiş (ID 1). Seçimi yeniden okuyun."},
        {[](TScene& scene) { scene.Corel.NewDocument(); }, "Aktif belge değişti. Seçili nesneleri yeniden okuyun."},
        {[](TScene& scene) { scene.Document.AddPage(); }, "Aktif sayfa değişti. Seçili nesneleri yeniden okuyun."},
        {[](TScene& scene) {
             // Moves only the inner corner at (20, 30). The bounds stay as they were, so only a
             // comparison of the curve itself can notice it.
             scene.Shape->Curve[0].Segments[2].End += {0.001, 0};
         },
         "Kaynak eğri değişti; nesting işlemini yeniden çalıştırın."},
        {[](TScene& scene) { scene.Shape->Curve = CdrRectangle(10, 20, 60, 40); },
         "Kaynak kontur değişti; nesting işlemini yeniden çalıştırın."},
        {[](TScene& scene) { scene.Shape->Curve.push_back(CdrRectangle(12, 22, 5, 5)[0]); },
         "Kaynak geometri değişti; nesting işlemini yeniden çalıştırın."},
    };
    for (const auto& [edit, refusal] : cases) {
        TScene scene;
        const TNestResult layout = scene.Nest();
        edit(scene);
        EXPECT_EQ(ErrorOf([&] { scene.Selection.ExportNest(layout); }), refusal);
        // A refused export must not adopt the changed source as its new reference, or the second
        // attempt would succeed.
        EXPECT_EQ(ErrorOf([&] { scene.Selection.ExportNest(layout); }), refusal) << "at the second attempt";
        // The sources are checked before the command group opens, so a refusal adds no undo step.
        EXPECT_TRUE(scene.Document.UndoSteps.isEmpty());
    }
}

TEST_F(CorelSelection, AnIllegalLayoutIsNotExported)
{
    TNestResult layout = Nest();
    // The turned L starts at x = 100 and reaches about 152, beyond a sheet of 120.
    layout.Settings.SheetWidth = 120;
    EXPECT_EQ(ErrorOf([&] { Selection.ExportNest(layout); }), "Parça levha sınırını aşıyor.");
}

TEST(CorelExport, AFailureOfAnyCallLeavesNoLayerAndNoOpenCommandGroup)
{
    int failuresInsideTheGroup = 0;
    // Fails the first call of the export, then the second and so on, until the number exceeds the
    // calls made and the export succeeds.
    for (int call = 1;; ++call) {
        TScene scene;
        scene.Document.Draw(CdrRectangle(0, 0, 5, 5));
        const TNestResult layout = scene.Nest();
        // Set after the nest, so the count starts with the calls of the export.
        scene.FailCall(call);
        const QString error = ErrorOf([&] { scene.Selection.ExportNest(layout); });
        ASSERT_EQ(scene.Document.OpenCommandGroups, 0) << call;
        if (error.isEmpty())
            break;
        ASSERT_EQ(scene.Document.ActivePage->LayerNames(), QStringList{"Katman 1"}) << call;
        ASSERT_LE(scene.Document.UndoSteps.size(), 1) << call;
        // Adds 1 when the failure came after the command group had opened and 0 when it came
        // earlier.
        failuresInsideTheGroup += scene.Document.UndoSteps.size();
    }
    // Without a lower bound the test would also pass if the loop ended before it reached the
    // drawing calls.
    EXPECT_GE(failuresInsideTheGroup, 30);
}

TEST_F(CorelSelection, APositionThatIsNotAppliedTakesTheLayerBackOrSaysThatItCouldNot)
{
    Document.Unit = CorelMillimetre;
    const TNestResult layout = Nest();
    bool canDelete = true;
    std::string previous;
    System.BeforeCall = [&](const std::string& member) {
        // The hook runs before a call, so the shift has to wait for the call after SetPositionEx.
        // Earlier, the new position would overwrite it.
        if (std::exchange(previous, member) == "SetPositionEx")
            Document.ActivePage->Layers.back()->Shapes.back()->Move(0, 0.0002);
        if (member == "Delete" && !canDelete)
            throw EAutomationError(rcServerException, "kilitli");
    };
    const QString message = Regional("CorelDRAW konumu uygulamadı (hedef 205,000000, -48,500000; okunan 205,000000, "
                                     "-48,499800); aktarım geri alınıyor.");
    EXPECT_EQ(ErrorOf([&] { Selection.ExportNest(layout); }), message);
    EXPECT_EQ(Document.ActivePage->Layers.size(), 1u);
    canDelete = false;
    // The first error stays in front and the failed cleanup is added to it, so neither hides the
    // other.
    EXPECT_EQ(ErrorOf([&] { Selection.ExportNest(layout); }), message + "; sonuç katmanı temizlenemedi: kilitli");
    EXPECT_EQ(Document.OpenCommandGroups, 0);
}
