/*
 * Reads CorelDRAW shapes through automation into sources made of straight-edged paths.
 * ReadNeonItem walks down groups and hands each other shape to ReadShape, which refuses types and
 * effects that have no plain curve, then finds the curve to read. Each subpath becomes one
 * polygon, its cubic segments halved until they are flat enough. Errors are raised as exceptions
 * through all levels, so sources appended before a failure stay in the caller's list.
 */
#include "designer/modules/neon/uNeonShapeReader.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/modules/neon/uNeonGeometry.h"

#include <array>

namespace {

constexpr double FlattenTolerance = 0.04;
constexpr int MaxFlattenDepth = 20;
constexpr std::size_t MaxPathPoints = 25'000;
constexpr int NoFill = 0;

bool IsPlainVectorType(int type)
{
    return std::ranges::count(std::array{cstRectangle, cstEllipse, cstCurve, cstPolygon, cstText, cstPerfectShape},
                              type) > 0;
}

// Points that touch the last one are dropped, so the paths get no edges without length. The limit
// is tested after adding: 25,000 points pass and one more raises.
void AddNeonPoint(TPathD& points, TPointD point)
{
    CheckPoint(point);
    if (points.empty() || !PointsTouch(points.back(), point))
        points.push_back(point);
    if (points.size() > MaxPathPoints)
        throw ECorelError("Bir alt eğri çok fazla düğüm içeriyor.");
}

// Adds only the end of each flat piece, so the caller must have added the curve's start. The first
// half is finished before the second, which keeps the points in order along the curve.
void FlattenNeonCubic(TPathD& points, const TNeonBezier& curve, int depth)
{
    if (Flatness(curve) <= FlattenTolerance)
        return AddNeonPoint(points, curve.EndPoint);
    // Bounds the recursion for a curve that halving does not bring within the tolerance.
    if (depth >= MaxFlattenDepth)
        throw ECorelError("Eğri toleransı sağlanamadı.");
    const auto [first, second] = Halve(curve);
    FlattenNeonCubic(points, first, depth + 1);
    FlattenNeonCubic(points, second, depth + 1);
}

TPolygonD ReadSubPath(const TVariant& subPath, double scale, const QString& name)
{
    TPolygonD path{{}, subPath.Get("Closed").AsBool()};
    TPathD& points = path.Points;
    for (const TVariant& item : ItemsOf(subPath.Get("Segments"))) {
        const std::optional<TCurveSegment> segment = ReadSegment(item, scale);
        if (!segment)
            throw ECorelError("Eğri segmenti desteklenmiyor.");
        // Where segments join, this start touches the previous end and is dropped. Where they do
        // not, it stays and a straight edge bridges the gap.
        AddNeonPoint(points, segment->P0);
        if (segment->Kind == skLine) {
            AddNeonPoint(points, segment->P3);
            continue;
        }
        // The inner control points never become path points, so AddNeonPoint would not check them,
        // yet the halving computes with them.
        for (const TPointD point : {segment->P1, segment->P2, segment->P3})
            CheckPoint(point);
        FlattenNeonCubic(points, {segment->P0, segment->P1, segment->P2, segment->P3}, 0);
    }
    // A closed path implies its last edge, so a repeated start is taken off. This comes before the
    // count: a closed path of A B A has only two points left and is refused.
    if (path.Closed && points.size() >= 2 && PointsTouch(points.front(), points.back()))
        points.pop_back();
    if (points.size() < (path.Closed ? 3u : 2u))
        throw ECorelError(Format("%s sıfır uzunlukta bir alt yol içeriyor.", name));
    return path;
}

// The fill comes from the shape and the paths from the curve, which may belong to a temporary copy
// of that shape. The source must have its name already, for the errors.
void ReadFillAndPaths(TNeonSource& source, const TVariant& shape, const TVariant& curve, double scale)
{
    if (!HasDispatch(curve))
        throw ECorelError(Format("%s için okunabilir bir eğri bulunamadı.", source.Name));
    source.Filled = shape.Get("Fill").Get("Type").AsInt() != NoFill;
    source.NonZero = source.Filled && HasWindingFill(shape);
    for (const TVariant& subPath : ItemsOf(curve.Get("SubPaths")))
        source.Paths.push_back(ReadSubPath(subPath, scale, source.Name));
    if (source.Paths.empty())
        throw ECorelError(Format("%s boş.", source.Name));
}

/// For a text that has no curve of its own. The temporary copy is deleted whatever happens.
void ReadThroughCurveCopy(TNeonSource& source, const TVariant& text, double scale)
{
    TVariant copy = InvokeMethod(text, "Duplicate", {0.0, 0.0});
    try {
        // The conversion may return a new object, which then is the one to read and delete. When
        // it returns none, the duplicate itself goes on being used.
        if (const TVariant converted = InvokeMethodNoArgs(copy, "ConvertToCurves"); HasDispatch(converted))
            copy = converted;
        ReadFillAndPaths(source, text, copy.Get("DisplayCurve"), scale);
    } catch (const std::exception&) {
        InvokeMethodNoArgs(copy, "Delete");
        throw;
    }
    InvokeMethodNoArgs(copy, "Delete");
}

} // namespace

TNeonSource ReadShape(const TVariant& shape, double scale)
{
    TNeonSource source{shape.Get("StaticID").AsInt(), TextOf(shape.Get("Name"))};
    if (source.Name.isEmpty())
        source.Name = Format("Nesne %d", source.ID);
    const int type = ShapeTypeOf(shape);
    if (!IsPlainVectorType(type) || HasEffects(shape))
        throw ECorelError(
            Format("%s için düz vektör eğrisi gerekiyor. Fotoğrafları ve efektleri ayırın.", source.Name));

    TVariant curve = shape.Get("DisplayCurve");
    // A curve without subpaths counts as none, so a text goes on to the copy below, while another
    // shape gets the error for a missing curve.
    if (HasDispatch(curve) && CountOf(curve.Get("SubPaths")) == 0)
        curve = {};
    if (!HasDispatch(curve) && type == cstText)
        ReadThroughCurveCopy(source, shape, scale);
    else
        ReadFillAndPaths(source, shape, curve, scale);
    return source;
}

void ReadNeonItem(const TVariant& shape, double scale, std::vector<TNeonSource>& sources, int depth)
{
    if (depth > MaxCorelGroupDepth)
        throw ECorelError("Grup iç içelik sınırı aşıldı.");
    if (ShapeTypeOf(shape) != cstGroup)
        return sources.push_back(ReadShape(shape, scale));
    // Effects are asked of the group itself before its members are read, so a refused group adds
    // nothing to the sources.
    if (HasEffects(shape))
        throw ECorelError("Efektli grubu önce düz vektör eğrilerine ayırın.");
    for (const TVariant& member : ItemsOf(shape.Get("Shapes")))
        ReadNeonItem(member, scale, sources, depth + 1);
}
