/*
 * Builds a DXF file in memory from a finished layout and hands it over for writing as a whole. The
 * writer's constructor emits the header and the layer table and opens the entity section, Entity
 * adds to that section, and Finish closes it, so they must run in this order. Each sheet gets a
 * frame on a layer of its own. The parts are drawn with copies of their source entities, turned
 * and moved as the layout says, and not with the flattened contours.
 */
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "designer/connectors/dxf/uDxfFile.h"
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uPolygon.h"

namespace {

constexpr double SheetSpacingMM = 20;
constexpr int LayerTableHandle = 0x10;
constexpr int CutColour = 7;
constexpr int FrameColour = 8;
constexpr auto CutLayer = "KESIM";

QString FrameLayer(int sheet)
{
    // Names count from 1, so sheet 0 gives LEVHA_1.
    return Format("LEVHA_%d", sheet + 1);
}

/// Collects the groups of an AC1015 file in millimetres.
class TDxfWriter {
public:
    explicit TDxfWriter(int sheetCount)
    {
        Header();
        Tables(sheetCount);
        Section("ENTITIES");
    }

    void Entity(const TDxfEntity& entity, const QString& layer)
    {
        switch (entity.Kind) {
        case dkPolyline:
            return Polyline(entity, layer);
        case dkCircle:
            return Circle(entity, layer);
        case dkSpline:
            return Spline(entity, layer);
        }
    }

    // Appends the closing groups on each call, so it is to be called once, after the last entity.
    QByteArray Finish()
    {
        Text(0, "ENDSEC");
        Text(0, "EOF");
        return FContent;
    }

private:
    void Text(int code, const QString& value)
    {
        // Each group is a code line and a value line. Latin-1 is enough for the names and numbers
        // written here.
        FContent += QByteArray::number(code) + "\r\n" + value.toLatin1() + "\r\n";
    }
    void Integer(int code, std::int64_t value) { Text(code, Format("%d", value)); }
    // The decimal mark is fixed to a point, the only one that DXF allows.
    void Real(int code, double value) { Text(code, FormatGeneral(value, u'.')); }
    // Handles are hexadecimal text: 16 is written as 10.
    void Handle(int code, int handle) { Text(code, Format("%x", handle)); }

    void Point(TPointD point)
    {
        Real(10, point.X);
        Real(20, point.Y);
    }

    void Section(const char* name)
    {
        Text(0, "SECTION");
        Text(2, name);
    }

    void Header()
    {
        Section("HEADER");
        Text(9, "$ACADVER");
        Text(1, "AC1015");
        Text(9, "$INSUNITS");
        // The value 4 means millimetres. The reader has scaled the entities already, so the source
        // drawing's own unit does not come back.
        Integer(70, 4);
        Text(9, "$HANDSEED");
        Handle(5, 0x10000); // Above the handles of the largest drawing that can be read.
        Text(0, "ENDSEC");
    }

    void Tables(int sheetCount)
    {
        Section("TABLES");
        Text(0, "TABLE");
        Text(2, "LAYER");
        Handle(5, LayerTableHandle);
        Handle(330, 0);
        Text(100, "AcDbSymbolTable");
        // The two added are layer 0 and the cutting layer: 3 sheets make 5 layers.
        Integer(70, sheetCount + 2);
        Layer("0", CutColour);
        Layer(CutLayer, CutColour);
        for (int sheet = 0; sheet < sheetCount; ++sheet)
            Layer(FrameLayer(sheet), FrameColour);
        Text(0, "ENDTAB");
        Text(0, "ENDSEC");
    }

    void Layer(const QString& name, int colour)
    {
        Text(0, "LAYER");
        // Counting up before use makes 0x11 the first handle after the table's own 0x10. Entities
        // continue the same count, so no handle occurs twice.
        Handle(5, ++FLastHandle);
        // Names the layer table as the owner of this record.
        Handle(330, LayerTableHandle);
        Text(100, "AcDbSymbolTableRecord");
        Text(100, "AcDbLayerTableRecord");
        Text(2, name);
        Integer(70, 0);
        Integer(62, colour);
        Text(6, "CONTINUOUS");
    }

    // The groups that every entity starts with. The subclass marker comes last, since the groups
    // that follow it belong to that subclass.
    void EntityHead(const char* type, const QString& layer, const char* subclass)
    {
        Text(0, type);
        Handle(5, ++FLastHandle);
        Text(100, "AcDbEntity");
        Text(8, layer);
        Text(100, subclass);
    }

    void Polyline(const TDxfEntity& polyline, const QString& layer)
    {
        EntityHead("LWPOLYLINE", layer, "AcDbPolyline");
        Integer(90, std::ssize(polyline.Points));
        Integer(70, polyline.Flags);
        for (std::size_t vertex = 0; vertex < polyline.Points.size(); ++vertex) {
            Point(polyline.Points[vertex]);
            // A missing bulge means a straight segment, so zeros are left out. The list must still
            // have an entry for each vertex.
            if (polyline.Bulges[vertex] != 0)
                Real(42, polyline.Bulges[vertex]);
        }
    }

    void Circle(const TDxfEntity& circle, const QString& layer)
    {
        EntityHead("CIRCLE", layer, "AcDbCircle");
        Point(circle.Points.front());
        Real(30, 0);
        Real(40, circle.Radius);
    }

    void Spline(const TDxfEntity& spline, const QString& layer)
    {
        EntityHead("SPLINE", layer, "AcDbSpline");
        Real(210, 0);
        Real(220, 0);
        Real(230, 1);
        // Flags go out as they were read, so a closed or periodic spline keeps its marks.
        Integer(70, spline.Flags);
        Integer(71, 3);
        // The counts of knots, control points and fit points must agree with the groups that
        // follow.
        Integer(72, std::ssize(spline.Knots));
        Integer(73, std::ssize(spline.Points));
        Integer(74, 0);
        for (const double knot : spline.Knots)
            Real(40, knot);
        for (const TPointD& point : spline.Points) {
            Point(point);
            Real(30, 0);
        }
    }

    QByteArray FContent;
    int FLastHandle = LayerTableHandle;
};

double SheetLeft(const TNestSettings& settings, int sheet)
{
    // With sheets 1000 wide, sheet 2 starts at 2040.
    return sheet * (settings.SheetWidth + SheetSpacingMM);
}

TDxfEntity SheetFrame(const TNestSettings& settings, int sheet)
{
    const double left = SheetLeft(settings, sheet);
    const double right = left + settings.SheetWidth;
    // The writer takes the closed state from Flags and does not look at Closed, so the 1 is what
    // closes the frame in the file.
    return {.Kind = dkPolyline,
            .Closed = true,
            .Points = {{left, 0}, {right, 0}, {right, settings.SheetHeight}, {left, settings.SheetHeight}},
            .Bulges = {0, 0, 0, 0},
            .Flags = 1};
}

/// The entity turned about its part's origin and moved to its place on the sheet that starts at `sheetLeft`.
TDxfEntity PlacedCopy(TDxfEntity entity, TPointD origin, const TNestPlacement& placement, double sheetLeft)
{
    const TTurn turn(placement.Angle);
    // The turn must come first, while the part's origin is at zero. Without a turn, the point (15,
    // 5) of a part with the origin (10, 5), moved by (100, 50) on a sheet starting at 1020, lands
    // on (1125, 50). Bulges, knots and radius do not change under turning and moving, so only the
    // points are touched.
    for (TPointD& point : entity.Points)
        point = PointD(sheetLeft, 0) + placement.Translation + turn(point - origin);
    return entity;
}

} // namespace

void WriteDxfFile(const QString& fileName, const TDxfDrawing& drawing, const std::vector<TNestPart>& parts,
                  const TPartEntities& partEntities, const TNestResult& layout)
{
    if (layout.Placements.empty())
        throw EGeometryError("Kaydedilecek yerleşim yok.");
    // Throws for an invalid layout before any output is built.
    VerifyNestResult(parts, layout);

    TDxfWriter writer(layout.SheetCount);
    for (int sheet = 0; sheet < layout.SheetCount; ++sheet)
        writer.Entity(SheetFrame(layout.Settings, sheet), FrameLayer(sheet));
    for (const TNestPlacement& placement : layout.Placements) {
        const TPointD origin = parts.at(placement.PartIndex).OriginMM;
        const double sheetLeft = SheetLeft(layout.Settings, placement.SheetIndex);
        // A part placed several times has its entities copied once for each placement. The copy
        // leaves the drawing unchanged.
        for (const int entity : partEntities.at(placement.PartIndex))
            writer.Entity(PlacedCopy(drawing.Entities.at(entity), origin, placement, sheetLeft), CutLayer);
    }
    WriteFileSafely(fileName, writer.Finish());
}
