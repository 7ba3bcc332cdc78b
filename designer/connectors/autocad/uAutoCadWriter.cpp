/*
 * Draws a layout as a row of sheet frames and fills them with moved and turned copies of the
 * source entities. Write creates the layer first, because Adopt puts each new entity on it and
 * records the entity in FMade. On failure, RollBack uses that record to remove what was added.
 */
#include "designer/connectors/autocad/uAutoCadWriter.h"

#include "designer/connectors/shared/uVariantText.h"
#include "designer/geometry/uPolygon.h"

#include <array>

namespace {

// A smaller turn counts as none and saves the Rotate3D call.
constexpr double SmallestTurn = 1e-10; ///< Radians.

// Turns a failure into false, so that RollBack can carry on with the remaining objects.
bool TryCall(const TVariant& object, const std::string& method)
{
    try {
        object.Call(method);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// The sheets form one row to the right, so the first lower-left and the last upper-right corner
// bound them all. The layout needs at least one sheet and must outlive the writer, which keeps
// only a reference.
TAutoCadWriter::TAutoCadWriter(TVariant document, double scale, const TNestResult& layout, TPointD origin)
    : FDocument(std::move(document)), FScale(scale), FLayout(layout), FOrigin(origin)
{
    CheckPoint(origin);
    CheckPoint(OnSheet(layout.SheetCount - 1, {layout.Settings.SheetWidth, layout.Settings.SheetHeight}));
}

void TAutoCadWriter::Write(const QString& layerName, const std::vector<TNestPart>& parts, const TVariants& sources)
{
    FLayerName = TextValue(layerName);
    const TVariant modelSpace = FDocument.Get("ModelSpace");
    FDocument.Call("StartUndoMark");
    try {
        FLayer = FDocument.Get("Layers").Call("Add", {FLayerName});
        for (int sheet = 0; sheet < FLayout.SheetCount; ++sheet)
            AddFrame(modelSpace, sheet);
        for (const TNestPlacement& placement : FLayout.Placements)
            AddCopy(sources.at(placement.PartIndex), parts.at(placement.PartIndex).OriginMM, placement);
        FDocument.Call("EndUndoMark");
    } catch (const std::exception& error) {
        // With a complete rollback the original exception goes on with its own type; otherwise a
        // new one adds the notes to its message.
        if (const QString notes = RollBack(); !notes.isEmpty())
            throw EError(ErrorMessage(error) + notes);
        throw;
    }
}

// With sheets 1000 mm wide, sheet 2 starts 2 * (1000 + 20) = 2040 mm to the right of the origin.
TPointD TAutoCadWriter::OnSheet(int sheet, TPointD point) const
{
    return {FOrigin.X + sheet * (FLayout.Settings.SheetWidth + SheetGap) + point.X, FOrigin.Y + point.Y};
}

/// z is in drawing units.
TVariant TAutoCadWriter::MakePointArray(TPointD point, double z) const
{
    // At 25.4 mm per unit, 254 mm becomes 10.
    return std::vector<double>{point.X / FScale, point.Y / FScale, z};
}

void TAutoCadWriter::AddFrame(const TVariant& modelSpace, int sheet)
{
    const double width = FLayout.Settings.SheetWidth;
    const double height = FLayout.Settings.SheetHeight;
    const std::array<TPointD, 4> corners{{{0, 0}, {width, 0}, {width, height}, {0, height}}};
    for (std::size_t side = 0; side < corners.size(); ++side)
        AddFrameLine(modelSpace, OnSheet(sheet, corners[side]), OnSheet(sheet, corners[(side + 1) % corners.size()]));
}

void TAutoCadWriter::AddFrameLine(const TVariant& modelSpace, TPointD start, TPointD end)
{
    Adopt(modelSpace.Call("AddLine", {MakePointArray(start), MakePointArray(end)}));
}

// The turn comes before the move, because its axis runs through the part's origin where the source
// lies. The second axis point is one unit higher, so positive angles turn counterclockwise seen
// from above. The move then takes that origin to the placement's translation on its sheet.
void TAutoCadWriter::AddCopy(const TVariant& source, TPointD partOrigin, const TNestPlacement& placement)
{
    const TVariant copy = source.Call("Copy");
    Adopt(copy);
    if (const double turn = placement.Angle * RadiansPerDegree; std::abs(turn) > SmallestTurn)
        copy.Call("Rotate3D", {MakePointArray(partOrigin), MakePointArray(partOrigin, 1), turn});
    copy.Call("Move",
              {MakePointArray(partOrigin), MakePointArray(OnSheet(placement.SheetIndex, placement.Translation))});
}

void TAutoCadWriter::Adopt(const TVariant& entity)
{
    // Recorded before the layer is set, so that a failure there still gets the entity deleted.
    FMade.push_back(entity);
    entity.Put("Layer", FLayerName);
}

// Entities go before the layer, since AutoCAD does not delete a layer that is in use. The note on
// entities is assigned, not appended, so it appears once however many remain. The undo mark is
// closed last and thus takes in the deletions.
QString TAutoCadWriter::RollBack()
{
    QString notes;
    for (; !FMade.empty(); FMade.pop_back()) {
        if (!TryCall(FMade.back(), "Delete"))
            notes = " Bazı sonuç nesneleri temizlenemedi.";
    }
    if (FLayer.IsObject() && !TryCall(FLayer, "Delete"))
        notes += " Sonuç katmanı silinemedi.";
    if (!TryCall(FDocument, "EndUndoMark"))
        notes += " Geri alma grubu kapatılamadı.";
    return notes;
}
