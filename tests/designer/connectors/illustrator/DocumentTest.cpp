/*
 * Runs the Illustrator connector against a simulated Illustrator: a script builds and selects art,
 * ReadSelection turns it into parts measured in mm, and ExportNest draws copies of those parts on
 * sheets. Read opens a new document on each call, so a layout belongs to the read that came just
 * before it. Refusal compares the document's state before and after a failing export, which is how
 * the later tests show that a refused or broken export leaves nothing behind. Expected messages
 * are compared letter by letter, including their mix of Turkish and plain spelling.
 */
#include "common/uFormat.h"
#include "designer/connectors/illustrator/uIllustratorDocument.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/illustrator/uSimulatedIllustrator.h"
#include "tests/support/uHandLayout.h"

namespace {

constexpr double Tolerance = 0.1;

/// A fresh document whose artboard lies away from the origin, so that the two coordinate systems differ.
constexpr auto NewDocument = R"(
    var mm = 72 / 25.4, doc = sim.open('Tabela.ai', [100, 900, 600, 200]), layer = doc.activeLayer;
    function box(parent, left, bottom, size, values) {
        return sim.rectangle(parent, left * mm, bottom * mm, size * mm, size * mm, values);
    }
    function group(parent) { return sim.item(parent, 'GroupItem'); }
    function compound(parent) { return sim.item(parent, 'CompoundPathItem'); }
    function nest(levels) {
        var outer = group(layer), inner = outer;
        while (--levels)
            inner = group(inner);
        box(inner, 0, 0, 10);
        return outer;
    }
    var a, b;
)";

constexpr auto TwoParts = "a = sim.path(layer, [[10 * mm, 30 * mm], [110 * mm, 30 * mm], [10 * mm, 80 * mm]]);"
                          "b = group(layer); box(b, 200, 0, 50); doc.selection = [a, b];";

struct IllustratorDocument : testing::Test {
    /// Reads what the script builds and selects in a new document; by default it selects `a`.
    std::vector<TNestPart> Read(const QString& script)
    {
        // The default selection is made only if the script selected nothing and `a` is set, so a
        // case can still reach the reader with an empty selection by writing `a = null`.
        Illustrator.Run(NewDocument + script + "; if (!doc.selection.length && a) doc.selection = [a];");
        return Document.ReadSelection(Tolerance, {}).Parts;
    }

    /// The triangle turned on the second sheet, and the group on the first.
    TNestResult ReadAndLayOut(const QString& script = {})
    {
        // A placement lists part, sheet, degrees and position in mm, with indices from 0. Thus {0,
        // 1, 90, {300, 100}} puts part 0, the triangle, on the second sheet, turned by 90° and
        // with its origin at (300, 100). The extra script runs after TwoParts has made the
        // selection, so it can still rename or alter the selected art before it is read.
        return HandLayout(Read(TwoParts + script), {{1, 0, 0, {40, 50}}, {0, 1, 90, {300, 100}}});
    }

    /// All that a call could leave behind.
    QString State() { return Illustrator.Run("sim.json([doc, doc.activeLayer.name, app.coordinateSystem])"); }

    /// The error of an export, which must have changed nothing.
    QString Refusal(const TNestResult& layout)
    {
        const QString before = State();
        // ErrorOf gives an empty text when nothing is thrown, so an export that succeeds
        // unexpectedly shows up when the caller compares the message.
        const QString error = ErrorOf([&] { Document.ExportNest(layout); });
        EXPECT_EQ(State(), before) << error.toStdString();
        return error;
    }

    TSimulatedPlatform System;
    TSimulatedIllustrator Illustrator{System};
    // The order of these members matters: the apartment is entered before Document gets the
    // application object, and since members are destroyed in reverse, Document goes before the
    // apartment is left.
    std::unique_ptr<IApartment> Apartment = System.Platform().Automation.EnterApartment();
    TIllustratorDocument Document{Illustrator.App()};
};

} // namespace

TEST_F(IllustratorDocument, OnlyProbingWorksWithoutADocument)
{
    // Illustrator is running but no document is open yet. A missing build number shortens the
    // answer instead of failing the probe, while reading needs a document.
    EXPECT_EQ(Document.Probe(), "28.1.0 · 141R");
    Illustrator.Run("delete app.buildNumber");
    EXPECT_EQ(Document.Probe(), "28.1.0");
    EXPECT_EQ(ErrorOf([&] { Document.ReadSelection(Tolerance, {}); }), "Illustrator’da açık belge yok.");
}

TEST_F(IllustratorDocument, ArtBecomesTheRegionThatItFills)
{
    // The areas follow from the boxes in mm². A hole of 4 × 4 in a box of 10 × 10 leaves 100 - 16
    // = 84, and two boxes of 10 × 10 that overlap by 5 × 5 cover 200 - 25 = 175. In a compound
    // path with the default fill, the inner box is a hole only if its points run the other way; in
    // a group, the members are united whatever their direction.
    const struct {
        const char* Script;
        double Area;
        int Contours;
    } cases[] = {
        {"a = box(layer, 5, 7, 10)", 100, 1},
        {"a = box(layer, 5, 7, 10); a.points.push(a.points[0])", 100, 1},
        {"a = compound(layer); box(a, 5, 7, 10, {evenodd: true}); box(a, 7, 9, 4, {evenodd: true})", 84, 2},
        {"a = compound(layer); box(a, 5, 7, 10); box(a, 7, 9, 4)", 100, 1},
        {"a = compound(layer); box(a, 5, 7, 10); box(a, 7, 9, 4).points.reverse()", 84, 2},
        {"a = group(layer); box(a, 5, 7, 10); box(a, 10, 12, 10)", 175, 1},
        {"a = group(layer); box(a, 5, 7, 10); box(group(a), 7, 9, 4)", 100, 1},
        {"a = group(layer); box(a, 5, 7, 10); box(a, 25, 7, 10)", 200, 2},
        // Two members meet in a point that the third covers.
        {"a = group(layer); box(a, 10, 12, 10); box(a, 5, 7, 10); box(a, 15, 17, 10)", 250, 1},
    };
    for (const auto& [script, area, contours] : cases) {
        SCOPED_TRACE(script);
        const TNestPart part = Read(script).at(0);
        EXPECT_NEAR(RegionArea(part.Geometry), area, 1e-4);
        EXPECT_EQ(part.Geometry.Contours.size(), contours);
        // In each case the lower left corner of the art is (5, 7), and that is the origin the part
        // must report, although the artboard itself starts elsewhere.
        EXPECT_NEAR(PointDistance(part.OriginMM, {5, 7}), 0, 1e-6);
        EXPECT_TRUE(part.LinearContours);
    }
}

TEST_F(IllustratorDocument, CurvesAreFlattenedAgainWithoutAskingIllustrator)
{
    // A chord of 100 mm under a cubic whose handles rise 100 mm encloses 6000 mm².
    const TNestPart coarse = Read("a = group(layer); box(a, 200, 0, 10); var end = [100 * mm, 0];"
                                  "sim.path(a, [[[0, 0], [0, 0], [0, 100 * mm]], [end, [100 * mm, 100 * mm], end]])")
                                 .at(0);
    EXPECT_FALSE(coarse.LinearContours);
    // From here on, a call to the simulated platform fails the test, so the second flattening can
    // use only the curves kept from the read.
    System.BeforeCall = [](const std::string& member) { ADD_FAILURE() << member; };
    EXPECT_EQ(Document.PartsForNesting(Tolerance, {}).at(0).Geometry, coarse.Geometry);

    // The arch of 6000 mm² and the box of 10 × 10 make 6100. Chords of a bulging curve run inside
    // it, so the polygon is always a little too small: by less than 1 mm² at the fine tolerance,
    // and by more than that at the coarse one.
    const TNestPart fine = Document.PartsForNesting(0.005, {}).at(0);
    EXPECT_EQ(fine.ContourTolerance, 0.005);
    EXPECT_NEAR(RegionArea(fine.Geometry), 6100, 1);
    EXPECT_LT(RegionArea(coarse.Geometry), 6099);
}

TEST_F(IllustratorDocument, AGroupCoversItsSelectedMembers)
{
    // The group is selected last, after its own descendants, so a reader that drops members only
    // when it has already met their group would fail here. The 32 nested levels are the deepest
    // that are accepted; the next test refuses 33.
    const auto parts = Read("a = nest(32); a.name = 'Logo'; b = a.pageItems;"
                            "doc.selection = [b[0], b[31], box(layer, 50, 0, 5), a]");
    ASSERT_EQ(parts.size(), 2u);
    // The number in a default name is the position in the selection, not among the parts: the lone
    // box is the third of four selected items.
    EXPECT_EQ(parts[0].Name, "Parca 3");
    EXPECT_EQ(parts[1].Name, "Logo");
}

TEST_F(IllustratorDocument, RefusesWhatCannotBeCutAndForgetsTheLastRead)
{
    const char* notClosed = "Parca 1 - Yol kapali olmali ve kilavuz ya da kirpma yolu olmamali.";
    const std::pair<const char*, const char*> cases[] = {
        {"a = null", "Illustrator'da kapali vektorleri secin."},
        {"doc.selection = {typename: 'TextRange', length: 3}", "Illustrator'da kapali vektorleri secin."},
        {"a = box(layer, 0, 0, 5); doc.scaleFactor = 10", "Buyuk tuval henuz desteklenmiyor."},
        {"a = box(layer, 0, 0, 5, {closed: false})", notClosed},
        {"a = box(layer, 0, 0, 5, {guides: true})", notClosed},
        {"a = box(layer, 0, 0, 5, {clipping: true})", notClosed},
        {"a = box(layer, 0, 0, 5, {hidden: true, name: 'Ş'})", "Ş - Gizli veya kilitli nesne."},
        {"a = group(layer); box(a, 0, 0, 5, {locked: true})", "Parca 1 - Gizli veya kilitli nesne."},
        {"a = nest(1); a.clipped = true", "Parca 1 - Kirpma maskeli grup."},
        {"a = nest(33)", "Parca 1 - Grup derinligi siniri asildi."},
        {"a = group(layer)", "Parca 1 - Grup bos."},
        {"a = compound(layer)", "Parca 1 - Bilesik yol bos."},
        {"a = sim.item(layer, 'TextFrame')", "Parca 1 - Desteklenmeyen nesne: TextFrame"},
        {"a = box(layer, NaN, 0, 5)", "Gecersiz sayisal deger."},
        {"a = box(layer, 0, 0, 5, {uuid: ''}); a.remove()", "Parca 1 - Kaynak nesne üst öğesinde bulunamadı."},
        {"a = box(layer, 0, 0, 5, {uuid: ''}); a.parent = null", "Parca 1 - Kaynak nesnenin üst öğesi bulunamadı."},
        {"a = sim.path(layer, [[0, 0]])", "Parca 1 — Kapalı yolda en az iki bağlantı noktası gerekir."},
        {"a = compound(layer); box(a, 0, 0, 5); box(a, 1, 1, 2, {evenodd: true})",
         "Parca 1 — Bileşik yolun dolgu kuralları uyuşmuyor."},
        {"a = compound(layer); box(a, 0, 0, 5); box(a, 0, 0, 5).points.reverse()", "Parca 1 — Malzeme bölgesi boş."},
    };
    for (const auto& [script, message] : cases) {
        // A valid read comes first in each round, so that there is something to forget: after the
        // failed read, even the layout that was valid a moment ago must be refused. The coordinate
        // system has to be back at its initial value although the read broke off midway.
        const TNestResult layout = ReadAndLayOut();
        EXPECT_EQ(ErrorOf([&, text = script] { Read(text); }), message);
        EXPECT_EQ(Illustrator.Run("app.coordinateSystem"), "artboard");
        EXPECT_EQ(Refusal(layout), "Önce seçili vektörleri okuyun.");
    }
    // A cancel probe that answers true from the start ends the read with an error, not with a
    // partial selection.
    EXPECT_EQ(ErrorOf([&] { Document.ReadSelection(Tolerance, [] { return true; }); }), "İşlem iptal edildi.");
}

TEST_F(IllustratorDocument, DrawsTheSheetsRightOfTheArtboardAndCanDoSoAgain)
{
    // Without UUIDs, the connector has to recognise the source items by other means, both for the
    // check before the export and for the copying.
    Illustrator.Run("sim.hasUuids = false");
    const TNestResult layout = ReadAndLayOut();
    const QString before = State();
    // The same layout is exported twice without a new read, so the layer added by the first export
    // must not count as a change of the source.
    for (int time = 0; time < 2; ++time) {
        const QString summary = Document.ExportNest(layout);
        EXPECT_THAT(summary.toStdString(), testing::MatchesRegex("NESTING_RESULT_[0-9]{8}_[0-9]{6}_[0-9A-F]{8} .*"));
        EXPECT_EQ(summary, Illustrator.Run("doc.layers[0].name") + " · 2 levha · 2 parça");
    }

    // In mm from the artboard's top right corner.
    EXPECT_EQ(Illustrator.Run(R"(
        for (var lines = [], i = 0; i < doc.layers[0].items.length; i++) {
            var item = doc.layers[0].items[i], path = item.points ? item : item.items[0];
            var line = item.name + (item.filled === false && item.stroked ? ' outline' : '');
            for (var k = 0; k < path.points.length; k++) {
                var anchor = path.points[k][0];
                line += ' ' + [Math.round((anchor[0] - 600) / mm * 1e6) / 1e6, Math.round((anchor[1] - 900) / mm * 1e6) / 1e6];
            }
            lines.push(line);
        }
        lines.join('\n'))"),
              "LEVHA_2 outline 1040,-2000 2040,-2000 2040,0 1040,0\n"
              "LEVHA_1 outline 20,-2000 1020,-2000 1020,0 20,0\n"
              " 60,-1950 110,-1950 110,-1900 60,-1900\n"
              " 1340,-1900 1340,-1800 1290,-1900");
    // Taking away the two added layers must give back the earlier state exactly, so selection,
    // active layer and coordinate system were restored too.
    Illustrator.Run("doc.stack.splice(0, 2)");
    EXPECT_EQ(State(), before);
}

TEST_F(IllustratorDocument, RefusesToExportOnceAnythingHasChanged)
{
    Illustrator.Run("sim.hasUuids = false");
    // Each change is tiny and touches another aspect: a curve handle inside a group, a name, the
    // stacking order, the layer, the selection, the file path, the active artboard and its bounds.
    // The handle case leaves all anchors in place, so comparing anchors alone would miss it.
    for (const char* change : {"b.items[0].points[2][1] = [1, 1]", "a.name = 'x'", "layer.items.reverse()",
                               "layer.name = 'x'", "doc.selection = [a]", "doc.file = 'C:\\\\x.ai'",
                               "doc.boards.push(doc.boards[0]); doc.activeBoard = 1", "doc.boards[0][2] += 1"}) {
        const TNestResult layout = ReadAndLayOut();
        Illustrator.Run(change);
        EXPECT_EQ(Refusal(layout), "Kaynak belge, calisma yuzeyi veya secim degisti. Secimi yeniden okuyun.") << change;
    }

    TNestResult layout = ReadAndLayOut();
    EXPECT_EQ(Refusal({}), "Aktarılacak yerleşim yok.");
    // The new document has the same content as the one that was read, yet it is another document,
    // so equal art is not enough to accept the layout.
    Illustrator.Run(QString(NewDocument) + TwoParts);
    EXPECT_EQ(Refusal(layout), "Aktif belge değişti. Seçimi yeniden okuyun.");
    layout = ReadAndLayOut();
    // The triangle lies between x = 250 and x = 300 on its sheet, which is beyond a width of 200.
    // The document is unchanged here, so it is the sheet limit that refuses.
    layout.Settings.SheetWidth = 200;
    EXPECT_EQ(Refusal(layout), "Parça levha sınırını aşıyor.");
}

TEST_F(IllustratorDocument, AFailureAtAnyStepOfAnExportLeavesTheDocumentAsItWas)
{
    const TNestResult layout = ReadAndLayOut();
    // The number is how often a step occurs in this export: one new layer, two sheet outlines, two
    // copies, two transformations and one change of the active layer. Another sheet or part in the
    // layout would raise these counts.
    const std::pair<QString, int> steps[] = {
        {"layers.add", 1}, {"rectangle", 2}, {"duplicate", 2}, {"transform", 2}, {"activeLayer", 1}};
    for (const auto& [step, uses] : steps) {
        for (int use = 1; use <= uses; ++use) {
            Illustrator.Run(Format("sim.fail('%s', %d)", step, use));
            // One read serves all rounds. Getting the injected error again each time shows that a
            // failed export neither forgets the read nor leaves changes that would make the next
            // one refuse.
            EXPECT_EQ(Refusal(layout), step + " failed");
        }
    }
    // When the clean-up fails as well, both errors are reported, the original one first. The state
    // is not compared here, because the added art could not be removed.
    Illustrator.Run("sim.fail('transform'); sim.fail('remove')");
    EXPECT_EQ(ErrorOf([&] { Document.ExportNest(layout); }), "transform failed Temizleme hatasi: remove failed");
}

TEST_F(IllustratorDocument, TheScriptChecksTheSheetsOfARequestItself)
{
    Read(TwoParts);
    const QString before = State();
    const auto replyTo = [&](const QString& request) {
        // The request goes straight to the script, past the checks in Document. Its snapshot is
        // taken from a fresh read, so the check for changes passes and the checks of the sheets
        // are reached.
        return Illustrator.Run(Format("var r = %s; r.snapshot = eval('(' + selvonBridge('read') + ')').snapshot;"
                                      "selvonBridge('export', r)",
                                      request));
    };
    // Two sheets with a single placement would leave a sheet empty. In the next request the sheet
    // index 1 is out of range, because indices start at 0 and there is one sheet.
    EXPECT_EQ(replyTo("{sheetCount: 2, placements: [{sheet: 0}]}"), R"({"error":"Gecersiz levha sayisi."})");
    EXPECT_EQ(replyTo("{sheetCount: 1, placements: [{sheet: 1}]}"), R"({"error":"Gecersiz parca levhasi."})");
    EXPECT_EQ(Illustrator.Run("selvonBridge('print')"), R"({"error":"Bilinmeyen Illustrator islemi."})");
    EXPECT_EQ(State(), before);
}

TEST_F(IllustratorDocument, AnyNameCrossesTheBridgeUnchangedAndCannotAlterTheScript)
{
    // The name mixes what could break a step on the way: quotes and brackets that end a literal,
    // an escape that must stay as text, format placeholders, the line separators U+2028 and
    // U+2029, which older JavaScript does not allow inside a string, and an emoji made of two
    // UTF-16 units. The null character is appended separately, because it would end the C string
    // early.
    const QString name = QString("\"});hacked=1;//\\\"\\u0041' İıŞşĞğ %s %1 \u2028hacked=1;\u2029\r\n\t😀\\") + QChar(0);
    const TNestResult layout = ReadAndLayOut("doc.name = doc.file = a.name = " + TJson(name).Text());
    const THostSelection selection = Document.ReadSelection(Tolerance, {});
    EXPECT_EQ(selection.DocumentName, name);
    EXPECT_EQ(selection.Parts[0].Name, name);

    Document.ExportNest(layout);
    // The two sheet outlines and the copy of the group come first, so index 3 is the copy of `a`.
    EXPECT_EQ(Illustrator.Run("doc.layers[0].items[3].name"), name);
    EXPECT_EQ(Illustrator.Run("typeof hacked"), "undefined");
}
