/*
 * Writes a finished layout into CorelDRAW as copies of the source shapes on a new layer.
 * ExportNest checks the layout, reads the sources again and compares them with the parts that were
 * nested; only then does it start to draw. TSheetRow works out where each sheet lies, draws its
 * frame and moves the copies into it. An error while drawing leaves through DrawOnNewLayer, which
 * removes the layer.
 */
#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/corel/uCorelSelection.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uPolygon.h"

#include <QDateTime>

namespace {

constexpr double SheetGap = 20;            ///< mm from the page to the first sheet, and between sheets.
constexpr double GeometryTolerance = 1e-6; ///< mm that a point read again may lie from the one that was nested.
constexpr double PositionTolerance = 1e-4; ///< mm; CorelDRAW keeps coordinates in tenths of a micron.
constexpr int BottomLeftCorner = 5;

// Points are compared pairwise in their stored order, so the same outline starting from another
// point counts as changed.
void VerifyContourUnchanged(const TPolygonD& nested, const TPolygonD& fresh)
{
    if (nested.Points.size() != fresh.Points.size())
        throw ECorelError("Kaynak kontur değişti; nesting işlemini yeniden çalıştırın.");
    for (std::size_t index = 0; index < nested.Points.size(); ++index) {
        if (PointDistance(nested.Points[index], fresh.Points[index]) > GeometryTolerance)
            throw ECorelError("Kaynak eğri değişti; nesting işlemini yeniden çalıştırın.");
    }
}

// The origin is compared as well because a part's contours are moved to begin at zero: a shape
// that was merely shifted has equal contours and differs in its origin alone.
void VerifyPartUnchanged(const TNestPart& nested, const TNestPart& fresh)
{
    const auto& contours = nested.Geometry.Contours;
    if (nested.SourceShapeID != fresh.SourceShapeID ||
        std::abs(nested.OriginMM.X - fresh.OriginMM.X) > GeometryTolerance ||
        std::abs(nested.OriginMM.Y - fresh.OriginMM.Y) > GeometryTolerance ||
        contours.size() != fresh.Geometry.Contours.size())
        throw ECorelError("Kaynak geometri değişti; nesting işlemini yeniden çalıştırın.");
    for (qsizetype index = 0; index < contours.size(); ++index)
        VerifyContourUnchanged(contours[index].Polygon, fresh.Geometry.Contours[index].Polygon);
}

TPointD BottomLeftOf(const TVariant& shape)
{
    return {shape.Get("LeftX").AsDouble(), shape.Get("BottomY").AsDouble()};
}

/// The row of sheets to the right of the page. Its coordinates are in the document's unit.
class TSheetRow {
public:
    // Settings come in millimetres and are converted once here. In a millimetre document whose
    // page ends at 210, the first sheet begins at 230.
    TSheetRow(const TVariant& page, const TNestSettings& settings, double unitsPerMm)
        : FUnitsPerMm(unitsPerMm), FLeft(page.Get("RightX").AsDouble() + SheetGap * unitsPerMm),
          FBottom(page.Get("BottomY").AsDouble()), FWidth(settings.SheetWidth * unitsPerMm),
          FHeight(settings.SheetHeight * unitsPerMm)
    {
    }

    void DrawFrame(const TVariant& layer, int sheet) const
    {
        const TVariant frame =
            InvokeMethod(layer, "CreateRectangle2", {LeftOf(sheet), FBottom, FWidth, FHeight, 0, 0, 0, 0});
        frame.Put("Name", TextValue(Format("LEVHA_%d", sheet + 1)));
        InvokeMethodNoArgs(frame.Get("Fill"), "ApplyNoFill");
    }

    /// Does to the copy what the engine did to the part: turns it about the part's origin, then shifts it.
    void Place(const TVariant& copy, TPointD originMm, const TNestPlacement& placement) const
    {
        // Turning must come first: it changes the copy's bounds, and the target below is worked
        // out from the bottom left corner of the turned copy.
        InvokeMethod(copy, "RotateEx", {placement.Angle, originMm.X * FUnitsPerMm, originMm.Y * FUnitsPerMm});
        const TPointD sheetOrigin{LeftOf(placement.SheetIndex), FBottom};
        // The copy still lies at the source's place, while the translation counts from the sheet's
        // corner, so the part's origin is taken off. In millimetres, an unturned copy at X 100
        // with origin 100, translation 30 and a sheet at 230 goes to 100 + 230 + (30 - 100) = 260,
        // which is 30 into the sheet.
        const TPointD target = BottomLeftOf(copy) + sheetOrigin + (placement.Translation - originMm) * FUnitsPerMm;
        InvokeMethod(copy, "SetPositionEx", {BottomLeftCorner, target.X, target.Y});

        const TPointD placed = BottomLeftOf(copy);
        const double allowance = PositionTolerance * FUnitsPerMm;
        // Put as a negated "within the allowance", so that a NaN coordinate also counts as a
        // failure.
        if (!(std::abs(placed.X - target.X) <= allowance && std::abs(placed.Y - target.Y) <= allowance))
            throw ECorelError(
                Format("CorelDRAW konumu uygulamadı (hedef %.6f, %.6f; okunan %.6f, %.6f); aktarım geri alınıyor.",
                       target.X, target.Y, placed.X, placed.Y));
    }

private:
    // With 1000 mm sheets and FLeft at 230 mm, sheet 2 begins at 230 + 2 * 1020 = 2270 mm.
    double LeftOf(int sheet) const { return FLeft + sheet * (FWidth + SheetGap * FUnitsPerMm); }

    double FUnitsPerMm;
    double FLeft;
    double FBottom;
    double FWidth;
    double FHeight;
};

} // namespace

TCorelExport TCorelSelection::ExportNest(const TNestResult& layout)
{
    if (FParts.empty() || layout.Placements.empty())
        throw ECorelError("Aktarılabilir nesting sonucu yok.");
    VerifyNestResult(FParts, layout);
    // Uses the tolerance and modes of the import, since another tolerance could flatten an
    // unchanged curve into different points. The empty cancel means that this reading cannot be
    // stopped.
    const std::vector<TNestPart> fresh = ReadParts(FTolerance, {}, FGroupModes);
    for (std::size_t index = 0; index < FParts.size(); ++index)
        VerifyPartUnchanged(FParts[index], fresh[index]);

    const TVariant& app = FConnection.App();
    const int unit = FDocument.Get("Unit").AsInt();
    const double unitsPerMm = InvokeMethod(app, "ConvertUnits", {1, CorelMillimetre, unit}).AsDouble();
    const TSheetRow sheets(FPage, layout.Settings, unitsPerMm);
    const QString layerName = "YERLESTIRME_" + QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss_zzz");

    DrawOnNewLayer(FDocument, FPage, "Corel Nesting - Yerleştirme sonucunu aktar", layerName,
                   [&](const TVariant& layer) {
                       for (int sheet = 0; sheet < layout.SheetCount; ++sheet)
                           sheets.DrawFrame(layer, sheet);
                       const TVariant copies = InvokeMethodNoArgs(app, "CreateShapeRange");
                       for (const TNestPlacement& placement : layout.Placements) {
                           // A production layout repeats one single part, so part 0 is the source
                           // whatever the placement's PartIndex says.
                           const TNestPart& part = FParts[layout.IsProduction ? 0 : placement.PartIndex];
                           const TVariant copy = InvokeMethod(Source(part.SourceIndex), "CopyToLayer", {layer});
                           sheets.Place(copy, part.OriginMM, placement);
                           // Collected so that the copies end up selected together, without the
                           // sheet frames.
                           InvokeMethod(copies, "Add", {copy});
                       }
                       InvokeMethodNoArgs(copies, "CreateSelection");
                   });
    return {layerName, static_cast<int>(layout.Placements.size())};
}
