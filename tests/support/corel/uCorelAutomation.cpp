/*
 * Builds the object tree through which callers drive the simulated CorelDRAW, from a document
 * through pages, layers and shapes down to curves and segments. Member names are bound to lambdas
 * that act on the shared model of uCorelDrawing.h. Lengths are in the document's unit outside and
 * in millimetres inside. Changes to the document go through Command, or call NoteChange
 * themselves, to leave an undo step. An object that comes back as an argument is resolved through
 * its payload.
 */
#include "tests/support/corel/uCorelAutomation.h"

#include "designer/connectors/shared/uVariantText.h"
#include "tests/support/uTesting.h"

#include <algorithm>

namespace {

constexpr int RectangleType = 1;
constexpr int CurveType = 3;
constexpr int BottomLeft = 5;
constexpr int SvgFilter = 1345;

void Require(bool condition, const std::string& description)
{
    if (!condition)
        RaiseCdrError(description);
}

/// The item's number, counted from 1; raises when it has been removed.
template <class T>
int NumberIn(const std::vector<T>& items, const T& item)
{
    const auto found = std::ranges::find(items, item);
    Require(found != items.end(), "The referenced object no longer exists.");
    return static_cast<int>(found - items.begin()) + 1;
}

// Gives the point reached after that many segments, so a segment's zero-based index gives its
// start: 0 gives Start, 2 gives the end of segment 1.
QPointF EndOf(const TCdrSubPath& subPath, std::size_t segmentCount)
{
    return segmentCount == 0 ? subPath.Start : subPath.Segments[segmentCount - 1].End;
}

} // namespace

void RaiseCdrError(const std::string& description)
{
    throw EAutomationError(rcServerException, description);
}

// The factor takes a length to millimetres: 2 inches (unit 1) are 2 * 25.4 = 50.8. An unknown unit
// raises when a length is converted.
double CdrUnitInMillimetres(int unit)
{
    static const std::map<int, double> sizes{{1, 25.4}, {3, 1}, {4, 10}};
    Require(sizes.contains(unit), "Unknown unit.");
    return sizes.at(unit);
}

TCdrObject::TCdrObject(TSimulatedCorel& corel, std::any payload)
    : TSimulatedObject(corel.FPlatform), FCorel(corel), FRun(corel.FRun), FPayload(std::move(payload))
{
}

TVariant TCdrObject::Invoke(const std::string& member, TCallKind kind, const TVariants& arguments)
{
    // Checked before the run, so a foreign thread gets rcWrongThread even when the server is gone
    // too. An empty Owner turns this check off.
    if (Owner && *Owner != std::this_thread::get_id())
        throw EAutomationError(rcWrongThread, "The object belongs to another thread.");
    // FRun was copied at construction, so an object from an earlier run fails here before it
    // reaches the model.
    if (FRun != FCorel.FRun)
        throw EAutomationError(rcServerGone, "The RPC server is unavailable.");
    return TSimulatedObject::Invoke(member, kind, arguments);
}

void TCdrObject::Constant(const std::string& name, const TVariant& value)
{
    Property(name, [value] { return value; });
}

std::shared_ptr<TCdrObject> TCdrObjects::New(std::any payload) const
{
    return std::make_shared<TCdrObject>(*FCorel, std::move(payload));
}

// Both functions run at each access, so the collection follows its source. Numbers start at 1
// outside and at 0 for item: with three items, Item(1) asks for index 0, while Item(0) and Item(4)
// raise.
std::shared_ptr<TCdrObject> TCdrObjects::Collection(std::function<std::size_t()> count,
                                                    std::function<TVariant(int)> item) const
{
    auto object = New();
    object->Property("Count", [count] { return static_cast<int>(count()); });
    object->Method("Item", 1, [count, item](const TVariants& values) {
        const int number = values[0].AsInt();
        Require(number >= 1 && number <= static_cast<int>(count()), "Index out of range.");
        return item(number - 1);
    });
    return object;
}

void TCdrObjects::Command(TCdrObject& object, const std::string& name, std::size_t argumentCount,
                          TSimulatedObject::TMethod call) const
{
    // The copy of *this keeps the document alive and lets the object outlive the factory that made
    // it; a captured pointer would dangle.
    object.Method(name, argumentCount, [*this, name, call](const TVariants& values) {
        TVariant result = call(values);
        // Noted after the call has returned, so a command that raises leaves no undo step.
        NoteChange(name);
        return result;
    });
}

void TCdrObjects::NoteChange(const std::string& member) const
{
    if (FDocument->OpenCommandGroups == 0)
        FDocument->UndoSteps << QString::fromStdString(member);
}

// Searches by static id, because the pointer stays valid after a deletion and cannot show it.
// Fetch the place anew for each call: Siblings points into a list that edits can destroy.
TCdrPlace TCdrObjects::PlaceOf(const TShape& shape) const
{
    const auto place = FDocument->Find(shape->StaticID);
    Require(place.has_value(), "The referenced object no longer exists.");
    return *place;
}

QPointF TCdrObjects::Point(const TVariants& arguments, std::size_t first) const
{
    return {Millimetres(arguments[first]), Millimetres(arguments[first + 1])};
}

TVariant TCdrObjects::Document() const
{
    const auto object = New(FDocument);
    object->Property("Index", [*this] { return NumberIn(FCorel->Documents, FDocument); });
    object->Property("Active", [*this] { return FCorel->ActiveDocument == FDocument; });
    object->Property("Name", [*this] { return TextValue(FDocument->Name); });
    object->Property("FullFileName", [*this] { return TextValue(FDocument->FullFileName); });
    object->Property("Unit", [*this] { return FDocument->Unit; });
    object->Property("ActivePage", [*this] { return Page(FDocument->ActivePage); });
    object->Property("ActiveLayer", [*this] { return Layer(FDocument->ActivePage, FDocument->ActivePage->Layers[0]); });
    object->Method("BeginCommandGroup", 1, [*this](const TVariants& values) {
        // The name must be noted before the count rises, or NoteChange would find a group open and
        // drop it. Nested groups rely on this: opening A, then B, leaves the single step A.
        NoteChange(values[0].AsText());
        ++FDocument->OpenCommandGroups;
        return TVariant();
    });
    object->Method("EndCommandGroup", 0, [*this](const TVariants&) {
        Require(FDocument->OpenCommandGroups > 0, "No command group is open.");
        --FDocument->OpenCommandGroups;
        return TVariant();
    });
    return object;
}

TVariant TCdrObjects::Page(const std::shared_ptr<TCdrPage>& page) const
{
    const auto object = New();
    object->Property("Index", [*this, page] { return NumberIn(FDocument->Pages, page); });
    object->Property("Name", [page] { return TextValue(page->Name); });
    object->Property("RightX", [*this, page] { return Units(page->Bounds.right()); });
    object->Property("BottomY", [*this, page] { return Units(page->Bounds.top()); });
    object->Property("Layers", [*this, page] {
        return Collection([page] { return page->Layers.size(); },
                          [*this, page](int index) { return Layer(page, page->Layers[index]); });
    });
    Command(*object, "CreateLayer", 1,
            [*this, page](const TVariants& values) { return Layer(page, page->AddLayer(TextOf(values[0]))); });
    // The arguments are name, type, static id and whether to look inside groups. Find searches the
    // whole document, so its result is narrowed here: the page must match, and without the last
    // argument the shape must be directly in its layer's list. A miss gives an empty object
    // reference instead of raising.
    object->Method("FindShape", 4, [*this, page](const TVariants& values) {
        Require(values[0].AsText().empty() && values[1].AsInt() == 0, "Only static ids are searched for here.");
        const auto place = FDocument->Find(values[2].AsInt());
        const bool found =
            place && place->Page == page && (values[3].AsBool() || place->Siblings == &place->Layer->Shapes);
        return found ? Shape(place->Shape) : TVariant(TVariant::TObject());
    });
    return object;
}

TVariant TCdrObjects::Layer(const std::shared_ptr<TCdrPage>& page, const std::shared_ptr<TCdrLayer>& layer) const
{
    const auto object = New(layer);
    object->Property("Name", [layer] { return TextValue(layer->Name); });
    // The first four arguments are x, y, width and height; the other four are not read. In inches,
    // a width of 2 makes the curve 50.8 mm wide.
    Command(*object, "CreateRectangle2", 8, [*this, layer](const TVariants& values) {
        const QPointF corner = Point(values, 0);
        const QPointF size = Point(values, 2);
        const TCdrCurve curve = CdrRectangle(corner.x(), corner.y(), size.x(), size.y());
        return Shape(FDocument->Insert(*layer, {.Type = RectangleType, .Curve = curve}));
    });
    Command(*object, "CreateCurve", 1, [*this, layer](const TVariants& values) {
        return Shape(FDocument->Insert(*layer, {.Curve = *TCdrObject::Payload<TCdrCurve>(values[0])}));
    });
    Command(*object, "Import", 3, [layer](const TVariants& values) {
        Require(values[1].AsInt() == SvgFilter, "Unknown filter.");
        // Fetched for its type check alone, which must pass before the import is recorded. No
        // shapes are made from the file.
        TCdrObject::Payload<TCdrImportOptions>(values[2]);
        layer->Imports.push_back({TextOf(values[0]), ContentOf(TextOf(values[0]))});
        return TVariant();
    });
    Command(*object, "Delete", 0, [*this, page, layer](const TVariants&) {
        page->Layers.erase(page->Layers.begin() + NumberIn(page->Layers, layer) - 1);
        // Must follow the erasure: Find reaches shapes through the layers, so those of the erased
        // layer are no longer found and leave the selection.
        std::erase_if(FDocument->Selection, [&](const TShape& shape) { return !FDocument->Find(shape->StaticID); });
        return TVariant();
    });
    return object;
}

TVariant TCdrObjects::Range(const TCdrShapes& initial) const
{
    // Shared so that Count, Item, Add and CreateSelection work on one list; separate copies would
    // hide what Add appends. The shapes themselves are still the document's.
    const auto shapes = std::make_shared<TCdrShapes>(initial);
    const auto object =
        Collection([shapes] { return shapes->size(); }, [*this, shapes](int index) { return Shape((*shapes)[index]); });
    object->Method("Add", 1, [shapes](const TVariants& values) {
        shapes->push_back(TCdrObject::Payload<TCdrShape>(values[0]));
        return TVariant();
    });
    object->Method("CreateSelection", 0, [*this, shapes](const TVariants&) {
        // Replaces the selection, so an empty range clears it. No undo step is noted.
        FDocument->Selection = *shapes;
        return TVariant();
    });
    return object;
}

// StaticID, Page and Layer go through PlaceOf and raise once the shape is deleted; Type and Name
// read the retained shape and still answer.
TVariant TCdrObjects::Shape(const TShape& shape) const
{
    const auto object = New(shape);
    object->Property("StaticID", [*this, shape] { return PlaceOf(shape).Shape->StaticID; });
    object->Property("Type", [shape] { return shape->Type; });
    object->Property(
        "Name", [shape] { return TextValue(shape->Name); },
        [*this, shape](const TVariant& name) {
            shape->Name = TextOf(name);
            // A property setter does not pass through Command, so it notes the change itself.
            NoteChange("Name");
        });
    object->Property("Page", [*this, shape] { return Page(PlaceOf(shape).Page); });
    object->Property("Layer", [*this, shape] { return Layer(PlaceOf(shape).Page, PlaceOf(shape).Layer); });
    object->Property("Shapes", [*this, shape] { return Range(shape->Members); });
    AddGeometry(*object, shape);
    AddAppearance(*object, shape);
    AddEditing(*object, shape);
    return object;
}

void TCdrObjects::AddGeometry(TCdrObject& object, const TShape& shape) const
{
    // The bounds are worked out at each read, so they follow moves and rotations. The getter is
    // captured by copy because the property outlives this call.
    const auto measure = [&](const char* name, qreal (QRectF::*side)() const) {
        object.Property(name, [*this, shape, side] { return Units((shape->Bounds().*side)()); });
    };
    measure("LeftX", &QRectF::left);
    measure("RightX", &QRectF::right);
    // With y up, top() is the smaller y: a rectangle with its bottom at 10 and a height of 5 has
    // top() 10 and bottom() 15.
    measure("BottomY", &QRectF::top);
    measure("TopY", &QRectF::bottom);
    measure("SizeWidth", &QRectF::width);
    measure("SizeHeight", &QRectF::height);
    object.Property("RotationAngle", [shape] { return shape->Rotation; });
    object.Property("DisplayCurve", [*this, shape] {
        // Callers must expect an empty object reference here. Otherwise they get a copy of the
        // curve, and edits to it do not reach the shape.
        return shape->HasDisplayCurve ? Curve(shape->Curve) : TVariant(TVariant::TObject());
    });
}

void TCdrObjects::AddAppearance(TCdrObject& object, const TShape& shape) const
{
    object.Property("Effects", [*this, shape] {
        const auto effects = New();
        effects->Constant("Count", shape->Effects);
        return effects;
    });
    object.Property("Style", [*this, shape] {
        const auto style = New(), fill = New();
        fill->Constant("WindingFill", shape->WindingFill);
        style->Constant("Fill", fill);
        return style;
    });
    object.Property("Fill", [*this, shape] {
        const auto fill = New();
        fill->Property("Type", [shape] { return shape->Filled ? 1 : 0; });
        Command(*fill, "ApplyNoFill", 0, [shape](const TVariants&) {
            shape->Filled = false;
            return TVariant();
        });
        return fill;
    });
    object.Property("Outline", [*this, shape] {
        const auto outline = New(), colour = New();
        Command(*colour, "CopyAssign", 1, [shape](const TVariants& values) {
            shape->OutlineColour = *TCdrObject::Payload<QColor>(values[0]);
            return TVariant();
        });
        outline->Constant("Color", colour);
        outline->Property(
            "Width", [*this, shape] { return Units(shape->OutlineWidth); },
            [*this, shape](const TVariant& width) {
                // Kept in millimetres, so a later change of unit alters the number read and not
                // the line: 0.2 mm reads as 0.2 in unit 3 and 0.02 in unit 4.
                shape->OutlineWidth = Millimetres(width);
                NoteChange("Width");
            });
        return outline;
    });
}

void TCdrObjects::AddEditing(TCdrObject& object, const TShape& shape) const
{
    Command(object, "CopyToLayer", 1, [*this, shape](const TVariants& values) {
        return Shape(FDocument->Insert(*TCdrObject::Payload<TCdrLayer>(values[0]), *PlaceOf(shape).Shape));
    });
    Command(object, "Duplicate", 2, [*this, shape](const TVariants& values) {
        // The copy goes directly into the layer's list, even when the original is inside a group.
        const TShape copy = FDocument->Insert(*PlaceOf(shape).Layer, *shape);
        copy->Move(Millimetres(values[0]), Millimetres(values[1]));
        return Shape(copy);
    });
    Command(object, "ConvertToCurves", 0, [shape](const TVariants&) {
        shape->Type = CurveType;
        shape->HasDisplayCurve = true;
        return TVariant();
    });
    Command(object, "RotateEx", 3, [*this, shape](const TVariants& values) {
        const double angle = values[0].AsDouble();
        const QPointF centre = Point(values, 1);
        // QTransform applies the last call first: the centre moves to the origin, the shape turns,
        // and the centre moves back. Turning (15, 0) by 90 degrees about (10, 0) gives (10, 5),
        // which is counterclockwise with y up.
        shape->Transform(
            QTransform::fromTranslate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y()));
        // The remainder keeps its sign: 270 + 180 gives 90, and 0 - 90 stays -90.
        shape->Rotation = std::fmod(shape->Rotation + angle, 360);
        return TVariant();
    });
    Command(object, "SetPositionEx", 3, [*this, shape](const TVariants& values) {
        Require(values[0].AsInt() == BottomLeft, "Only the bottom-left corner is a reference point here.");
        // topLeft() is the lower left corner here. From (10, 20) to a target of (25, 15) the shift
        // is (15, -5).
        const QPointF shift = Point(values, 1) - shape->Bounds().topLeft();
        shape->Move(shift.x(), shift.y());
        return TVariant();
    });
    Command(object, "Delete", 0, [*this, shape](const TVariants&) {
        FDocument->Delete(PlaceOf(shape).Shape);
        return TVariant();
    });
}

TVariant TCdrObjects::Curve(const TCdrCurve& initial) const
{
    // The sub-path objects share this copy, and it is the payload, so CreateCurve reads what they
    // appended. Building it does not change the document, hence plain methods instead of Command.
    const auto curve = std::make_shared<TCdrCurve>(initial);
    const auto object = New(curve);
    object->Property("SubPaths", [*this, curve] {
        return Collection([curve] { return curve->size(); },
                          [*this, curve](int index) { return SubPath(curve, index); });
    });
    object->Method("CreateSubPath", 2, [*this, curve](const TVariants& values) {
        curve->push_back({Point(values, 0)});
        return SubPath(curve, curve->size() - 1);
    });
    return object;
}

TVariant TCdrObjects::SubPath(const std::shared_ptr<TCdrCurve>& curve, std::size_t index) const
{
    // Looked up by index at each use, because CreateSubPath can reallocate the vector and would
    // leave a stored reference dangling.
    const auto path = [curve, index]() -> TCdrSubPath& { return (*curve)[index]; };
    const auto append = [path](const TCdrSegment& segment, const TVariant& atBeginning) {
        Require(!atBeginning.AsBool() && !path().Closed, "Segments go to the end of an open sub-path here.");
        path().Segments.push_back(segment);
        return TVariant();
    };
    const auto object = New();
    object->Property(
        "Closed", [path] { return path().Closed; },
        [path](const TVariant& closed) {
            path().Closed = closed.AsBool();
            // Closing adds the missing line to Start: a path from (0, 0) through (10, 0) to (10,
            // 10) goes from two segments to three. An end already at Start adds nothing, and
            // reopening does not remove the line.
            if (path().Closed && EndOf(path(), path().Segments.size()) != path().Start)
                path().Segments.push_back({path().Start});
        });
    object->Property("Segments", [*this, path] {
        return Collection([path] { return path().Segments.size(); },
                          [*this, path](int segment) { return Segment(path(), segment); });
    });
    object->Method("AppendLineSegment", 3,
                   [*this, append](const TVariants& values) { return append({Point(values, 0)}, values[2]); });
    object->Method("AppendCurveSegment2", 7, [*this, append](const TVariants& values) {
        return append({Point(values, 0), 1, Point(values, 2), Point(values, 4)}, values[6]);
    });
    return object;
}

// Values are read and converted once, so the object ignores later edits and changes of unit.
TVariant TCdrObjects::Segment(const TCdrSubPath& subPath, int index) const
{
    const auto addPoint = [&](const std::shared_ptr<TCdrObject>& owner, const std::string& name, QPointF point) {
        owner->Constant(name + "X", Units(point.x()));
        owner->Constant(name + "Y", Units(point.y()));
        return owner;
    };
    const TCdrSegment& segment = subPath.Segments[index];
    const auto object = New();
    object->Constant("Type", segment.Type);
    object->Constant("StartNode", addPoint(New(), "Position", EndOf(subPath, index)));
    object->Constant("EndNode", addPoint(New(), "Position", segment.End));
    addPoint(object, "StartingControlPoint", segment.Control1);
    addPoint(object, "EndingControlPoint", segment.Control2);
    return object;
}
