#include "designer/geometry/uPolygonValidation.h"

#include "common/uFormat.h"
#include "designer/geometry/uBoxTree.h"

#include <cmath>

namespace {

constexpr int NoEdge = std::numeric_limits<int>::max();

/// Finds touching edges without comparing every pair.
class TEdgeContacts {
public:
    TEdgeContacts(std::vector<TEdge> edges, const TValidationPoll& poll)
        : FEdges(std::move(edges)), FTree(EdgeTree(FEdges)), FPoll(poll)
    {
    }

    /// The lowest edge of first … end − 1 that touches the given one, or NoEdge.
    int FirstTouching(int edge, int first, int end) const
    {
        if (FPoll)
            FPoll();
        const auto [from, to] = FEdges[edge];
        int lowest = NoEdge;
        FTree.Any(SegmentBounds(from, to).Grown(ContactTolerance), [&, a = from, b = to](int other) {
            if (other < first || other >= std::min(end, lowest))
                return false;
            const auto [c, d] = FEdges[other];
            if (!SegmentClearOfLine(a, b, c, d, 2 * ContactTolerance) &&
                SegmentDistance(a, b, c, d) <= ContactTolerance)
                lowest = other;
            return false;
        });
        return lowest;
    }

private:
    std::vector<TEdge> FEdges;
    TBoxTree FTree;
    const TValidationPoll& FPoll;
};

bool FoldsBack(TPointD a, TPointD b, TPointD c)
{
    return DotProduct(b - a, c - b) < 0 && std::abs(CrossProduct(b - a, c - b)) <=
                                               std::max(PointDistance(a, b), PointDistance(b, c)) * ContactTolerance;
}

void CheckEdges(const TPathD& points, const TValidationPoll& poll)
{
    const int count = static_cast<int>(points.size());
    const TEdgeContacts contacts(PathEdges(points), poll);
    for (int i = 0; i < count; ++i) {
        const TPointD next = points[(i + 1) % count];
        if (PointDistance(points[i], next) <= ContactTolerance)
            throw EGeometryError(Format("Sıfır uzunluklu kenar: %d.", i));
        if (FoldsBack(points[i], next, points[(i + 2) % count]))
            throw EGeometryError("Konturda geriye katlanan kenar var.");
        // The last edge is a neighbour of the first.
        if (const int other = contacts.FirstTouching(i, i + 2, i == 0 ? count - 1 : count); other != NoEdge)
            throw EGeometryError(Format("Kontur kendiyle kesişiyor veya temas ediyor: kenar %d / %d.", i, other));
    }
}

void CheckContoursApart(const TPolygonRegion& region, const TValidationPoll& poll)
{
    std::vector<int> ends; // Where each contour's edges end among those of the region.
    for (const TPolygonContour& contour : region.Contours)
        ends.push_back((ends.empty() ? 0 : ends.back()) + static_cast<int>(contour.Polygon.Points.size()));

    const TEdgeContacts contacts(RegionEdges(region), poll);
    int edge = 0;
    for (std::size_t contour = 0; contour + 1 < ends.size(); ++contour) {
        int lowest = NoEdge;
        for (; edge < ends[contour]; ++edge)
            lowest = std::min(lowest, contacts.FirstTouching(edge, ends[contour], ends.back()));
        if (lowest != NoEdge)
            throw EContoursTouch(static_cast<int>(contour),
                                 static_cast<int>(std::ranges::upper_bound(ends, lowest) - ends.begin()));
    }
}

/// The contours do not touch, so one point tells where a whole contour lies.
void FindParents(QList<TPolygonContour>& contours)
{
    std::vector<double> areas;
    std::vector<TBoundsD> boxes;
    for (const TPolygonContour& contour : contours) {
        areas.push_back(std::abs(SignedArea(contour.Polygon)));
        boxes.push_back(PathBounds(contour.Polygon.Points));
    }
    const TBoxTree tree(boxes);
    for (int child = 0; child < contours.size(); ++child) {
        const TPointD point = contours[child].Polygon.Points.front();
        int& parent = contours[child].ParentIndex;
        tree.Any(SegmentBounds(point, point), [&](int other) {
            const bool tighter = parent < 0 || std::pair(areas[other], other) < std::pair(areas[parent], parent);
            if (tighter && areas[other] > areas[child] && PointInPolygon(point, contours[other].Polygon) == plInside)
                parent = other;
            return false;
        });
    }
}

void SetDepthAndOrientation(QList<TPolygonContour>& contours)
{
    for (TPolygonContour& contour : contours) {
        for (int parent = contour.ParentIndex; parent >= 0; parent = contours[parent].ParentIndex)
            if (++contour.Depth > contours.size())
                throw EGeometryError("Döngüsel kontur topolojisi.");
        contour.IsHole = contour.Depth % 2 == 1;
        if (contour.IsHole == (SignedArea(contour.Polygon) > 0))
            std::ranges::reverse(contour.Polygon.Points);
    }
}

} // namespace

EContoursTouch::EContoursTouch(int first, int second)
    : EGeometryError(Format("Konturlar kesişiyor veya temas ediyor: %d / %d.", first, second)), First(first),
      Second(second)
{
}

TPolygonD ValidateContour(TPolygonD polygon, const TValidationPoll& poll)
{
    if (!polygon.Closed)
        throw EGeometryError("Açık eğri kapalı bir parça olarak kullanılamaz.");
    TPathD& points = polygon.Points;
    std::ranges::for_each(points, CheckPoint);
    if (points.size() >= 2 && PointDistance(points.front(), points.back()) <= ContactTolerance)
        points.pop_back();
    if (points.size() < 3)
        throw EGeometryError("Kontur en az üç köşe içermelidir.");
    CheckEdges(points, poll);
    if (std::abs(SignedArea(polygon)) <= AreaTolerance)
        throw EGeometryError("Konturun alanı sıfır veya sayısal toleransın altında.");
    return polygon;
}

TPolygonRegion BuildRegion(const std::vector<TPolygonD>& polygons, const TValidationPoll& poll)
{
    TPolygonRegion region;
    for (const TPolygonD& polygon : polygons)
        region.Contours.push_back({ValidateContour(polygon, poll)});
    if (polygons.size() > 1) {
        CheckContoursApart(region, poll);
        FindParents(region.Contours);
    }
    SetDepthAndOrientation(region.Contours);
    return region;
}
