#include "designer/connectors/autocad/uAutoCadDocument.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/autocad/uSimulatedAutoCad.h"
#include "tests/support/uHandLayout.h"
#include "tests/support/uTesting.h"

namespace {

using TEntity = TSimulatedEntity;

constexpr double Tolerance = 0.1;

TEntity Changed(TEntity entity, void (*change)(TEntity&))
{
    change(entity);
    return entity;
}

struct AutoCadDocument : testing::Test {
    AutoCadDocument() { Document.Connect(); }

    /// Reads a selection of the entities alone.
    std::vector<TNestPart> Read(const std::vector<TEntity>& entities)
    {
        Drawing.Entities.clear();
        Drawing.Selection.clear();
        Drawing.AddSelected(entities);
        return Document.ReadSelection(Tolerance, {}).Parts;
    }

    /// A triangle turned on the second sheet, and a circle on the first.
    TNestResult ReadAndLayOut()
    {
        const auto parts = Read({TEntity::Polyline({{10, 30}, {110, 30}, {10, 80}}), TEntity::Circle(200, 0, 25)});
        return HandLayout(parts, {{1, 0, 0, {40, 50}}, {0, 1, 90, {300, 100}}});
    }

    QString ExportError(const TNestResult& layout)
    {
        return ErrorOf([&] { Document.ExportNest(layout); });
    }

    TSimulatedPlatform System;
    TSimulatedAutoCad AutoCad{System};
    TSimulatedDrawing& Drawing = AutoCad.Open();
    std::unique_ptr<IApartment> Apartment = System.Platform().Automation.EnterApartment();
    TAutoCadDocument Document{System.Platform().Automation};
};

} // namespace

TEST_F(AutoCadDocument, AFailedConnectSaysWhyAndLeavesNoConnection)
{
    const TNestResult layout = ReadAndLayOut();
    const auto connectError = [&] { return ErrorOf([&] { Document.Connect(); }); };
    const TSimulatedAutoCad withoutDrawing(System);
    EXPECT_EQ(connectError(), "AutoCAD’de açık çizim yok.");
    EXPECT_EQ(ErrorOf([&] { Read({}); }), "Önce çalışan tam AutoCAD uygulamasına bağlanın.");
    EXPECT_EQ(ExportError(layout), "Önce AutoCAD seçimini okuyun.");

    System.Running.clear();
    EXPECT_EQ(connectError(), "Tam AutoCAD masaüstü oturumu bulunamadı. Bağlanmadan önce AutoCAD’i açın. DWG TrueView "
                              "bir görüntüleyicidir ve bu bağlantıyı desteklemez. COM kodu: 800401E3.");
}

TEST_F(AutoCadDocument, ReadsCirclesAndBulgesInMillimetresAndFlattensThemAgain)
{
    Drawing.Units = 5;
    const auto parts = Read(
        {TEntity::Rectangle(1, 2, 3, 4), TEntity::Circle(20, 0, 5), TEntity::Polyline({{40, 0}, {50, 0}}, {1, 0})});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].OriginMM, PointD(10, 20));
    EXPECT_EQ(RegionBounds(parts[0].Geometry), (TBoundsD{0, 0, 30, 40, true}));
    EXPECT_TRUE(parts[0].LinearContours);
    EXPECT_FALSE(parts[1].LinearContours || parts[2].LinearContours);
    EXPECT_EQ(parts[2].Name, "A02");
    EXPECT_NEAR(parts[2].OriginMM.Y, -50, Tolerance);

    Drawing.Entities.clear();
    const auto finer = Document.PartsForNesting(0.005, {});
    EXPECT_EQ(finer[1].ContourTolerance, 0.005);
    EXPECT_NEAR(RegionArea(finer[1].Geometry), std::numbers::pi * 50 * 50, 2);
    EXPECT_GT(RegionArea(finer[1].Geometry), RegionArea(parts[1].Geometry) + 10);
}

TEST_F(AutoCadDocument, RefusesWhatIsNoFlatClosedOutline)
{
    const TEntity box = TEntity::Rectangle(0, 0, 10, 10);
    const TEntity circle = TEntity::Circle(0, 0, 5);
    const char* notFlat = "Nesne WCS XY düzleminde ve kalınlıksız olmalıdır.";
    const char* notClosed = "Hafif polyline kapalı ve Z=0 düzleminde olmalıdır.";
    const std::pair<TEntity, const char*> cases[] = {
        {{"AcDbLine"}, "Desteklenmeyen nesne türü: AcDbLine"},
        {Changed(box, [](TEntity& e) { e.OwnerID += 1LL << 32; }),
         "Yalnızca doğrudan Model Space üzerindeki nesneler desteklenir."},
        {Changed(box, [](TEntity& e) { e.Normal[2] = -1; }), notFlat},
        {Changed(circle, [](TEntity& e) { e.Thickness = 1; }), notFlat},
        {Changed(circle, [](TEntity& e) { e.Elevation = 5; }), "Daire Z=0 düzleminde olmalıdır."},
        {Changed(box, [](TEntity& e) { e.Closed = false; }), notClosed},
        {Changed(box, [](TEntity& e) { e.Elevation = -1; }), notClosed},
        {Changed(box, [](TEntity& e) { e.ConstantWidth = 1; }), "Polyline genişliği sıfır olmalıdır."},
        {Changed(box, [](TEntity& e) { e.Points.resize(1); }), "Polyline koordinatları geçersiz."},
        {Changed(box, [](TEntity& e) { e.Normal.pop_back(); }), "AutoCAD koordinat sayısı geçersiz."},
        {TEntity::Circle(NAN, 0, 5), "AutoCAD koordinatı: sonlu bir sayı gerekiyor."},
    };
    for (const auto& [entity, message] : cases) {
        const std::vector selection{TEntity::Circle(100, 100, 5), entity};
        EXPECT_EQ(ErrorOf([&] { Read(selection); }), QString("Nesne 2: ") + message);
    }
    EXPECT_EQ(ErrorOf([&] { Read({}); }),
              "AutoCAD Model sekmesinde nesneleri seçip tekrar okuyun. PICKFIRST=1 olmalıdır.");
}

TEST_F(AutoCadDocument, ObjectsMayTouchButNotOverlap)
{
    Drawing.Units = 1;
    EXPECT_EQ(Read({TEntity::Circle(0, 0, 5), TEntity::Circle(6, 8, 5), TEntity::Polyline({{20, 0}, {29, 0}, {29, 3}}),
                    TEntity::Polyline({{23, 1}, {26, 2}, {23, 5}})})
                  .size(),
              4u);
    for (const TEntity& third : {TEntity::Circle(5, 5, 1), TEntity::Circle(14.9, 5, 5)}) {
        const std::vector selection{TEntity::Rectangle(0, 0, 10, 10), TEntity::Circle(50, 0, 1), third};
        EXPECT_EQ(ErrorOf([&] { Read(selection); }),
                  "Nesneler A00 ve A02 iç içe veya örtüşüyor. Bağımsız kesim parçalarını seçin.");
    }
}

TEST_F(AutoCadDocument, ACircleMayRestInAnInwardArc)
{
    const TEntity cradle = TEntity::Polyline({{-50, 0}, {-50, -80}, {50, -80}, {50, 0}}, {0, 0, 0, -1});
    for (const TEntity& circle : {TEntity::Circle(0, 0, 50), TEntity::Circle(12, -16, 30)}) {
        EXPECT_EQ(Read({cradle, circle}).size(), 2u);
        EXPECT_EQ(Read({circle, cradle}).size(), 2u);
    }
}

TEST_F(AutoCadDocument, ArcsExcuseNoOtherOverlapInEitherOrder)
{
    const TEntity cradle = TEntity::Polyline({{-50, 0}, {-50, -80}, {50, -80}, {50, 0}}, {0, 0, 0, -1});
    const TEntity dome = TEntity::Polyline({{-50, 0}, {-50, -80}, {50, -80}, {50, 0}}, {0, 0, 0, 1});
    const TEntity slot = TEntity::Polyline({{0, -70}, {20, -70}, {20, -69.95}, {0, -69.95}}, {0, 1, 0, 1});
    const std::pair<TEntity, TEntity> cases[] = {
        {cradle, TEntity::Circle(0, -0.3, 50)}, {cradle, slot}, {dome, TEntity::Rectangle(49.95, -70, 10, 10)}};
    for (const auto& [first, second] : cases) {
        for (const auto& selection : {std::vector{first, second}, {second, first}})
            EXPECT_TRUE(ErrorOf([&] { Read(selection); }).contains("örtüşüyor"));
    }
}

TEST_F(AutoCadDocument, ACancelledOrOvertakenReadForgetsTheLastOne)
{
    const TNestResult layout = ReadAndLayOut();
    EXPECT_EQ(ErrorOf([&] { Document.ReadSelection(Tolerance, [] { return true; }); }), "İşlem iptal edildi.");
    EXPECT_EQ(ExportError(layout), "Önce AutoCAD seçimini okuyun.");

    System.BeforeCall = [&](const std::string& member) {
        if (member == "Radius")
            AutoCad.Open();
    };
    EXPECT_EQ(ErrorOf([&] { ReadAndLayOut(); }), "Aktif çizim değişti. Seçimi yeniden okuyun.");
}

TEST_F(AutoCadDocument, DrawsTheSheetsRightOfTheSourcesAndOfTheExtents)
{
    using TPoints = std::vector<std::complex<double>>;
    for (const auto& [extent, left] : {std::pair(100.0, 245.0), {500.0, 520.0}}) {
        Drawing = {.ExtMax = {extent, 0, 0}};
        const QString summary = Document.ExportNest(ReadAndLayOut());
        const std::string layer = Drawing.Layers.rbegin()->first;
        EXPECT_THAT(layer, testing::MatchesRegex("NESTING_RESULT_[0-9A-F]{8}"));
        EXPECT_EQ(summary, QString::fromStdString(layer) + " · 2 levha · 2 parça");

        std::vector<TPoints> made;
        for (const auto& [handle, entity] : Drawing.Entities) {
            if (entity.Layer != layer)
                continue;
            made.emplace_back();
            for (const auto point : entity.Points)
                made.back().emplace_back(std::round((point.real() - left) * 1e6) / 1e6,
                                         std::round((point.imag() - 30) * 1e6) / 1e6);
        }
        EXPECT_EQ(made, (std::vector<TPoints>{{{0, 0}, {1000, 0}},
                                              {{1000, 0}, {1000, 2000}},
                                              {{1000, 2000}, {0, 2000}},
                                              {{0, 2000}, {0, 0}},
                                              {{1020, 0}, {2020, 0}},
                                              {{2020, 0}, {2020, 2000}},
                                              {{2020, 2000}, {1020, 2000}},
                                              {{1020, 2000}, {1020, 0}},
                                              {std::complex(65.0, 75.0)},
                                              {{1320, 100}, {1320, 200}, {1270, 100}}}));
        EXPECT_EQ(Drawing.OpenUndoMarks, 0);
    }
}

TEST_F(AutoCadDocument, RefusesToExportOnceAnythingHasChanged)
{
    TNestResult layout;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Drawing.TileMode = 0; }, "Çizimde Model sekmesine geçin ve seçimi yeniden okuyun."},
        {[&] { AutoCad.Quiescent = false; }, "AutoCAD meşgul. Açık komutu sonlandırıp yeniden deneyin."},
        {[&] { Drawing.Units = 1; }, "Çizim birimi değişti. Seçimi yeniden okuyun."},
        {[&] { Drawing.ReadOnly = true; }, "Çizim salt okunur."},
        {[&] { Drawing.Entities["A00"].Points[2] += 1e-9; }, "Kaynak nesne A00 değişti. Seçimi yeniden okuyun."},
        {[&] {
             Drawing.Entities["A00"].Bulges = {0, 0.1};
         },
         "Kaynak nesne A00 değişti. Seçimi yeniden okuyun."},
        {[&] { Drawing.Entities["A01"].Radius = 26; }, "Kaynak nesne A01 değişti. Seçimi yeniden okuyun."},
        {[&] { Drawing.Entities.erase("A01"); }, "Unknown handle"},
        {[&] { Drawing.Layers["0"] = true; }, "Kaynak katman kilitli: 0"},
        {[&] { Drawing.ExtMax[0] = 998'000; }, "Koordinat desteklenen ±1.000.000 mm aralığı dışında."},
        {[&] { layout = {}; }, "Aktarılacak yerleşim yok."},
        {[&] { layout.Settings.SheetWidth = 200; }, "Parça levha sınırını aşıyor."},
        {[&] { AutoCad.Open() = Drawing; }, "Aktif çizim değişti. Seçimi yeniden okuyun."},
    };
    for (const auto& [change, message] : cases) {
        Drawing = {};
        AutoCad.Quiescent = true;
        layout = ReadAndLayOut();
        change();
        const TSimulatedDrawing before = Drawing;
        EXPECT_EQ(ExportError(layout), message);
        EXPECT_TRUE(Drawing == before) << message;
    }
}

TEST_F(AutoCadDocument, AFailureAtAnyCallOfAnExportLeavesTheDrawingAsItWas)
{
    const TNestResult layout = ReadAndLayOut();
    const TSimulatedDrawing before = Drawing;
    std::string failedMember;
    for (int failing = 1;; ++failing) {
        System.BeforeCall = [&, calls = 0](const std::string& member) mutable {
            if (++calls == failing)
                throw EAutomationError(rcServerException, failedMember = member);
        };
        const QString error = ExportError(layout);
        if (error.isEmpty())
            break;
        ASSERT_EQ(error.toStdString(), failedMember);
        ASSERT_TRUE(Drawing == before) << failedMember;
    }
    EXPECT_EQ(failedMember, "EndUndoMark");
}

TEST_F(AutoCadDocument, SaysWhatTheRollbackCouldNotUndo)
{
    const TNestResult layout = ReadAndLayOut();
    System.BeforeCall = [deletions = 0](const std::string& member) mutable {
        if (member == "Rotate3D" || member == "EndUndoMark" || (member == "Delete" && ++deletions == 1))
            throw EAutomationError(rcServerException, member + " failed.");
    };
    EXPECT_EQ(ExportError(layout), "Rotate3D failed. Bazı sonuç nesneleri temizlenemedi. Sonuç katmanı silinemedi. "
                                   "Geri alma grubu kapatılamadı.");
    EXPECT_EQ(Drawing.Entities.size(), 3u);
}
