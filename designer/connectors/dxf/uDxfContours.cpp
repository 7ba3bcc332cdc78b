/*
 * Turns the entities of a drawing into nest parts. Every entity is first flattened to points, then
 * open pieces are chained end to end until each chain closes into a loop. All loops together form
 * one region, whose parent links show what lies in what, and each outermost contour takes its
 * descendants into one part. A loop's position in the list also serves as its contour index in the
 * region, so the order of the loops has to survive these steps. Entity indices travel with the
 * loops, which lets every part name its source entities.
 */
#include "designer/connectors/dxf/uDxfContours.h"

#include "common/uFormat.h"
#include "designer/connectors/shared/uBezierFlatten.h"
#include "designer/connectors/shared/uSourcePart.h"
#include "designer/geometry/uAutoCadGeometry.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <utility>

namespace {

/// Of the whole drawing. The engine holds several copies of each vertex, and all must fit in memory.
constexpr std::size_t MaxDrawingVertices = 20 * MaxPolygonVertices;

/// One entity, flattened.
struct TDxfPiece {
    TPolygonD Polygon;
    bool Linear = false;
    // Set as soon as a loop takes the piece, so that no entity ends up in two loops.
    bool Used = false;
};

struct TDxfLoop {
    TPolygonD Polygon;
    std::vector<int> Members; ///< Entity indices in chain order.
    bool Linear = false;
};

void PollCancel(const TNestCancel& cancel)
{
    CheckCancelled(cancel, "DXF işlemi iptal edildi.");
}

bool SamePoint(TPointD a, TPointD b)
{
    // The distance decides. The difference in X can never exceed it, so the first test only spares
    // most pairs the full calculation.
    return std::abs(a.X - b.X) <= ContactTolerance && PointDistance(a, b) <= ContactTolerance;
}

bool EndsMeet(const TPathD& points)
{
    return SamePoint(points.front(), points.back());
}

/// Fourfold knots at the ends and threefold ones between them make a cubic B-spline a chain of Bézier segments.
void CheckBezierKnots(const TDxfEntity& spline)
{
    const std::vector<double>& knots = spline.Knots;
    const std::size_t pointCount = spline.Points.size();
    // A chain of k segments has 3k + 1 control points, as neighbours share one, and a cubic spline
    // has four more knots than points. Two segments thus need 7 points and 11 knots.
    if (pointCount < 4 || pointCount % 3 != 1 || knots.size() != pointCount + 4)
        throw EGeometryError("Spline, kübik Bézier segmentlerine ayrılabilen yapıda olmalıdır.");

    // Knots are compared exactly, without a tolerance.
    const auto repeats = [&](std::size_t first, int times) {
        return std::count(knots.begin() + first, knots.begin() + first + times, knots[first]) == times;
    };
    if (!repeats(0, 4) || !repeats(pointCount, 4))
        throw EGeometryError("Spline uç knot dizisi desteklenmiyor.");
    // With 7 points, the knots 0 0 0 0 1 1 1 2 2 2 2 pass: the inner run starts at index 4 and
    // must be greater than the knot before it. The last step, from index 6 to the end run, is
    // checked after the loop.
    for (std::size_t first = 4; first < pointCount; first += 3) {
        if (knots[first - 1] >= knots[first] || !repeats(first, 3))
            throw EGeometryError("Spline iç knot dizisi desteklenmiyor.");
    }
    if (knots[pointCount - 1] >= knots.back())
        throw EGeometryError("Spline son knot aralığı geçersiz.");
}

TDxfPiece FlattenEntity(const TDxfEntity& entity, double tolerance)
{
    if (entity.Kind == dkCircle)
        return {CirclePolygon(entity.Points.front(), entity.Radius, tolerance)};
    if (entity.Kind == dkSpline)
        return {SplinePolygon(entity, tolerance)};
    // Only a polyline can count as linear. Circles and splines keep the default of false.
    TBulgePolygon flat = BulgePolygon(entity.Points, entity.Bulges, tolerance);
    return {MakePolygon(std::move(flat.Polygon.Points), entity.Closed), flat.Linear};
}

std::vector<TDxfPiece> FlattenEntities(const TDxfDrawing& drawing, double tolerance, const TNestCancel& cancel)
{
    std::vector<TDxfPiece> pieces;
    std::size_t totalVertices = 0;
    for (const TDxfEntity& entity : drawing.Entities) {
        PollCancel(cancel);
        pieces.push_back(FlattenEntity(entity, tolerance));
        const std::size_t vertices = pieces.back().Polygon.Points.size();
        // ContinueLoop joins a piece by one end and appends the rest, so a piece needs two points
        // at least.
        if (vertices < 2)
            throw EGeometryError(Format("DXF nesnesi %d yeterli nokta içermiyor.", pieces.size()));
        // The sum is checked after each entity, so that too large a drawing stops here before the
        // rest of it is flattened.
        totalVertices += vertices;
        CheckVertexCount(totalVertices, MaxDrawingVertices);
    }
    return pieces;
}

/// Appends the one unused open piece that ends or starts where the loop ends.
void ContinueLoop(TDxfLoop& loop, std::vector<TDxfPiece>& pieces)
{
    TPathD& chain = loop.Polygon.Points;
    std::vector<int> continuations;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        const auto& [points, closed] = pieces[index].Polygon;
        // Pieces already in a loop, this one included, are marked as used and cannot match. No
        // match means an open contour, and two or more a branching one. Both are refused, since
        // any choice would be a guess.
        if (!pieces[index].Used && !closed &&
            (SamePoint(points.back(), chain.back()) || SamePoint(points.front(), chain.back())))
            continuations.push_back(index);
    }
    if (continuations.size() != 1)
        throw EGeometryError(Format("Nesne %d çevresinde açık veya dallanan kontur var. Uçları kontrol edin.",
                                    loop.Members.front() + 1));

    TDxfPiece& next = pieces[continuations.front()];
    const TPathD& points = next.Polygon.Points;
    // A piece that ends here is appended backwards. Either way its shared point is left out: a
    // chain ending at (10, 0) takes only (20, 0) from the piece (20, 0), (10, 0).
    if (SamePoint(points.back(), chain.back()))
        chain.insert(chain.end(), points.rbegin() + 1, points.rend());
    else
        chain.insert(chain.end(), points.begin() + 1, points.end());
    next.Used = true;
    loop.Members.push_back(continuations.front());
    // A single curved member makes the whole loop nonlinear.
    loop.Linear = loop.Linear && next.Linear;
}

std::vector<TDxfLoop> ChainLoops(std::vector<TDxfPiece> pieces, const TNestCancel& cancel)
{
    std::vector<TDxfLoop> loops;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        // Tests and marks the piece in one step. Its points are moved away below, and the mark
        // keeps ContinueLoop from reading them again.
        if (std::exchange(pieces[index].Used, true))
            continue;
        PollCancel(cancel);
        TDxfLoop loop{std::move(pieces[index].Polygon), {index}, pieces[index].Linear};
        TPathD& chain = loop.Polygon.Points;
        // Each turn uses up one piece or throws, so the loop ends. The chain grows at its end
        // only, while its start stays where the first piece put it.
        while (!loop.Polygon.Closed && !EndsMeet(chain)) {
            PollCancel(cancel);
            ContinueLoop(loop, pieces);
        }
        // The closed flag implies the way back to the first point, so a repeated one would be an
        // edge of no length.
        if (EndsMeet(chain))
            chain.pop_back();
        CheckVertexCount(chain.size());
        loop.Polygon = ValidateContour(MakePolygon(std::move(chain), true), [&] { PollCancel(cancel); });
        loops.push_back(std::move(loop));
    }
    return loops;
}

/// All loops as one region, which tells what lies in what.
TPolygonRegion CombineLoops(const std::vector<TDxfLoop>& loops, const TNestCancel& cancel)
{
    std::vector<TPolygonD> polygons;
    for (const TDxfLoop& loop : loops)
        polygons.push_back(loop.Polygon);
    try {
        return AssembleRegion(std::move(polygons), [&] { PollCancel(cancel); });
    } catch (const EContoursTouch& contact) {
        throw EGeometryError(
            Format("DXF konturları kesişiyor veya temas ediyor (%d / %d).", contact.First + 1, contact.Second + 1));
    }
}

/// For each outermost contour, in order, the contours that belong to it, in order, itself included.
std::vector<std::vector<int>> Families(const TPolygonRegion& region)
{
    std::vector<std::vector<int>> families(region.Contours.size());
    for (int index = 0; index < region.Contours.size(); ++index) {
        int root = index;
        // A negative parent index marks an outermost contour. For an outline 0, a hole 1 in it and
        // an island 2 in the hole, all three climb to 0, which gives the family {0, 1, 2}.
        while (region.Contours[root].ParentIndex >= 0)
            root = region.Contours[root].ParentIndex;
        families[root].push_back(index);
    }
    // Slots of inner contours stayed empty. Removing them keeps the others in order.
    std::erase(families, std::vector<int>());
    return families;
}

/// A family's contours are a valid region already, and need only their parents' new numbers.
TPolygonRegion FamilyRegion(const TPolygonRegion& whole, const std::vector<int>& family)
{
    TPolygonRegion region;
    for (const int index : family) {
        TPolygonContour contour = whole.Contours[index];
        // The family is in ascending order and holds every member's parent, so the binary search
        // finds it. In the family {2, 5, 6} the parent 5 becomes 1.
        if (contour.ParentIndex >= 0)
            contour.ParentIndex =
                static_cast<int>(std::ranges::lower_bound(family, contour.ParentIndex) - family.begin());
        region.Contours.push_back(std::move(contour));
    }
    return region;
}

} // namespace

TPolygonD SplinePolygon(const TDxfEntity& entity, double tolerance)
{
    CheckBezierKnots(entity);
    const TPathD& controls = entity.Points;
    const bool endsMeet = EndsMeet(controls);
    if (entity.Closed && !endsMeet)
        throw EGeometryError("Kapalı spline uçları eşleşmiyor.");

    std::vector<TCurveSegment> segments;
    // Neighbouring segments share a control point: 7 points give the segments 0 to 3 and 3 to 6.
    for (std::size_t first = 0; first + 3 < controls.size(); first += 3)
        segments.push_back({skCubic, controls[first], controls[first + 1], controls[first + 2], controls[first + 3]});
    if (!endsMeet) // The flattener takes closed paths only.
        segments.push_back({.Kind = skLine, .P0 = controls.back(), .P3 = controls.front()});

    TPolygonD polygon = FlattenBezierPath(segments, tolerance, false);
    // The path returns to its start, and that last point goes. An open spline thereby loses the
    // helper line and ends at its last control point again.
    polygon.Points.pop_back();
    polygon.Closed = endsMeet;
    return polygon;
}

TDxfParts BuildDxfParts(const TDxfDrawing& drawing, double tolerance, const TNestCancel& cancel)
{
    const std::vector<TDxfLoop> loops = ChainLoops(FlattenEntities(drawing, tolerance, cancel), cancel);
    const TPolygonRegion whole = CombineLoops(loops, cancel);

    TDxfParts built;
    for (const std::vector<int>& family : Families(whole)) {
        PollCancel(cancel);
        const int index = static_cast<int>(built.Parts.size());
        // One curved contour, even a hole, makes the whole part nonlinear.
        const bool linear = std::ranges::all_of(family, [&](int loop) { return loops[loop].Linear; });
        built.Parts.push_back(
            PartOfSource(index, Format("DXF parçası %d", index + 1), FamilyRegion(whole, family), linear, tolerance));
        // Grows in step with the parts, so both lists share one index.
        std::vector<int>& entities = built.PartEntities.emplace_back();
        for (const int loop : family)
            entities.insert(entities.end(), loops[loop].Members.begin(), loops[loop].Members.end());
    }
    return built;
}
