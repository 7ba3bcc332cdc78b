/*
 * Reads the selection and exports the finished nest by running the bridge script inside
 * Illustrator. ReadSelection keeps the document, the snapshot text and the parts made from it.
 * PartsForNesting works from that snapshot without calling Illustrator again, and ExportNest sends
 * it back along with the placements. A read must therefore come first, and its document must still
 * be the active one at export.
 */
#include "designer/connectors/illustrator/uIllustratorDocument.h"

#include "common/uFiles.h"
#include "common/uFormat.h"
#include "designer/connectors/illustrator/uBridgeReply.h"
#include "designer/connectors/shared/uHostObjects.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/geometry/uNestEngine.h"

#include <QDateTime>

namespace {

// The reverse of the conversion at reading: 25.4 mm gives 72 points.
double Points(double millimetres)
{
    return millimetres / MillimetresPerPoint;
}

} // namespace

// The script is loaded once from the program's resources and reused for every call.
TIllustratorDocument::TIllustratorDocument(TVariant app)
    : FApp(std::move(app)), FScript(QString::fromUtf8(OpenForReading(":/SELVON_BRIDGE")->readAll()))
{
}

QString TIllustratorDocument::Probe()
{
    const QJsonObject reply = RunBridge("probe");
    const QString version = JsonText(reply["version"]);
    const QString build = JsonText(reply["build"]);
    return build == "undefined" ? version : version + " · " + build;
}

THostSelection TIllustratorDocument::ReadSelection(double tolerance, const TNestCancel& cancel)
{
    // Cleared before anything can raise, so after a failed read RequireSnapshot refuses to nest or
    // export old data.
    FDocument = {};
    FSnapshot.clear();
    FParts.clear();
    CheckReadCancelled(cancel);

    // Fetched before the script runs and compared afterwards, so that a switch of documents in
    // between raises instead of pairing the snapshot with the wrong one.
    const TVariant document = ActiveDocument();
    const QString snapshotText = JsonText(RunBridge("read").value("snapshot"));
    CheckStillActive(document);
    const QJsonObject snapshot = ParseJsonObject(snapshotText);
    const QString documentName = JsonText(snapshot["document"]);

    // Building the parts can raise or be cancelled, so the snapshot that marks a valid read is
    // stored only after it.
    FParts = PartsFromSnapshot(snapshot, tolerance, cancel);
    FContourTolerance = tolerance;
    FSnapshot = snapshotText;
    FDocument = document;
    return {documentName, FParts};
}

std::vector<TNestPart> TIllustratorDocument::PartsForNesting(double tolerance, const TNestCancel& cancel)
{
    CheckReadCancelled(cancel);
    RequireSnapshot();
    // Compared exactly, so any change rebuilds the contours. If that raises, the former parts and
    // their tolerance stay together.
    if (tolerance != FContourTolerance) {
        FParts = PartsFromSnapshot(ParseJsonObject(FSnapshot), tolerance, cancel);
        FContourTolerance = tolerance;
    }
    return FParts;
}

QString TIllustratorDocument::ExportNest(const TNestResult& layout)
{
    RequireSnapshot();
    if (layout.Placements.empty())
        throw EError("Aktarılacak yerleşim yok.");
    // The layout is checked against the parts held now, so it must come from the ones last handed
    // out.
    VerifyNestResult(FParts, layout);
    CheckStillActive(FDocument);

    const QJsonObject reply = RunBridge("export", ExportRequest(layout));
    return ExportSummary(JsonText(reply["layer"]), JsonCount(reply["sheetCount"]), JsonCount(reply["count"]));
}

QJsonObject TIllustratorDocument::RunBridge(const char* action, const TJson& request) const
{
    // The whole script precedes the call each time, so nothing has to stay defined in Illustrator
    // between calls. The request's JSON goes in as a JavaScript literal.
    const QString script = Format("%s\r\nselvonBridge(\"%s\",%s);", FScript, action, request.Text());
    return ParseBridgeReply(TextOf(FApp.Call("DoJavaScript", {TextValue(script)})));
}

TVariant TIllustratorDocument::ActiveDocument() const
{
    if (FApp.Get("Documents").Get("Count").AsInt() == 0)
        throw EError("Illustrator’da açık belge yok.");
    return FApp.Get("ActiveDocument");
}

void TIllustratorDocument::CheckStillActive(const TVariant& document) const
{
    // Compared by identity, because two variants can refer to the same document.
    if (DispatchIdentity(ActiveDocument()) != DispatchIdentity(document))
        throw EError("Aktif belge değişti. Seçimi yeniden okuyun.");
}

void TIllustratorDocument::RequireSnapshot() const
{
    if (FSnapshot.isEmpty())
        throw EError("Önce seçili vektörleri okuyun.");
}

TJson TIllustratorDocument::ExportRequest(const TNestResult& layout) const
{
    std::vector<TJson> placements;
    // Lengths are converted to points, but the angle goes out unchanged. A part index out of range
    // raises from at().
    for (const TNestPlacement& placement : layout.Placements) {
        const TPointD origin = FParts.at(placement.PartIndex).OriginMM;
        placements.push_back(TJson::Object({{"index", placement.PartIndex},
                                            {"sheet", placement.SheetIndex},
                                            {"angle", placement.Angle},
                                            {"x", Points(placement.Translation.X)},
                                            {"y", Points(placement.Translation.Y)},
                                            {"ox", Points(origin.X)},
                                            {"oy", Points(origin.Y)}}));
    }
    // The time is exact only to the second, so by itself it would give two quick exports the same
    // layer name.
    const QString now = QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    return TJson::Object({{"snapshot", FSnapshot},
                          {"layer", Format("NESTING_RESULT_%s_%s", now, NewLayerSuffix())},
                          {"width", Points(layout.Settings.SheetWidth)},
                          {"height", Points(layout.Settings.SheetHeight)},
                          {"sheetCount", layout.SheetCount},
                          {"placements", TJson::Array(placements)}});
}
