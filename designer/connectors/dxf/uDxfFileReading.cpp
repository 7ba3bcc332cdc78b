/*
 * Reads polylines, circles and cubic splines from an ASCII DXF file and scales them to
 * millimetres. The content is split into pairs once and then scanned twice: first for the header's
 * unit, which gives the scale, then for the entities, whose coordinates are scaled as they are
 * read. Each entity is handled as its head pair and a body that reaches to the next code 0.
 * Unsupported features in Model Space raise an error instead of being dropped, so that a drawing
 * is never read in part. Pairs and bodies only point into the file's bytes, which must stay alive
 * until the entities are built.
 */
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "designer/connectors/dxf/uDxfFile.h"
#include "designer/connectors/dxf/uDxfPairs.h"
#include "designer/geometry/uAutoCadGeometry.h"

#include <algorithm>
#include <span>

namespace {

constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
constexpr std::size_t MaxEntities = 3000;
/// A damaged file can have a line of megabytes, which no message box could show.
constexpr int MaxQuotedLength = 80;

using TPairs = std::span<const TDxfPair>;

[[noreturn]] void RefuseNumber(const QString& text)
{
    throw EGeometryError("Geçersiz DXF sayısı: " + text.left(MaxQuotedLength));
}

double NumberOf(const TDxfPair& pair)
{
    return ParseDxfNumber(pair.Text());
}

int IntegerOf(const TDxfPair& pair)
{
    const auto value = ParseDxfInteger(pair.Text());
    if (!value)
        RefuseNumber(pair.Text());
    return *value;
}

/// The first group of the body with that code.
TDxfPair GroupValue(TPairs body, int code, std::string_view defaultValue)
{
    const auto found = std::ranges::find(body, code, &TDxfPair::Code);
    // A missing group yields a pair with the default, so callers test both cases alike. The pair
    // only views that text, so it must outlive the pair, as the callers' literals do.
    return found != body.end() ? *found : TDxfPair{code, defaultValue};
}

bool OpensSection(TPairs pairs, std::size_t index)
{
    // A section's name stands in the pair right after its opening, which may be missing at the end
    // of a damaged file.
    return pairs[index].Is(0, "SECTION") && index + 1 < pairs.size() && pairs[index + 1].Code == 2;
}

int ReadUnitsCode(TPairs pairs)
{
    // Stays 0 when the header names no unit.
    int unitsCode = 0;
    bool inHeader = false;
    for (std::size_t index = 0; index + 1 < pairs.size(); ++index) {
        if (OpensSection(pairs, index))
            inHeader = pairs[index + 1].Is(2, "HEADER");
        else if (pairs[index].Is(0, "ENDSEC"))
            inHeader = false;
        else if (inHeader && pairs[index].Is(9, "$INSUNITS") && pairs[index + 1].Code == 70)
            unitsCode = IntegerOf(pairs[index + 1]);
    }
    return unitsCode;
}

bool IsInModelSpace(TPairs body)
{
    // An entity without these groups counts as being in Model Space.
    return GroupValue(body, 67, "0").Value == "0" && GroupValue(body, 410, "Model").Is(410, "Model");
}

TDxfKind KindOf(const TDxfPair& head)
{
    if (head.Is(0, "LWPOLYLINE"))
        return dkPolyline;
    if (head.Is(0, "CIRCLE"))
        return dkCircle;
    if (head.Is(0, "SPLINE"))
        return dkSpline;
    throw EGeometryError("Desteklenmeyen Model Space nesnesi: " + head.Text().left(MaxQuotedLength).toUpper());
}

bool IsNear(const TDxfPair& pair, double expected)
{
    return std::abs(NumberOf(pair) - expected) <= ContactTolerance;
}

/// Groups 40 to 43: a polyline's widths and bulges, a spline's knots and weights.
void ReadCurveGroup(const TDxfPair& pair, TDxfEntity& entity)
{
    const bool polyline = entity.Kind == dkPolyline;
    if (pair.Code == 41) {
        // Group 41 is a width for a polyline and must be 0, but a weight for a spline and must be
        // 1.
        if (NumberOf(pair) != (polyline ? 0 : 1))
            throw EGeometryError("Geniş polyline veya ağırlıklı spline desteklenmiyor.");
    } else if (!polyline) {
        // Groups 42 and 43 of a spline pass without effect.
        if (pair.Code == 40)
            entity.Knots.push_back(NumberOf(pair));
    } else if (pair.Code == 42) {
        if (entity.Points.empty())
            throw EGeometryError("Bulge için köşe eksik.");
        // A bulge belongs to the vertex read last, whose entry was added with its X value.
        entity.Bulges.back() = NumberOf(pair);
    } else if (NumberOf(pair) != 0) {
        throw EGeometryError("Genişliği olan polyline desteklenmiyor.");
    }
}

void ReadDxfEntityBody(TPairs body, double scale, TDxfEntity& entity)
{
    // True between a point's X and its Y. The two must alternate, or coordinates of different
    // points would be mixed.
    bool awaitsY = false;
    for (const TDxfPair& pair : body) {
        if (pair.Code == 10) {
            if (awaitsY)
                throw EGeometryError("DXF köşesinin Y değeri eksik.");
            entity.Points.push_back({NumberOf(pair) * scale, 0});
            // Every vertex starts with a straight segment, which keeps bulges and vertices equal
            // in number when the file leaves bulges out.
            if (entity.Kind == dkPolyline)
                entity.Bulges.push_back(0);
            awaitsY = true;
        } else if (pair.Code == 20) {
            if (!awaitsY)
                throw EGeometryError("DXF köşe koordinatları sırasız.");
            entity.Points.back().Y = NumberOf(pair) * scale;
            CheckPoint(entity.Points.back());
            // Height, elevation and thickness follow. They are accepted only as zero, since the
            // contours are treated as flat.
            awaitsY = false;
        } else if (pair.Code == 30 || pair.Code == 38 || pair.Code == 39) {
            if (!IsNear(pair, 0))
                throw EGeometryError("Yalnızca düzlemdeki sıfır genişlikli DXF konturları desteklenir.");
        } else if (pair.Code >= 40 && pair.Code <= 43 && entity.Kind != dkCircle) {
            // Circles are kept out, because their group 40 is the radius, which ReadEntity takes.
            ReadCurveGroup(pair, entity);
        }
    }
    if (awaitsY || entity.Points.empty())
        throw EGeometryError("DXF köşeleri eksik.");
}

TDxfEntity ReadEntity(const TDxfPair& head, TPairs body, double scale)
{
    TDxfEntity entity{.Kind = KindOf(head)};
    // Without these groups the normal is (0, 0, 1), the plain XY plane.
    if (!IsNear(GroupValue(body, 210, "0"), 0) || !IsNear(GroupValue(body, 220, "0"), 0) ||
        !IsNear(GroupValue(body, 230, "1"), 1))
        throw EGeometryError("DXF konturları XY düzleminde olmalıdır.");
    entity.Flags = IntegerOf(GroupValue(body, 70, "0"));
    // The lowest bit of group 70 means closed: 1 and 129 are closed, 128 is open. A circle has no
    // such flag.
    entity.Closed = entity.Flags % 2 != 0 || entity.Kind == dkCircle;
    // Group 71 is the degree and group 74 the number of fit points.
    if (entity.Kind == dkSpline && (GroupValue(body, 71, "0").Value != "3" || GroupValue(body, 74, "0").Value != "0"))
        throw EGeometryError("Yalnızca kontrol noktalı kübik spline desteklenir.");

    ReadDxfEntityBody(body, scale, entity);

    if (entity.Kind == dkCircle) {
        if (entity.Points.size() != 1)
            throw EGeometryError("Daire merkez sayısı geçersiz.");
        entity.Radius = NumberOf(GroupValue(body, 40, "0")) * scale;
    } else if (entity.Kind == dkPolyline) {
        // The declared vertex count must match what was read, which catches lost or surplus
        // vertices.
        if (entity.Points.size() < 2 || IntegerOf(GroupValue(body, 90, "0")) != std::ssize(entity.Points))
            throw EGeometryError("Polyline köşe sayısı uyuşmuyor.");
        // The last vertex of an open polyline starts no segment, so its bulge has no meaning and
        // must not bend anything.
        if (!entity.Closed)
            entity.Bulges.back() = 0;
    }
    return entity;
}

/// The groups between a code-0 pair and the next one.
TPairs BodyAfter(TPairs pairs, std::size_t head)
{
    const TPairs rest = pairs.subspan(head + 1);
    return {rest.begin(), std::ranges::find(rest, 0, &TDxfPair::Code)};
}

/// Nothing when the file ends before its EOF.
std::vector<TDxfEntity> ReadEntities(TPairs pairs, double scale, const TNestCancel& cancel)
{
    std::vector<TDxfEntity> entities;
    bool inEntities = false;
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        CheckCancelled(cancel, "DXF okuma iptal edildi.");
        const TDxfPair& pair = pairs[index];
        if (pair.Is(0, "EOF"))
            return entities;
        if (OpensSection(pairs, index)) {
            inEntities = pairs[index + 1].Is(2, "ENTITIES");
        } else if (pair.Is(0, "ENDSEC")) {
            inEntities = false;
        } else if (inEntities && pair.Code == 0) {
            const TPairs body = BodyAfter(pairs, index);
            // Asked before ReadEntity, which throws for unknown kinds, so that paper space may
            // hold anything.
            if (IsInModelSpace(body))
                entities.push_back(ReadEntity(pair, body, scale));
            // Tested after the entity was added: 3000 pass and the next one is refused.
            if (entities.size() > MaxEntities)
                throw EGeometryError("DXF nesne sınırı aşıldı.");
            // Skips the body. With the head at 10 and 6 pairs of body the index becomes 16, and
            // the loop's own step leads to the next head at 17.
            index += body.size();
        }
    }
    // The entities are dropped, because a file cut off before its end may lack contours.
    // ReadDxfFile reports the empty list as an error.
    return {};
}

} // namespace

double ParseDxfNumber(const QString& text)
{
    if (const auto value = ParseFloat(text, u'.'))
        return *value;
    // "NaN", "Inf" and a value beyond every double are numbers, only not finite ones.
    CheckFinite(text.toDouble(), "DXF sayısı");
    RefuseNumber(text);
}

TDxfDrawing ReadDxfFile(const QString& fileName, const TNestCancel& cancel)
{
    const auto file = OpenForReading(fileName);
    // Tested before reading, so that a huge file is not loaded first.
    if (file->size() > MaxFileBytes)
        throw EGeometryError("DXF dosyası bu okuyucunun 16 MB sınırını aşıyor.");
    const QByteArray content = file->read(file->size());
    const std::vector<TDxfPair> pairs = SplitDxfPairs({content.begin(), content.end()});

    TDxfDrawing drawing;
    drawing.Scale = InsUnitsToMillimetres(ReadUnitsCode(pairs));
    drawing.Entities = ReadEntities(pairs, drawing.Scale, cancel);
    if (drawing.Entities.empty())
        throw EGeometryError("DXF tamamlanmamış veya Model Space boş.");
    return drawing;
}
