/*
 * Reads the pick-first selection of the active AutoCAD drawing as contours and parts, and later
 * writes a layout back into that same drawing. Connect has to succeed first, then ReadSelection,
 * which stores the drawing, its units and scale, the contours and the parts together.
 * PartsForNesting and ExportNest work from that stored state and first make sure that the same
 * drawing is still active in the same units. Contours, parts and verified sources share one index,
 * by which the writer finds the entity to copy for a placement.
 */
#include "designer/connectors/autocad/uAutoCadDocument.h"

#include "common/uFormat.h"
#include "designer/connectors/autocad/uAutoCadWriter.h"
#include "designer/connectors/shared/uHostObjects.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/geometry/uAutoCadGeometry.h"
#include "designer/geometry/uNestEngine.h"

namespace {

// Only automation errors are turned into the hint to open the full AutoCAD; any other exception
// passes through unchanged.
TVariant RunningAutoCad(IAutomationHost& host)
{
    try {
        return host.RunningObject("AutoCAD.Application");
    } catch (const EAutomationError& error) {
        throw EError(
            Format("Tam AutoCAD masaüstü oturumu bulunamadı. Bağlanmadan önce AutoCAD’i açın. DWG TrueView bir "
                   "görüntüleyicidir ve bu bağlantıyı desteklemez. COM kodu: %.8x.",
                   error.ErrorCode()));
    }
}

// Each check makes the next call possible: an application, no command in progress, an open
// drawing, and only then ActiveDocument.
TVariant ActiveDocumentChecked(const TVariant& app)
{
    if (!app.IsObject())
        throw EError("Önce çalışan tam AutoCAD uygulamasına bağlanın.");
    if (!app.Call("GetAcadState").Get("IsQuiescent").AsBool())
        throw EError("AutoCAD meşgul. Açık komutu sonlandırıp yeniden deneyin.");
    if (app.Get("Documents").Get("Count").AsInt() == 0)
        throw EError("AutoCAD’de açık çizim yok.");
    const TVariant document = app.Get("ActiveDocument");
    // TILEMODE is 1 on the Model tab and 0 on a paper space layout.
    if (document.Call("GetVariable", {"TILEMODE"}).AsInt() != 1)
        throw EError("Çizimde Model sekmesine geçin ve seçimi yeniden okuyun.");
    return document;
}

int UnitsOf(const TVariant& document)
{
    return document.Call("GetVariable", {"INSUNITS"}).AsInt();
}

// Compares object identity, not the drawing's name, so another drawing with the same name is still
// noticed. The units count too, because the stored scale was derived from them.
void CheckStillActive(const TVariant& app, const TVariant& document, int units)
{
    const TVariant active = ActiveDocumentChecked(app);
    if (DispatchIdentity(active) != DispatchIdentity(document))
        throw EError("Aktif çizim değişti. Seçimi yeniden okuyun.");
    if (UnitsOf(active) != units)
        throw EError("Çizim birimi değişti. Seçimi yeniden okuyun.");
}

std::vector<TAutoCadContour> ReadSelectedContours(const TVariant& document, double scale, const TNestCancel& cancel)
{
    const TVariant modelSpace = document.Get("ModelSpace");
    const TVariant selection = document.Get("PickfirstSelectionSet");
    const std::int32_t count = selection.Get("Count").AsInt();
    if (count <= 0)
        throw EError("AutoCAD Model sekmesinde nesneleri seçip tekrar okuyun. PICKFIRST=1 olmalıdır.");

    std::vector<TAutoCadContour> contours;
    for (std::int32_t index = 0; index < count; ++index) {
        // Stands outside the try block, so a cancellation is not reported as a fault of one
        // object.
        CheckReadCancelled(cancel);
        const TVariant entity = selection.Get("Item", {index});
        try {
            contours.push_back(ReadContour(entity, modelSpace, scale));
        } catch (const std::exception& error) {
            // Item counts from 0 but the message from 1: a failure at index 0 is reported as
            // "Nesne 1".
            throw EGeometryError(Format("Nesne %d: %s", index + 1, ErrorMessage(error)));
        }
    }
    return contours;
}

} // namespace

// The old link and selection go first and FApp is set last, so a failure at any step leaves the
// object unconnected.
QString TAutoCadDocument::Connect()
{
    FApp = {};
    ForgetSelection();
    const TVariant app = RunningAutoCad(FHost);
    const QString drawingName = TextOf(ActiveDocumentChecked(app).Get("Name"));
    FApp = app;
    return drawingName;
}

// Results stay in locals until everything has succeeded. A failure or cancellation therefore
// leaves no selection, and VerifyDocument then refuses further work.
THostSelection TAutoCadDocument::ReadSelection(double tolerance, const TNestCancel& cancel)
{
    ForgetSelection();
    const TVariant document = ActiveDocumentChecked(FApp);
    const int units = UnitsOf(document);
    const double scale = InsUnitsToMillimetres(units);
    std::vector<TAutoCadContour> contours = ReadSelectedContours(document, scale, cancel);
    std::vector<TNestPart> parts = BuildParts(contours, tolerance, cancel);
    // The user can switch drawings or change units while the entities are being read, so both are
    // checked again before anything is stored.
    CheckStillActive(FApp, document, units);
    const QString drawingName = TextOf(document.Get("Name"));

    FDocument = document;
    FUnits = units;
    FScale = scale;
    FContours = std::move(contours);
    FParts = std::move(parts);
    FContourTolerance = tolerance;
    return {drawingName, FParts};
}

std::vector<TNestPart> TAutoCadDocument::PartsForNesting(double tolerance, const TNestCancel& cancel)
{
    VerifyDocument();
    // The contours keep their arcs as bulges, so a new tolerance needs only a rebuild from
    // FContours, not another read of the drawing. If BuildParts raises, the old parts and their
    // old tolerance still belong together.
    if (tolerance != FContourTolerance) {
        FParts = BuildParts(FContours, tolerance, cancel);
        FContourTolerance = tolerance;
    }
    return FParts;
}

// The layout is verified against the current FParts, so it must come from the parts last handed
// out. All checks on the sources run before the first change to the drawing.
QString TAutoCadDocument::ExportNest(const TNestResult& layout)
{
    VerifyDocument();
    if (layout.SheetCount == 0 || layout.Placements.empty())
        throw EError("Aktarılacak yerleşim yok.");
    if (FDocument.Get("ReadOnly").AsBool())
        throw EError("Çizim salt okunur.");
    VerifyNestResult(FParts, layout);

    const TVariants sources = VerifiedSources();
    TAutoCadWriter writer(FDocument, FScale, layout, SheetOrigin());
    // Reading every source again takes many calls, during which the active drawing may have
    // changed.
    VerifyDocument();
    const QString layerName = "NESTING_RESULT_" + NewLayerSuffix();
    writer.Write(layerName, FParts, sources);
    return ExportSummary(layerName, layout.SheetCount, static_cast<int>(layout.Placements.size()));
}

// An empty FDocument is what marks a missing selection; units, scale and tolerance may keep old
// values, as ReadSelection sets them anew.
void TAutoCadDocument::ForgetSelection()
{
    FDocument = {};
    FContours.clear();
    FParts.clear();
}

void TAutoCadDocument::VerifyDocument() const
{
    if (!FDocument.IsObject())
        throw EError("Önce AutoCAD seçimini okuyun.");
    CheckStillActive(FApp, FDocument, FUnits);
}

// The result keeps the order of FContours, which the writer relies on when it looks up a source by
// part index.
TVariants TAutoCadDocument::VerifiedSources() const
{
    const TVariant modelSpace = FDocument.Get("ModelSpace");
    const TVariant layers = FDocument.Get("Layers");
    TVariants sources;
    for (const TAutoCadContour& contour : FContours) {
        const TVariant entity = FDocument.Call("HandleToObject", {TextValue(contour.Handle)});
        // The comparison is exact, so the entity has to be read with the same scale as the first
        // time; VerifyDocument has ensured that the units still match it.
        if (!SameContour(contour, ReadContour(entity, modelSpace, FScale)))
            throw EError(Format("Kaynak nesne %s değişti. Seçimi yeniden okuyun.", contour.Handle));
        const QString layerName = TextOf(entity.Get("Layer"));
        // AutoCAD refuses to modify entities on a locked layer, and a copy starts out on its
        // source's layer.
        if (layers.Call("Item", {TextValue(layerName)}).Get("Lock").AsBool())
            throw EError(Format("Kaynak katman kilitli: %s", layerName));
        sources.push_back(entity);
    }
    return sources;
}

// EXTMAX is in drawing units, while the parts are in mm. In a drawing in inches, an EXTMAX X of 10
// gives 254 mm; if a part reaches 300 mm, the first sheet starts at 320. There is at least one
// part, since an empty selection is refused on reading.
TPointD TAutoCadDocument::SheetOrigin() const
{
    // AutoCAD brings its extents up to date only now and then, so the sources are measured too.
    double right = ReadCoordinateArray(FDocument.Call("GetVariable", {"EXTMAX"}), 3)[0] * FScale;
    for (const TNestPart& part : FParts)
        right = std::max(right, part.OriginMM.X + RegionBounds(part.Geometry).MaxX);
    return {right + TAutoCadWriter::SheetGap, FParts.front().OriginMM.Y};
}
