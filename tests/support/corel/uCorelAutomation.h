#pragma once

#include "tests/support/corel/uSimulatedCorel.h"

#include <any>
#include <thread>

// The automation objects of the simulated CorelDRAW. Tests have no need of them: they use uSimulatedCorel.h.

/// Raises what a server's own exception becomes.
[[noreturn]] void RaiseCdrError(const std::string& description);

double CdrUnitInMillimetres(int unit);

class TCdrObject : public TSimulatedObject {
public:
    /// The payload is what the object stands for when it comes back as an argument.
    TCdrObject(TSimulatedCorel& corel, std::any payload = {});

    TVariant Invoke(const std::string& member, TCallKind kind, const TVariants& arguments) override;
    /// A property that does not change while this object is in use.
    void Constant(const std::string& name, const TVariant& value);

    template <class T>
    static std::shared_ptr<T> Payload(const TVariant& value)
    {
        const auto* payload = std::any_cast<std::shared_ptr<T>>(&dynamic_cast<TCdrObject&>(value.AsObject()).FPayload);
        if (!payload)
            throw EAutomationError(rcTypeMismatch, "An object of another class was expected.");
        return *payload;
    }

    /// Empty for an object that every apartment may look up.
    std::optional<std::thread::id> Owner = std::this_thread::get_id();

private:
    TSimulatedCorel& FCorel;
    int FRun;
    std::any FPayload;
};

/// Makes the objects of one document. It is copied into their members.
class TCdrObjects {
public:
    TCdrObjects(TSimulatedCorel& corel, std::shared_ptr<TCdrDocument> document)
        : FCorel(&corel), FDocument(std::move(document))
    {
    }

    TVariant Document() const;
    TVariant Range(const TCdrShapes& initial) const;
    TVariant Curve(const TCdrCurve& initial) const;

private:
    using TShape = std::shared_ptr<TCdrShape>;

    std::shared_ptr<TCdrObject> New(std::any payload = {}) const;
    std::shared_ptr<TCdrObject> Collection(std::function<std::size_t()> count, std::function<TVariant(int)> item) const;
    TVariant Page(const std::shared_ptr<TCdrPage>& page) const;
    TVariant Layer(const std::shared_ptr<TCdrPage>& page, const std::shared_ptr<TCdrLayer>& layer) const;
    TVariant Shape(const TShape& shape) const;
    void AddGeometry(TCdrObject& object, const TShape& shape) const;
    void AddAppearance(TCdrObject& object, const TShape& shape) const;
    void AddEditing(TCdrObject& object, const TShape& shape) const;
    TVariant SubPath(const std::shared_ptr<TCdrCurve>& curve, std::size_t index) const;
    TVariant Segment(const TCdrSubPath& subPath, int index) const;

    /// A method that changes the document, and so is an undo step unless a command group is open.
    void Command(TCdrObject& object, const std::string& name, std::size_t argumentCount,
                 TSimulatedObject::TMethod call) const;
    void NoteChange(const std::string& member) const;
    /// Raises when the shape has been deleted.
    TCdrPlace PlaceOf(const TShape& shape) const;
    double Units(double millimetres) const { return millimetres / CdrUnitInMillimetres(FDocument->Unit); }
    double Millimetres(const TVariant& units) const { return units.AsDouble() * CdrUnitInMillimetres(FDocument->Unit); }
    QPointF Point(const TVariants& arguments, std::size_t first) const;

    TSimulatedCorel* FCorel;
    std::shared_ptr<TCdrDocument> FDocument;
};

/// Stands behind the object that CreateStructImportOptions gives.
struct TCdrImportOptions {};
