/*
 * Turns the bridge's JSON text into checked values and nesting parts. Data of the wrong type goes
 * through Require, while art that cannot be used raises a geometry error, to which
 * PartsFromSnapshot adds the item's name. Each item gets its own TArtReader, which descends from
 * ReadArt through groups and compound paths to single paths, flattens those in millimetres and
 * joins the results into one region.
 */
#include "designer/connectors/illustrator/uBridgeReply.h"

#include "designer/connectors/shared/uBezierFlatten.h"
#include "designer/connectors/shared/uHostObjects.h"
#include "designer/connectors/shared/uSourcePart.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonOperations.h"
#include "designer/geometry/uPolygonValidation.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

/// The members of a path point, in the bridge's order.
enum { Anchor, LeftDirection, RightDirection };

// A member that is absent reads as an undefined value, which fits no expected type, so one type
// check covers both missing and mistyped data.
void Require(bool valid)
{
    if (!valid)
        throw EError("Illustrator geçersiz veri döndürdü.");
}

QJsonArray JsonArray(const QJsonValue& value)
{
    Require(value.isArray());
    return value.toArray();
}

bool JsonFlag(const QJsonValue& value)
{
    Require(value.isBool());
    return value.toBool();
}

// Takes a pair of numbers in points: 72 becomes 25.4 mm.
TPointD JsonPointMM(const QJsonValue& value)
{
    Require(value[0].isDouble() && value[1].isDouble());
    return {value[0].toDouble() * MillimetresPerPoint, value[1].toDouble() * MillimetresPerPoint};
}

bool Coincide(TPointD first, TPointD second)
{
    return PointDistance(first, second) <= ContactTolerance;
}

/// Turns the art of one part into its region, and notes whether any of it was curved.
class TArtReader {
public:
    TArtReader(double tolerance, const TNestCancel& cancel) : FTolerance(tolerance), FCancel(cancel) {}

    TPolygonRegion ReadArt(const QJsonValue& art);
    bool Linear() const { return FLinear; }

private:
    TPolygonD ReadPath(const QJsonValue& path);
    TPolygonRegion ReadCompound(const QJsonArray& paths);
    TPolygonRegion ReadGroup(const QJsonArray& members);

    const double FTolerance;
    // Only a reference, so the caller's cancel object must outlive the reader.
    const TNestCancel& FCancel;
    // One curved segment turns this false for good, so a reader must not be used for a second
    // part.
    bool FLinear = true;
};

TPolygonRegion TArtReader::ReadArt(const QJsonValue& art)
{
    CheckReadCancelled(FCancel);
    const QString kind = JsonText(art["kind"]);
    if (kind == "path")
        return BuildRegion({ReadPath(art)});

    // Paths have returned by now. Any other kind needs a list of children, even one that is then
    // refused as unknown.
    const QJsonArray children = JsonArray(art["children"]);
    if (children.isEmpty())
        throw EGeometryError("Nesne boş.");
    if (kind == "compound")
        return ReadCompound(children);
    if (kind == "group")
        return ReadGroup(children);
    throw EGeometryError("Bilinmeyen vektör türü.");
}

TPolygonD TArtReader::ReadPath(const QJsonValue& path)
{
    const QJsonArray points = JsonArray(path["points"]);
    if (points.size() < 2)
        throw EGeometryError("Kapalı yolda en az iki bağlantı noktası gerekir.");

    std::vector<TCurveSegment> segments;
    // The modulo adds the closing segment: three points give 0 to 1, 1 to 2 and 2 to 0.
    for (qsizetype index = 0; index < points.size(); ++index) {
        CheckReadCancelled(FCancel);
        const QJsonValue from = points[index];
        const QJsonValue to = points[(index + 1) % points.size()];
        // A segment leaves its start by the right handle and reaches its end by the left one.
        const TCurveSegment segment{skCubic, JsonPointMM(from[Anchor]), JsonPointMM(from[RightDirection]),
                                    JsonPointMM(to[LeftDirection]), JsonPointMM(to[Anchor])};
        // Straight means that both handles sit on their own anchors. Handles pulled out along the
        // line still count as curved.
        FLinear = FLinear && Coincide(segment.P0, segment.P1) && Coincide(segment.P2, segment.P3);
        segments.push_back(segment);
    }

    // A last anchor on top of the first has closed the path already.
    if (const TCurveSegment& last = segments.back();
        Coincide(last.P0, last.P1) && Coincide(last.P0, last.P2) && Coincide(last.P0, last.P3))
        segments.pop_back();
    return FlattenBezierPath(segments, FTolerance, true);
}

TPolygonRegion TArtReader::ReadCompound(const QJsonArray& paths)
{
    // ReadArt has already refused an empty list, so there is a first path.
    const bool evenOdd = JsonFlag(paths.first()["evenodd"]);
    std::vector<TPolygonD> polygons;
    for (const QJsonValue path : paths) {
        // The union below takes a single fill rule for all paths, so mixed rules cannot be
        // honoured.
        if (JsonFlag(path["evenodd"]) != evenOdd)
            throw EGeometryError("Bileşik yolun dolgu kuralları uyuşmuyor.");
        polygons.push_back(ReadPath(path));
    }
    return UnionToRegion(polygons, !evenOdd);
}

TPolygonRegion TArtReader::ReadGroup(const QJsonArray& members)
{
    std::vector<TPolygonRegion> regions;
    // Members share this reader, so one curved member marks the whole part as curved.
    for (const QJsonValue member : members)
        regions.push_back(ReadArt(member));
    return UnionRegions(regions);
}

} // namespace

QJsonObject ParseJsonObject(const QString& text)
{
    // Text that does not parse gives a document that holds no object, so the check below catches
    // it too.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    Require(document.isObject());
    return document.object();
}

QJsonObject ParseBridgeReply(const QString& text)
{
    const QJsonObject reply = ParseJsonObject(text);
    if (reply.contains("error"))
        throw EError(JsonText(reply["error"]));
    return reply;
}

QString JsonText(const QJsonValue& value)
{
    Require(value.isString());
    return value.toString();
}

int JsonCount(const QJsonValue& value)
{
    // The default of -1 stands for anything that is not a whole number, so 2.5, a text and -4 all
    // fail the same check.
    const int count = value.toInt(-1);
    Require(count >= 0);
    return count;
}

std::vector<TNestPart> PartsFromSnapshot(const QJsonObject& snapshot, double tolerance, const TNestCancel& cancel)
{
    const QJsonArray entries = JsonArray(snapshot["parts"]);
    std::vector<TNestPart> parts;
    // No entry is skipped, since a failure ends the whole read. Part i is therefore entry i, which
    // matters when an export sends part indexes beside the same snapshot.
    for (int index = 0; index < entries.size(); ++index) {
        const QString name = JsonText(entries[index]["name"]);
        try {
            TArtReader reader(tolerance, cancel);
            const TPolygonRegion region = reader.ReadArt(entries[index]["geometry"]);
            parts.push_back(PartOfSource(index, name, region, reader.Linear(), tolerance));
        } catch (const EGeometryError& error) {
            throw EGeometryError(name + " — " + ErrorMessage(error));
        }
    }
    return parts;
}
