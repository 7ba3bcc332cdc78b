/*
 * Turns a CorelDRAW shape or group into a polygon region in mm. A group can be reduced to its
 * bounding rectangle; otherwise TContourReader walks down to the single shapes, reads their
 * display curves segment by segment and flattens them, and a union merges the outlines. The result
 * is then compared with the bounds that CorelDRAW reports, so that misread coordinates raise an
 * error instead of reaching the caller. Alongside the region goes whether all segments were
 * straight.
 */
#include "designer/connectors/corel/uCorelGeometry.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/shared/uBezierFlatten.h"
#include "designer/geometry/uPolygonOperations.h"
#include "designer/geometry/uPolygonValidation.h"

namespace {

/// What the union's rounding and its repair of touching outlines may add to the curve tolerance, in mm.
constexpr double BoundsSlack = 2e-5;

// The sides come in document units and are scaled to mm; the final true marks the box as valid.
TBoundsD ReportedBounds(const TVariant& shape, double scale)
{
    const auto side = [&](const char* member) { return shape.Get(member).AsDouble() * scale; };
    return {side("LeftX"), side("BottomY"), side("RightX"), side("TopY"), true};
}

// A box no wider or no higher than the contact tolerance has no usable area and is refused.
TPolygonRegion GroupRectangle(const TBoundsD& box)
{
    if (box.Width() <= ContactTolerance || box.Height() <= ContactTolerance)
        throw EGeometryError("Grubun yerleşim alanı boş.");
    return BuildRegion(
        {{{{box.MinX, box.MinY}, {box.MaxX, box.MinY}, {box.MaxX, box.MaxY}, {box.MinX, box.MaxY}}, true}});
}

void CheckBounds(const TBoundsD& read, const TBoundsD& reported, double allowance)
{
    const auto fits = [&](double TBoundsD::*side) { return std::abs(read.*side - reported.*side) <= allowance; };
    if (!(read.Valid && fits(&TBoundsD::MinX) && fits(&TBoundsD::MinY) && fits(&TBoundsD::MaxX) &&
          fits(&TBoundsD::MaxY)))
        throw EGeometryError("Eğri koordinatları nesne sınırlarıyla uyuşmuyor; nesneyi basit eğrilere dönüştürün.");
}

/// Flattens display curves. Every member it reads is a call into another process, so it often asks whether to stop.
class TContourReader {
public:
    TContourReader(double scale, double tolerance, const TNestCancel& cancel)
        : FScale(scale), FTolerance(tolerance), FCancel(cancel)
    {
    }

    // Collects the flattened subpaths of one shape, counted from 1, with the shape's own fill
    // rule, which decides whether inner outlines become holes.
    TContourFill ReadShapeContour(const TVariant& shape, bool validate)
    {
        CheckGeometryCancelled(FCancel);
        CheckSupported(shape);
        const auto [subPaths, count] = WithContext("Shape.DisplayCurve", [&] { return SubPathsOf(shape); });
        TContourFill fill;
        for (int number = 1; number <= count; ++number) {
            CheckGeometryCancelled(FCancel);
            fill.Polygons.push_back(FlattenBezierPath(ReadSubPath(subPaths, number), FTolerance, validate));
        }
        fill.NonZero = WithContext("Kontur topolojisi", [&] { return HasWindingFill(shape); });
        return fill;
    }

    // The outermost group has depth 0, and depth MaxCorelGroupDepth itself is still accepted. Each
    // single shape adds a fill of its own, because members may differ in their fill rule. They are
    // read without validation and merged afterwards by the caller.
    void CollectGroupContours(const TVariant& shape, int depth, std::vector<TContourFill>& fills)
    {
        CheckGeometryCancelled(FCancel);
        if (depth > MaxCorelGroupDepth)
            throw EGeometryError("Grup derinliği sınırı aşıldı.");
        if (ShapeTypeOf(shape) != cstGroup) {
            fills.push_back(ReadShapeContour(shape, false));
            return;
        }
        // Checked for groups here; single shapes get the same check in CheckSupported.
        if (HasEffects(shape))
            throw EGeometryError("Efektli grup için gerçek kontur okunamadı.");
        for (const TVariant& member : ItemsOf(shape.Get("Shapes")))
            CollectGroupContours(member, depth + 1, fills);
    }

    /// True while every segment read has been a straight line.
    bool IsLinear() const { return FIsLinear; }

private:
    // Effects are tested before the type, so a text with an effect gets the message about effects.
    // Groups never arrive here, as CollectGroupContours takes them apart first.
    static void CheckSupported(const TVariant& shape)
    {
        const int type = WithContext("Shape.Type", [&] { return ShapeTypeOf(shape); });
        if (WithContext("Shape.Effects.Count", [&] { return HasEffects(shape); }))
            throw EGeometryError("Efektli nesneler desteklenmiyor; çalışma kopyasını eğrilere dönüştürün.");
        if (type != cstRectangle && type != cstEllipse && type != cstCurve && type != cstPolygon)
            throw EGeometryError(
                "Bu sürüm kapalı eğri, dikdörtgen, elips, çokgen ve bunların gruplarını destekler. Metni önce eğrilere dönüştürün.");
    }

    static std::pair<TVariant, int> SubPathsOf(const TVariant& shape)
    {
        const TVariant curve = shape.Get("DisplayCurve");
        // CorelDRAW may answer with no object here, so this is tested before SubPaths is asked
        // for.
        if (!HasDispatch(curve))
            throw EGeometryError("Nesnenin okunabilir eğrisi yok.");
        const TVariant subPaths = curve.Get("SubPaths");
        const int count = CountOf(subPaths);
        if (count == 0)
            throw EGeometryError("Nesnenin konturu boş.");
        return {subPaths, count};
    }

    // An open subpath encloses no area, so it is refused before any of its segments is read.
    std::vector<TCurveSegment> ReadSubPath(const TVariant& subPaths, int pathNumber)
    {
        TVariant items;
        const int count = WithContext(Format("SubPaths.Item[%d]", pathNumber), [&] {
            const TVariant subPath = ItemOf(subPaths, pathNumber);
            if (!subPath.Get("Closed").AsBool())
                throw EGeometryError("Açık alt kontur var; CorelDRAW’da kapatın.");
            items = subPath.Get("Segments");
            return CountOf(items);
        });

        std::vector<TCurveSegment> segments;
        for (int number = 1; number <= count; ++number) {
            // The two numbers are path and segment, not segment and total: "Segment 2/5" is the
            // fifth segment of the second subpath.
            const auto segment = WithContext(Format("Segment %d/%d", pathNumber, number),
                                             [&] { return ReadSegment(ItemOf(items, number), FScale); });
            if (!segment)
                throw EGeometryError("Desteklenmeyen eğri segmenti.");
            // One curved segment makes this false for good, and since one reader serves a whole
            // group, the answer covers all its members.
            FIsLinear = FIsLinear && segment->Kind == skLine;
            segments.push_back(*segment);
        }
        return segments;
    }

    double FScale;
    double FTolerance;
    // Held by reference, so the caller's object must outlive the reader.
    const TNestCancel& FCancel;
    bool FIsLinear = true;
};

} // namespace

// In bounds mode a group is never opened: its rectangle is returned at once and counts as linear.
// Otherwise a group's shapes are united from separate fills, while a single shape is read with
// validation and united under its one fill rule.
TCorelOutline CorelShapeToRegion(const TVariant& shape, double scale, double tolerance, const TNestCancel& cancel,
                                 TGroupPlacementMode groupMode)
{
    CheckGeometryCancelled(cancel);
    const TBoundsD reported = ReportedBounds(shape, scale);
    const bool isGroup = ShapeTypeOf(shape) == cstGroup;
    if (isGroup && groupMode == gpmBounds)
        return {GroupRectangle(reported), true};

    TContourReader reader(scale, tolerance, cancel);
    TPolygonRegion region;
    if (isGroup) {
        std::vector<TContourFill> fills;
        reader.CollectGroupContours(shape, 0, fills);
        region = UnionContourFills(fills);
    } else {
        const TContourFill fill = reader.ReadShapeContour(shape, true);
        region = UnionToRegion(fill.Polygons, fill.NonZero);
    }
    // Flattened chords may fall short of a curve's outermost point by up to the tolerance, so the
    // bounds may differ by that much.
    CheckBounds(RegionBounds(region), reported, tolerance + BoundsSlack);
    return {std::move(region), reader.IsLinear()};
}

void CheckGeometryCancelled(const TNestCancel& cancel)
{
    CheckCancelled(cancel, "Geometri okuma iptal edildi.");
}
