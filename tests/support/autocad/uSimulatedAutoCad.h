#pragma once

#include "tests/support/uSimulatedPlatform.h"

#include <complex>
#include <deque>

/// An object of a drawing, in drawing units.
struct TSimulatedEntity {
    static constexpr std::int64_t ModelSpaceId = 0x7FF6'0000'0010;

    std::string ObjectName;
    std::vector<std::complex<double>> Points; ///< A circle's centre, a line's ends or a polyline's vertices.
    std::vector<double> Bulges;               ///< Missing ones are 0.
    double Radius = 0;
    double Elevation = 0;
    double Thickness = 0;
    double ConstantWidth = 0;
    bool Closed = true;
    std::vector<double> Normal{0, 0, 1};
    std::int64_t OwnerID = ModelSpaceId;
    std::string Layer = "0";

    static TSimulatedEntity Circle(double x, double y, double radius);
    static TSimulatedEntity Polyline(std::vector<std::complex<double>> vertices, std::vector<double> bulges = {});
    static TSimulatedEntity Rectangle(double left, double bottom, double width, double height);

    bool operator==(const TSimulatedEntity&) const = default;
};

struct TSimulatedDrawing {
    std::string Name = "Tabela.dwg";
    int Units = 4; ///< INSUNITS: millimetres.
    int TileMode = 1;
    bool ReadOnly = false;
    std::vector<double> ExtMax{-1e20, -1e20, -1e20};  ///< As in a drawing that was never regenerated.
    std::map<std::string, bool> Layers{{"0", false}}; ///< Whether each is locked.
    std::map<std::string, TSimulatedEntity> Entities; ///< By handle, which is the order of creation.
    std::vector<std::string> Selection;
    int OpenUndoMarks = 0;

    /// Returns the new entity's handle: A00, A01 and so on.
    std::string Add(const TSimulatedEntity& entity);
    void AddSelected(const std::vector<TSimulatedEntity>& entities);

    bool operator==(const TSimulatedDrawing&) const = default;
};

/// A running AutoCAD whose entities really copy, rotate and move. Stricter than the real one, it refuses every change
/// outside an undo mark.
class TSimulatedAutoCad {
public:
    explicit TSimulatedAutoCad(TSimulatedPlatform& platform);

    /// Opens an empty drawing and makes it the active one.
    TSimulatedDrawing& Open();

    bool Quiescent = true;

private:
    std::shared_ptr<TSimulatedObject> NewObject() { return std::make_shared<TSimulatedObject>(FPlatform); }
    TVariant DocumentObject(TSimulatedDrawing& drawing);
    TVariant LayersObject(TSimulatedDrawing& drawing);
    TVariant LayerObject(TSimulatedDrawing& drawing, const std::string& name);
    TVariant ModelSpaceObject(TSimulatedDrawing& drawing);
    TVariant SelectionObject(TSimulatedDrawing& drawing);
    TVariant EntityObject(TSimulatedDrawing& drawing, const std::string& handle);

    TSimulatedPlatform& FPlatform;
    std::deque<TSimulatedDrawing> FDrawings;
    TVariant FActiveDocument;
};
