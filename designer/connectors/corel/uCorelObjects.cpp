/*
 * Wraps the automation calls that reading and exporting share: walking collections, converting
 * units, reading curve segments and making changes undoable as one step. The readers hold no state
 * and let the exception of a failed call through. For writing, DrawOnNewLayer opens a
 * TCommandGroup, creates the layer, runs the caller's drawing and closes the group.
 */
#include "designer/connectors/corel/uCorelObjects.h"

#include "designer/connectors/shared/uVariantText.h"

namespace {

constexpr int AnyShapeType = 0;
constexpr int LineSegment = 0;
constexpr int CubicSegment = 1;

TPointD ReadPoint(const TVariant& owner, const char* memberX, const char* memberY)
{
    return {owner.Get(memberX).AsDouble(), owner.Get(memberY).AsDouble()};
}

} // namespace

int CountOf(const TVariant& collection)
{
    return collection.Get("Count").AsInt();
}

TVariant ItemOf(const TVariant& collection, int number)
{
    return collection.Get("Item", {number});
}

TVariants ItemsOf(const TVariant& collection)
{
    TVariants items;
    // The count is read once, so the collection must not grow or shrink while it is walked.
    for (int number = 1, count = CountOf(collection); number <= count; ++number)
        items.push_back(ItemOf(collection, number));
    return items;
}

double MillimetresPerUnit(const TVariant& application, const TVariant& document)
{
    // Converting a length of 1 yields a factor: a document in centimetres gives 10.
    return InvokeMethod(application, "ConvertUnits", {1, document.Get("Unit").AsInt(), CorelMillimetre}).AsDouble();
}

int ShapeTypeOf(const TVariant& shape)
{
    return shape.Get("Type").AsInt();
}

bool HasEffects(const TVariant& shape)
{
    return CountOf(shape.Get("Effects")) > 0;
}

bool HasWindingFill(const TVariant& shape)
{
    return shape.Get("Style").Get("Fill").Get("WindingFill").AsBool();
}

TVariant FindShape(const TVariant& page, int staticId)
{
    return InvokeMethod(page, "FindShape", {"", AnyShapeType, staticId, true});
}

std::optional<TCurveSegment> ReadSegment(const TVariant& segment, double scale)
{
    TCurveSegment result;
    result.P0 = ReadPoint(segment.Get("StartNode"), "PositionX", "PositionY") * scale;
    result.P3 = ReadPoint(segment.Get("EndNode"), "PositionX", "PositionY") * scale;
    switch (segment.Get("Type").AsInt()) {
    case LineSegment:
        result.Kind = skLine;
        return result;
    case CubicSegment:
        result.Kind = skCubic;
        result.P1 = ReadPoint(segment, "StartingControlPointX", "StartingControlPointY") * scale;
        result.P2 = ReadPoint(segment, "EndingControlPointX", "EndingControlPointY") * scale;
        return result;
    default:
        return std::nullopt;
    }
}

TCommandGroup::TCommandGroup(TVariant document, const QString& name) : FDocument(std::move(document))
{
    InvokeMethod(FDocument, "BeginCommandGroup", {TextValue(name)});
}

TCommandGroup::~TCommandGroup()
{
    try {
        // End empties FDocument, so a group that was closed normally is not closed a second time
        // here.
        if (HasDispatch(FDocument))
            End();
    } catch (const std::exception&) {
        // The failure that is already on its way tells the user more.
    }
}

void TCommandGroup::End()
{
    InvokeMethodNoArgs(FDocument, "EndCommandGroup");
    // Emptied only after the call has succeeded; if EndCommandGroup throws, the destructor tries
    // once more.
    FDocument = {};
}

void DrawOnNewLayer(const TVariant& document, const TVariant& page, const QString& undoName, const QString& layerName,
                    const std::function<void(const TVariant& layer)>& draw)
{
    // Stands outside the try block, so that after a failed drawing the layer is deleted while the
    // group is still open, and the destructor closes the group afterwards.
    TCommandGroup group(document, undoName);
    const TVariant layer = InvokeMethod(page, "CreateLayer", {TextValue(layerName)});
    try {
        draw(layer);
        group.End();
    } catch (const std::exception& error) {
        try {
            if (HasDispatch(layer))
                InvokeMethodNoArgs(layer, "Delete");
        } catch (const std::exception& second) {
            // The layer is still in the document, so the user gets both messages.
            throw ECorelError(ErrorMessage(error) + "; sonuç katmanı temizlenemedi: " + ErrorMessage(second));
        }
        throw;
    }
}
