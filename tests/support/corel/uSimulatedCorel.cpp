/*
 * Registers a CorelDRAW version on the simulated platform and builds the application object that a
 * client gets when it starts. The platform's start callback and the object's members work on this
 * instance through `this`, so it has to outlive their use. Start, Quit and NewDocument act on the
 * same state that those members read, which lets a test and its client see each other's changes.
 */
#include "tests/support/corel/uSimulatedCorel.h"

#include "tests/support/corel/uCorelAutomation.h"

TSimulatedCorel::TSimulatedCorel(TSimulatedPlatform& platform, int versionMajor)
    : FPlatform(platform), FVersionMajor(versionMajor)
{
    platform.SetText({TRegistryRoot::ClassesRoot, ProgId() + "\\CLSID"}, "", "{00000000-0000-0000-0000-000000000000}");
    platform.Startable[ProgId()] = [this] { return Start(); };
}

TVariant TSimulatedCorel::Start()
{
    // The entry in Running is what counts as running: a second start returns the same object, and
    // the first start after Quit builds a new one.
    if (!FPlatform.Running.contains(ProgId()))
        FPlatform.Running[ProgId()] = NewApplicationObject();
    return FPlatform.Running[ProgId()];
}

void TSimulatedCorel::Quit()
{
    FPlatform.Running.erase(ProgId());
    ++FRun;
}

TCdrDocument& TSimulatedCorel::NewDocument(const QString& name)
{
    Start();
    ActiveDocument = Documents.emplace_back(std::make_shared<TCdrDocument>(name));
    return *ActiveDocument;
}

std::string TSimulatedCorel::ProgId() const
{
    return "CorelDRAW.Application." + std::to_string(FVersionMajor);
}

TVariant TSimulatedCorel::NewApplicationObject()
{
    // Looks the document up at each call, so an object obtained earlier follows a later change of
    // the active document.
    const auto active = [this] {
        if (!ActiveDocument)
            RaiseCdrError("No document is active.");
        return TCdrObjects(*this, ActiveDocument);
    };
    const auto object = std::make_shared<TCdrObject>(*this);
    object->Owner.reset();
    object->Constant("VersionMajor", FVersionMajor);
    object->Constant("Version", "Version " + std::to_string(FVersionMajor) + ".0");
    object->Property(
        "Visible", [this] { return Visible; }, [this](const TVariant& value) { Visible = value.AsBool(); });
    object->Property("Documents", [this] {
        const auto documents = std::make_shared<TCdrObject>(*this);
        documents->Property("Count", [this] { return static_cast<int>(Documents.size()); });
        return documents;
    });
    // Tests for a document first, so that without one this yields an empty variant where
    // ActiveSelectionRange raises an error.
    object->Property("ActiveDocument", [this, active] { return ActiveDocument ? active().Document() : TVariant(); });
    // active() is evaluated before the argument, so it raises its error before a null
    // ActiveDocument could be dereferenced.
    object->Property("ActiveSelectionRange", [this, active] { return active().Range(ActiveDocument->Selection); });
    object->Method("CreateDocument", 0, [this, active](const TVariants&) {
        NewDocument("Adsız-1");
        return active().Document();
    });
    object->Method("CreateShapeRange", 0, [active](const TVariants&) { return active().Range({}); });
    object->Method("CreateCurve", 1, [this](const TVariants& values) {
        return TCdrObjects(*this, TCdrObject::Payload<TCdrDocument>(values[0])).Curve({});
    });
    object->Method("CreateRGBColor", 3, [this](const TVariants& values) {
        const auto colour = std::make_shared<QColor>(values[0].AsInt(), values[1].AsInt(), values[2].AsInt());
        return std::make_shared<TCdrObject>(*this, colour);
    });
    object->Method("CreateStructImportOptions", 0, [this](const TVariants&) {
        return std::make_shared<TCdrObject>(*this, std::make_shared<TCdrImportOptions>());
    });
    object->Method("ConvertUnits", 3, [](const TVariants& values) {
        // Goes through millimetres: 2 in a unit of 25.4 mm becomes 50.8 / 10 = 5.08 in a unit of
        // 10 mm.
        return values[0].AsDouble() * CdrUnitInMillimetres(values[1].AsInt()) / CdrUnitInMillimetres(values[2].AsInt());
    });
    return object;
}
