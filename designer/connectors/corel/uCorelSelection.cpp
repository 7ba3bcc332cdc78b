/*
 * Remembers the shapes selected in CorelDRAW and turns them into parts for nesting. ReadSelection
 * keeps the document, the page, a shape range and a snapshot of each shape's properties. Before
 * outlines are read, ReadParts compares the live shapes with that snapshot. Snapshot entry i,
 * range item i + 1, group mode i and part i all stand for the same shape, so their order must stay
 * in step. The parts, tolerance and modes of the last import are kept so that the export can
 * repeat the same reading.
 */
#include "designer/connectors/corel/uCorelSelection.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelGeometry.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/shared/uSourcePart.h"
#include "designer/connectors/shared/uVariantText.h"

namespace {

int IndexOf(const TVariant& documentOrPage)
{
    return documentOrPage.Get("Index").AsInt();
}

// All three must match: files of the same name in different folders are told apart by their path.
bool IsSameDocument(const TVariant& first, const TVariant& second)
{
    const auto same = [&](const char* member) { return first.Get(member).AsText() == second.Get(member).AsText(); };
    return IndexOf(first) == IndexOf(second) && same("FullFileName") && same("Name");
}

bool HasSameProperties(const TCorelShapeInfo& first, const TCorelShapeInfo& second)
{
    const auto same = [&](double TCorelShapeInfo::*value) {
        // One tolerance serves both the lengths in millimetres and the rotation in degrees.
        return std::abs(first.*value - second.*value) <= ContactTolerance;
    };
    return first.ShapeType == second.ShapeType && first.Name == second.Name && first.LayerName == second.LayerName &&
           same(&TCorelShapeInfo::LeftMM) && same(&TCorelShapeInfo::BottomMM) && same(&TCorelShapeInfo::WidthMM) &&
           same(&TCorelShapeInfo::HeightMM) && same(&TCorelShapeInfo::Rotation);
}

/// Reads a property; a failure names it as Class.Member.
TVariant ReadNamed(const TVariant& object, const QString& className, const char* member)
{
    return WithContext(className + u'.' + member, [&] { return object.Get(member); });
}

} // namespace

// FTolerance keeps its old value, which does no harm because the export refuses to run without
// parts.
void TCorelSelection::Clear()
{
    FRange = FPage = FDocument = {};
    FInfo = {};
    FParts.clear();
    FGroupModes.clear();
}

bool TCorelSelection::HasSelection() const
{
    return HasDispatch(FRange) && !FInfo.Shapes.empty();
}

TCorelSelectionInfo TCorelSelection::ReadSelection()
{
    Clear();
    try {
        RememberSelection();
    } catch (...) {
        // RememberSelection fills the members step by step, so a failure halfway would otherwise
        // leave a partial selection that HasSelection accepts.
        Clear();
        throw;
    }
    return FInfo;
}

void TCorelSelection::RememberSelection()
{
    const TVariant& app = FConnection.App();
    FDocument = WithContext("Application.ActiveDocument", [&] { return FConnection.ActiveDocument(); });
    FPage = ReadNamed(FDocument, "Document", "ActivePage");
    const TVariant selected = ReadNamed(app, "Application", "ActiveSelectionRange");
    const int count = ReadNamed(selected, "ShapeRange", "Count").AsInt();
    if (count == 0)
        throw ECorelError("Seçili nesne yok. CorelDRAW’da nesneleri seçip tekrar okuyun.");

    FRange = WithContext("Application.CreateShapeRange()", [&] { return InvokeMethodNoArgs(app, "CreateShapeRange"); });
    FInfo.DocumentName = TextOf(ReadNamed(FDocument, "Document", "Name"));
    FInfo.PageName = TextOf(ReadNamed(FPage, "Page", "Name"));
    FInfo.PageIndex = ReadNamed(FPage, "Page", "Index").AsInt();

    for (int number = 1; number <= count; ++number) {
        const TVariant shape =
            WithContext(Format("ShapeRange.Item[%d]", number), [&] { return ItemOf(selected, number); });
        // VerifyShapeUnchanged looks for shapes on FPage only, so a shape from another page could
        // not be verified later.
        if (WithContext(Format("Nesne %d / Shape.Page", number), [&] { return IndexOf(shape.Get("Page")); }) !=
            FInfo.PageIndex)
            throw ECorelError("Seçim yalnızca aktif sayfadaki nesnelerden oluşmalıdır.");
        // The snapshot and the range grow in the same pass and order, which is what lets Source
        // find the shape for an index.
        FInfo.Shapes.push_back(
            WithContext(Format("Nesne %d özellikleri", number), [&] { return ReadShapeInfo(shape); }));
        WithContext(Format("ShapeRange.Add (nesne %d)", number), [&] { InvokeMethod(FRange, "Add", {shape}); });
    }
}

TCorelShapeInfo TCorelSelection::ReadShapeInfo(const TVariant& shape) const
{
    // The unit is read afresh for each shape. The snapshot holds millimetres, so switching the
    // document's unit between two readings does not make the shapes look changed.
    const int unit = ReadNamed(FDocument, "Document", "Unit").AsInt();
    const auto read = [&](const char* member) { return ReadNamed(shape, "Shape", member); };
    const auto millimetres = [&](const char* member) {
        return WithContext(Format("Shape.%s / Application.ConvertUnits", member), [&] {
            const double length = shape.Get(member).AsDouble();
            return InvokeMethod(FConnection.App(), "ConvertUnits", {length, unit, CorelMillimetre}).AsDouble();
        });
    };
    // Lengths are converted before they are stored: a SizeWidth of 2 in a document in inches
    // becomes 50.8.
    return {.StaticID = read("StaticID").AsInt(),
            .Name = TextOf(read("Name")),
            .ShapeType = read("Type").AsInt(),
            .LayerName = TextOf(ReadNamed(read("Layer"), "Layer", "Name")),
            .LeftMM = millimetres("LeftX"),
            .BottomMM = millimetres("BottomY"),
            .WidthMM = millimetres("SizeWidth"),
            .HeightMM = millimetres("SizeHeight"),
            .Rotation = read("RotationAngle").AsDouble()};
}

TVariant TCorelSelection::Source(int index) const
{
    // Our indexes begin at 0 and CorelDRAW's at 1, so index 0 is item 1.
    return ItemOf(FRange, index + 1);
}

// Checks from coarse to fine. The document and page come first because the shapes are then looked
// up on the remembered FPage.
void TCorelSelection::VerifySelectionUnchanged() const
{
    if (!HasSelection())
        throw ECorelError("Önce seçili nesneleri okuyun.");
    const TVariant document = FConnection.ActiveDocument();
    if (!IsSameDocument(document, FDocument))
        throw ECorelError("Aktif belge değişti. Seçili nesneleri yeniden okuyun.");
    if (IndexOf(document.Get("ActivePage")) != IndexOf(FPage))
        throw ECorelError("Aktif sayfa değişti. Seçili nesneleri yeniden okuyun.");
    for (int index = 0; index < std::ssize(FInfo.Shapes); ++index)
        VerifyShapeUnchanged(index);
}

// Reaches the shape by two ways, through its static id on the page and through its place in our
// range. Both must lead to the same id on the remembered page before the properties are compared.
void TCorelSelection::VerifyShapeUnchanged(int index) const
{
    const TCorelShapeInfo& stored = FInfo.Shapes[index];
    const TVariant found = FindShape(FPage, stored.StaticID);
    if (!HasDispatch(found))
        throw ECorelError(Format("Kaynak nesne silinmiş (ID %d). Seçimi yeniden okuyun.", stored.StaticID));
    const TVariant kept = Source(index);
    if (found.Get("StaticID").AsInt() != kept.Get("StaticID").AsInt() || IndexOf(kept.Get("Page")) != IndexOf(FPage))
        throw ECorelError("Kaynak nesne değişti. Seçimi yeniden okuyun.");
    // Covers type, name, layer, bounds and rotation, but not the outline. A node moved within
    // unchanged bounds passes here; the export finds it when it compares the contours.
    if (!HasSameProperties(ReadShapeInfo(found), stored))
        throw ECorelError("Okunan nesnelerin özellikleri değişti. Seçimi yeniden okuyun.");
}

std::vector<TNestPart> TCorelSelection::ImportParts(double tolerance, const TNestCancel& cancel,
                                                    const TGroupPlacementModes& groupModes)
{
    // Read into FParts first: if ReadParts throws, the parts, tolerance and modes of the previous
    // import still belong together.
    FParts = ReadParts(tolerance, cancel, groupModes);
    FTolerance = tolerance;
    FGroupModes = groupModes;
    return FParts;
}

std::vector<TNestPart> TCorelSelection::ReadParts(double tolerance, const TNestCancel& cancel,
                                                  const TGroupPlacementModes& groupModes) const
{
    VerifySelectionUnchanged();
    // An empty list means gpmBounds throughout. Otherwise there must be one entry for each shape,
    // groups or not, because the list is indexed by shape.
    if (!groupModes.empty() && groupModes.size() != FInfo.Shapes.size())
        throw ECorelError("Grup yerleşim seçenekleri geçerli seçimle uyuşmuyor.");

    const double scale = MillimetresPerUnit(FConnection.App(), FDocument);
    std::vector<TNestPart> parts;
    for (int index = 0; index < std::ssize(FInfo.Shapes); ++index) {
        CheckGeometryCancelled(cancel);
        // Shapes that are not groups get gpmBounds whatever their entry says. ReadPart relies on
        // this: there gpmContour means that the shape is a group.
        const bool hasMode = !groupModes.empty() && FInfo.Shapes[index].ShapeType == cstGroup;
        parts.push_back(ReadPart(index, scale, tolerance, cancel, hasMode ? groupModes[index] : gpmBounds));
    }
    return parts;
}

TNestPart TCorelSelection::ReadPart(int index, double scale, double tolerance, const TNestCancel& cancel,
                                    TGroupPlacementMode mode) const
{
    const TCorelShapeInfo& info = FInfo.Shapes[index];
    const TVariant shape = Source(index);
    TCorelOutline outline;
    try {
        outline = CorelShapeToRegion(shape, scale, tolerance, cancel, mode);
    } catch (const ENestCancelled&) {
        // Caught ahead of the general handler, so that a cancelled reading is not reported as a
        // faulty shape.
        throw;
    } catch (const std::exception& error) {
        if (mode == gpmContour)
            throw ECorelGroupContourError(Format(
                "Grup %d (ID %d) için gerçek kontur okunamadı. Bu grup için Dış çerçeve seçip yeniden deneyin. %s",
                index + 1, info.StaticID, ErrorMessage(error)));
        throw ECorelError(Format("Nesne %d (ID %d): %s", index + 1, info.StaticID, ErrorMessage(error)));
    }

    if (outline.Region.Contours.empty())
        throw ECorelError("Boş nesne geometrisi.");
    TNestPart part = PartOfSource(index, info.Name, outline.Region, outline.IsLinear, tolerance);
    // Lets the export check that a fresh reading at this index came from the same shape.
    part.SourceShapeID = info.StaticID;
    return part;
}
