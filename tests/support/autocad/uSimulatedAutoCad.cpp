/*
 * Simulates the part of AutoCAD's automation interface that tests need, on top of plain
 * TSimulatedDrawing data. The constructor publishes an application object as running; from there
 * the path leads through the active document to its layers, model space, selection and entities.
 * Their properties and methods are closures over the drawing, so a change made on either side is
 * seen at once by the other. Edits made through these objects pass through Changing, which demands
 * an open undo mark. The simulator and its drawings must outlive the objects handed out.
 */
#include "tests/support/autocad/uSimulatedAutoCad.h"

#include "common/uFormat.h"

#include <algorithm>

namespace {

// A broken rule is raised as the error of a server, so the code under test meets it as a failed
// automation call.
void Require(bool condition, const std::string& description)
{
    if (!condition)
        throw EAutomationError(rcServerException, description);
}

// Edits take their drawing from here, so one made without an undo mark fails before it alters
// anything. Entities that a test adds directly do not need a mark.
TSimulatedDrawing& Changing(TSimulatedDrawing& drawing)
{
    Require(drawing.OpenUndoMarks > 0, "A change outside an undo mark");
    return drawing;
}

/// The place in the plane of a point at the given height.
std::complex<double> PlanePoint(const TVariant& point, double z = 0)
{
    const std::vector<double>& coordinates = point.AsArray();
    // The height is compared exactly. Points are kept as complex numbers, so one at another height
    // must be refused and not flattened.
    Require(coordinates.size() == 3 && coordinates[2] == z, "Invalid point");
    return {coordinates[0], coordinates[1]};
}

// Only the properties that fit the kind of entity are published. The closures refer to the entity
// itself, so they may be used only while it remains in the drawing.
void PublishShape(TSimulatedObject& object, const TSimulatedEntity& entity)
{
    object.Property("Normal", [&] { return entity.Normal; });
    object.Property("Thickness", [&] { return entity.Thickness; });
    if (entity.ObjectName == "AcDbCircle") {
        object.Property("Radius", [&] { return entity.Radius; });
        object.Property("Center", [&] {
            return std::vector{entity.Points[0].real(), entity.Points[0].imag(), entity.Elevation};
        });
    } else if (entity.ObjectName == "AcDbPolyline") {
        object.Property("Closed", [&] { return entity.Closed; });
        object.Property("Elevation", [&] { return entity.Elevation; });
        object.Property("ConstantWidth", [&] { return entity.ConstantWidth; });
        // A polyline gives flat pairs without a height: (0, 0) and (2, 0) become 0, 0, 2, 0.
        object.Property("Coordinates", [&] {
            std::vector<double> coordinates;
            for (const auto point : entity.Points)
                coordinates.insert(coordinates.end(), {point.real(), point.imag()});
            return coordinates;
        });
        object.Method("GetBulge", 1, [&](const TVariants& arguments) {
            // A negative index turns into a huge unsigned number, so the check below refuses it as
            // well.
            const std::size_t vertex = arguments[0].AsInt();
            Require(vertex < entity.Points.size(), "Invalid index");
            // Bulges may be shorter than the list of points; a vertex without one starts a
            // straight segment. With four points and no bulges, 0 to 3 give 0.0 and 4 is an error.
            return vertex < entity.Bulges.size() ? entity.Bulges[vertex] : 0.0;
        });
    }
}

void PublishEditing(TSimulatedObject& object, TSimulatedDrawing& drawing, const std::string& handle)
{
    // The entity is looked up at each edit, so an edit after its deletion throws instead of
    // reaching a dead reference.
    const auto edit = [&drawing, handle]() -> TSimulatedEntity& { return Changing(drawing).Entities.at(handle); };
    object.Property(
        "Layer", [&drawing, handle] { return drawing.Entities.at(handle).Layer; },
        [&drawing, edit](const TVariant& name) {
            // The layer must already exist; assigning a name does not create it.
            Require(drawing.Layers.contains(name.AsText()), "Key not found");
            edit().Layer = name.AsText();
        });
    object.Method("Move", 2, [edit](const TVariants& arguments) {
        for (auto& point : edit().Points)
            point += PlanePoint(arguments[1]) - PlanePoint(arguments[0]);
        return TVariant();
    });
    object.Method("Rotate3D", 3, [edit](const TVariants& arguments) {
        const auto pivot = PlanePoint(arguments[0]);
        // The axis must run from height 0 to height 1 above the same place, which makes the turn
        // counter-clockwise in the plane.
        Require(PlanePoint(arguments[1], 1) == pivot, "Only the upward axis is simulated");
        for (auto& point : edit().Points)
            point = pivot + (point - pivot) * std::polar(1.0, arguments[2].AsDouble());
        return TVariant();
    });
    object.Method("Delete", 0, [&drawing, handle](const TVariants&) {
        Changing(drawing).Entities.erase(handle);
        return TVariant();
    });
}

} // namespace

// The single point is the centre.
TSimulatedEntity TSimulatedEntity::Circle(double x, double y, double radius)
{
    return {.ObjectName = "AcDbCircle", .Points = {{x, y}}, .Radius = radius};
}

TSimulatedEntity TSimulatedEntity::Polyline(std::vector<std::complex<double>> vertices, std::vector<double> bulges)
{
    return {.ObjectName = "AcDbPolyline", .Points = std::move(vertices), .Bulges = std::move(bulges)};
}

TSimulatedEntity TSimulatedEntity::Rectangle(double left, double bottom, double width, double height)
{
    // The corners run counter-clockwise from the lower left, without bulges, so all sides are
    // straight.
    return Polyline({{left, bottom}, {left + width, bottom}, {left + width, bottom + height}, {left, bottom + height}});
}

std::string TSimulatedDrawing::Add(const TSimulatedEntity& entity)
{
    // Handles are hexadecimal text that starts at a00 and goes on from the last key, so a09 is
    // followed by a0a. The map sorts them as text, which agrees with their numbers while they have
    // the same length.
    const int number = Entities.empty() ? 0xA00 : std::stoi(Entities.rbegin()->first, nullptr, 16) + 1;
    return Entities.emplace(Format("%x", number).toStdString(), entity).first->first;
}

// The selection keeps handles in the order given, and Item counts in that order.
void TSimulatedDrawing::AddSelected(const std::vector<TSimulatedEntity>& entities)
{
    for (const TSimulatedEntity& entity : entities)
        Selection.push_back(Add(entity));
}

TSimulatedAutoCad::TSimulatedAutoCad(TSimulatedPlatform& platform) : FPlatform(platform)
{
    const auto state = NewObject();
    // Read at each query, so a test can make AutoCAD busy or idle at any time.
    state->Property("IsQuiescent", [this] { return Quiescent; });
    const auto documents = NewObject();
    documents->Property("Count", [this] { return static_cast<std::int32_t>(FDrawings.size()); });

    const auto app = NewObject();
    app->Method("GetAcadState", 0, [state](const TVariants&) { return state; });
    app->Property("Documents", [documents] { return documents; });
    app->Property("ActiveDocument", [this] { return FActiveDocument; });
    // From here on, a search for a running AutoCAD finds this object.
    platform.Running["AutoCAD.Application"] = app;
}

TSimulatedDrawing& TSimulatedAutoCad::Open()
{
    // The new drawing becomes the active one, while earlier ones still count. Documents refer to
    // their drawings, so the container must not move its elements as it grows.
    FActiveDocument = DocumentObject(FDrawings.emplace_back());
    return FDrawings.back();
}

TVariant TSimulatedAutoCad::DocumentObject(TSimulatedDrawing& drawing)
{
    const auto document = NewObject();
    document->Property("Name", [&] { return drawing.Name; });
    document->Property("ReadOnly", [&] { return drawing.ReadOnly; });
    document->Property("Layers", [&] { return LayersObject(drawing); });
    document->Property("ModelSpace", [&] { return ModelSpaceObject(drawing); });
    document->Property("PickfirstSelectionSet", [&] { return SelectionObject(drawing); });
    document->Method("HandleToObject", 1,
                     [&](const TVariants& arguments) { return EntityObject(drawing, arguments[0].AsText()); });
    document->Method("GetVariable", 1, [&](const TVariants& arguments) {
        // Built anew at each call, so the values are current; a variable that is not listed
        // throws.
        const std::map<std::string, TVariant> variables{
            {"TILEMODE", drawing.TileMode}, {"INSUNITS", drawing.Units}, {"EXTMAX", drawing.ExtMax}};
        return variables.at(arguments[0].AsText());
    });
    document->Method("StartUndoMark", 0, [&](const TVariants&) {
        // Marks are counted, so they can be nested, and changes stay allowed until the last one
        // ends.
        ++drawing.OpenUndoMarks;
        return TVariant();
    });
    document->Method("EndUndoMark", 0, [&](const TVariants&) {
        --drawing.OpenUndoMarks;
        return TVariant();
    });
    return document;
}

TVariant TSimulatedAutoCad::LayersObject(TSimulatedDrawing& drawing)
{
    const auto layers = NewObject();
    layers->Method("Item", 1, [&](const TVariants& arguments) { return LayerObject(drawing, arguments[0].AsText()); });
    layers->Method("Add", 1, [&](const TVariants& arguments) {
        // A new layer starts unlocked. If the name exists, emplace changes nothing and the layer
        // keeps its lock.
        Changing(drawing).Layers.emplace(arguments[0].AsText(), false);
        return LayerObject(drawing, arguments[0].AsText());
    });
    return layers;
}

TVariant TSimulatedAutoCad::LayerObject(TSimulatedDrawing& drawing, const std::string& name)
{
    const auto layer = NewObject();
    layer->Property("Lock", [&drawing, name] { return drawing.Layers.at(name); });
    layer->Method("Delete", 0, [&drawing, name](const TVariants&) {
        // A layer still used by an entity cannot be deleted; its entities have to be moved or
        // deleted first.
        Require(std::ranges::none_of(drawing.Entities, [&](const auto& entry) { return entry.second.Layer == name; }),
                "Object is referenced");
        Changing(drawing).Layers.erase(name);
        return TVariant();
    });
    return layer;
}

TVariant TSimulatedAutoCad::ModelSpaceObject(TSimulatedDrawing& drawing)
{
    const auto modelSpace = NewObject();
    modelSpace->Property("ObjectID", [] { return TSimulatedEntity::ModelSpaceId; });
    modelSpace->Method("AddLine", 2, [&](const TVariants& ends) {
        // Both ends must lie at height 0, and the line gets the next free handle.
        return EntityObject(drawing, Changing(drawing).Add({"AcDbLine", {PlanePoint(ends[0]), PlanePoint(ends[1])}}));
    });
    return modelSpace;
}

TVariant TSimulatedAutoCad::SelectionObject(TSimulatedDrawing& drawing)
{
    const auto selection = NewObject();
    selection->Property("Count", [&] { return static_cast<std::int32_t>(drawing.Selection.size()); });
    selection->Method("Item", 1, [&](const TVariants& arguments) {
        // A selected entity that has been deleted since keeps its handle here and is reported as
        // unknown.
        return EntityObject(drawing, drawing.Selection.at(arguments[0].AsInt()));
    });
    return selection;
}

// Every request gives a new object for the same entity, so callers should recognise an entity by
// its handle.
TVariant TSimulatedAutoCad::EntityObject(TSimulatedDrawing& drawing, const std::string& handle)
{
    Require(drawing.Entities.contains(handle), "Unknown handle");
    const TSimulatedEntity& entity = drawing.Entities.at(handle);
    const auto object = NewObject();
    object->Property("Handle", [handle] { return handle; });
    object->Property("ObjectName", [&] { return entity.ObjectName; });
    object->Property("OwnerID", [&] { return entity.OwnerID; });
    // The copy takes over all the data of the entity, its layer included, under a handle of its
    // own.
    object->Method("Copy", 0, [&](const TVariants&) { return EntityObject(drawing, Changing(drawing).Add(entity)); });
    PublishShape(*object, entity);
    PublishEditing(*object, drawing, handle);
    return object;
}
