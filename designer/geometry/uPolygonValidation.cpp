/*
 * Turns loose polygons into a region whose contours are simple, apart from each other, nested and
 * oriented. Each polygon is first checked alone, edge against edge; then the contours are checked
 * against each other, parents are found by casting rays, and depth decides between outline and
 * hole. Each step relies on the ones before it: the rays give a clear answer only for contours
 * that do not touch. An edge index, built for one contour or for the whole region, serves both the
 * touch search and the rays.
 */
#include "designer/geometry/uPolygonValidation.h"

#include "common/uFormat.h"
#include "designer/geometry/uBoxTree.h"

#include <cmath>

namespace {

// The largest int, so that std::min over several searches keeps any real edge.
constexpr int NoEdge = std::numeric_limits<int>::max();
/// Edges that a cheap test finds this far apart do not touch, whatever it rounded.
constexpr double ProvenApart = 2 * ContactTolerance;

/// The narrowest band that holds some edges and runs along the first of them. The boxes of long slanted edges overlap
/// however far apart the edges are; their bands do not.
class TBand {
public:
    void Add(const TEdge& edge)
    {
        // The limits start crossed, which marks the first edge; it alone sets the direction. For
        // (0, 0) to (10, 0) FAcross is (0, 1), and adding an edge from (3, 2) to (5, 7) widens the
        // band from 0 … 0 to 0 … 7.
        if (FLow > FHigh) {
            const TPointD along = edge.Q - edge.P;
            // The divisor is held at ContactTolerance or more, so an edge of no length does not
            // divide by zero. It merely gives a shorter vector, which understates distances and so
            // never claims a gap that is not there.
            FAcross = TPointD{-along.Y, along.X} * (1 / std::max(PointDistance(edge.P, edge.Q), ContactTolerance));
        }
        const auto [low, high] = Offsets(edge);
        FLow = std::min(FLow, low);
        FHigh = std::max(FHigh, high);
    }

    bool IsClearOf(const TEdge& edge) const
    {
        const auto [low, high] = Offsets(edge);
        return low > FHigh + ProvenApart || high < FLow - ProvenApart;
    }

private:
    std::pair<double, double> Offsets(const TEdge& edge) const
    {
        // The braces matter: this form of minmax returns values, while the one with two arguments
        // would return references to temporaries.
        return std::minmax({DotProduct(edge.P, FAcross), DotProduct(edge.Q, FAcross)});
    }

    TPointD FAcross; ///< No longer than 1.
    double FLow = std::numeric_limits<double>::max();
    double FHigh = std::numeric_limits<double>::lowest();
};

/// Finds edges without trying every one.
class TEdgeIndex {
public:
    // The members are initialised in the order they are declared: the tree needs the edges, and
    // the bands need the branch count of the tree.
    TEdgeIndex(std::vector<TEdge> edges, const TValidationPoll& poll)
        : FEdges(std::move(edges)), FTree(EdgeTree(FEdges)), FBands(FTree.BranchCount()), FPoll(poll)
    {
        Poll();
        for (int branch = 0; branch < FTree.BranchCount(); ++branch)
            FTree.ForEachIn(branch, [&](int edge) { FBands[branch].Add(FEdges[edge]); });
    }

    /// The lowest edge of first … end − 1 that touches the given one, or NoEdge.
    int FirstTouching(int edge, int first, int end) const
    {
        Poll();
        const TEdge own = FEdges[edge];
        int lowest = NoEdge;
        const auto note = [&](int other) {
            // Each hit lowers the upper limit: after edge 9 touches, only edges below 9 are still
            // measured. The answer is false even on a hit, so that the search goes on to lower
            // edges that the tree may yield later.
            if (other < first || other >= std::min(end, lowest))
                return false;
            const auto [from, to] = FEdges[other];
            if (!SegmentClearOfLine(own.P, own.Q, from, to, ProvenApart) &&
                SegmentDistance(own.P, own.Q, from, to) <= ContactTolerance)
                lowest = other;
            return false;
        };
        // The last argument skips a whole branch when its band is clear of the edge, which spares
        // the long slanted edges whose boxes overlap.
        FTree.Any(SegmentBounds(own.P, own.Q).Grown(ContactTolerance), note,
                  [&](int branch) { return FBands[branch].IsClearOf(own); });
        return lowest;
    }

    /// Calls visit(edge) for each edge that the ray from the point to the right crosses.
    template <class TVisit>
    void ForEachRightOf(TPointD point, TVisit visit) const
    {
        Poll();
        // The ray is a box without height that ends at the right border of the tree, beyond which
        // there are no edges.
        FTree.Any(SegmentBounds(point, {FTree.Bounds().MaxX, point.Y}), [&](int edge) {
            if (CrossesRightOf(point, FEdges[edge].P, FEdges[edge].Q))
                visit(edge);
            return false;
        });
    }

private:
    void Poll() const
    {
        if (FPoll)
            FPoll();
    }

    std::vector<TEdge> FEdges;
    TBoxTree FTree;
    std::vector<TBand> FBands; ///< By branch of the tree.
    // Held by reference, so the index must not outlive the caller's poll.
    const TValidationPoll& FPoll;
};

bool FoldsBack(TPointD a, TPointD b, TPointD c)
{
    // The path turns back, and the end of the shorter edge lies within ContactTolerance of the
    // line of the longer. For (0, 0), (10, 0), (4, 0) the dot product is 10 * -6 = -60 and the
    // cross product 0: a fold.
    return DotProduct(b - a, c - b) < 0 && std::abs(CrossProduct(b - a, c - b)) <=
                                               std::max(PointDistance(a, b), PointDistance(b, c)) * ContactTolerance;
}

void CheckEdges(const TPathD& points, const TValidationPoll& poll)
{
    const int count = static_cast<int>(points.size());
    const TEdgeIndex edges(PathEdges(points), poll);
    // Neighbours share a corner and would always touch, so FoldsBack judges them and the search
    // starts at i + 2. Earlier edges have had their turn already. With five points, edge 0 is
    // tried against 2 and 3, edge 1 against 3 and 4, and edge 2 against 4.
    for (int i = 0; i < count; ++i) {
        const TPointD next = points[(i + 1) % count];
        if (PointDistance(points[i], next) <= ContactTolerance)
            throw EGeometryError(Format("Sıfır uzunluklu kenar: %d.", i));
        if (FoldsBack(points[i], next, points[(i + 2) % count]))
            throw EGeometryError("Konturda geriye katlanan kenar var.");
        // The last edge is a neighbour of the first.
        if (const int other = edges.FirstTouching(i, i + 2, i == 0 ? count - 1 : count); other != NoEdge)
            throw EGeometryError(Format("Kontur kendiyle kesişiyor veya temas ediyor: kenar %d / %d.", i, other));
    }
}

/// The contour of each of the region's edges.
std::vector<int> EdgeOwners(const TPolygonRegion& region)
{
    // Must follow the order of RegionEdges, with one edge per point. Contours of 4 and 3 points
    // give 0 0 0 0 1 1 1; CheckContoursApart needs this ascending order for its binary search.
    std::vector<int> owners;
    for (int contour = 0; contour < region.Contours.size(); ++contour)
        owners.insert(owners.end(), region.Contours[contour].Polygon.Points.size(), contour);
    return owners;
}

void CheckContoursApart(const TEdgeIndex& edges, const std::vector<int>& owners)
{
    const int count = static_cast<int>(owners.size());
    // The last contour has no later one to meet, so the loop stops before it. The owners must not
    // be empty, which AssembleRegion ensures by calling this for two contours or more.
    for (int edge = 0, contour = 0; contour < owners.back(); ++contour) {
        const int end = static_cast<int>(std::ranges::upper_bound(owners, contour) - owners.begin());
        int lowest = NoEdge;
        // The edge counter runs on from contour to contour. With 4 and 3 points, edges 0 to 3 are
        // tried against 4 to 6. All edges of the contour are tried before raising, so that the
        // lowest partner is reported.
        for (; edge < end; ++edge)
            lowest = std::min(lowest, edges.FirstTouching(edge, end, count));
        if (lowest != NoEdge)
            throw EContoursTouch(contour, owners[lowest]);
    }
}

/// The contours do not touch, so one point tells where a whole contour lies: in those that a ray from it crosses an odd
/// number of times.
void FindParents(QList<TPolygonContour>& contours, const TEdgeIndex& edges, const std::vector<int>& owners)
{
    std::vector<double> areas;
    // The contours are not oriented yet, so the sign of the area means nothing here.
    for (const TPolygonContour& contour : contours)
        areas.push_back(std::abs(SignedArea(contour.Polygon)));

    std::vector<bool> encloses(areas.size());
    for (int child = 0; child < contours.size(); ++child) {
        std::vector<int> crossed;
        edges.ForEachRightOf(contours[child].Polygon.Points.front(), [&](int edge) {
            crossed.push_back(owners[edge]);
            // Flipping leaves true for an odd number of crossings, that is, for a contour around
            // the point.
            encloses[owners[edge]].flip();
        });
        int& parent = contours[child].ParentIndex;
        for (const int other : crossed) {
            // The smallest enclosing contour is the parent: around one of area 4, those of 100 and
            // 36 both count and 36 wins. Asking for a larger area also rules out the child itself,
            // whose own edges the ray may cross.
            if (encloses[other] && areas[other] > areas[child] && (parent < 0 || areas[other] < areas[parent]))
                parent = other;
            // Clears the flag for the next child, and makes further entries of the same contour in
            // the list count for nothing.
            encloses[other] = false;
        }
    }
}

void SetDepthAndOrientation(QList<TPolygonContour>& contours)
{
    for (TPolygonContour& contour : contours) {
        // Depth counts the ancestors: three nested contours get 0, 1 and 2, which makes them
        // outline, hole and island. A chain longer than the number of contours can only be a loop.
        for (int parent = contour.ParentIndex; parent >= 0; parent = contours[parent].ParentIndex)
            if (++contour.Depth > contours.size())
                throw EGeometryError("Döngüsel kontur topolojisi.");
        contour.IsHole = contour.Depth % 2 == 1;
        // Outlines end with a positive area and holes with a negative one.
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
    // The closing edge is implied, so a repeated first point would be an edge of no length. Just
    // one is removed; a further repeat is raised by CheckEdges.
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
    std::vector<TPolygonD> validated;
    for (const TPolygonD& polygon : polygons)
        validated.push_back(ValidateContour(polygon, poll));
    return AssembleRegion(std::move(validated), poll);
}

TPolygonRegion AssembleRegion(std::vector<TPolygonD> validated, const TValidationPoll& poll)
{
    TPolygonRegion region;
    for (TPolygonD& polygon : validated)
        region.Contours.push_back({std::move(polygon)});
    // A single contour has nothing to touch or lie in, and for an empty region CheckContoursApart
    // would read the back of an empty list.
    if (region.Contours.size() > 1) {
        const TEdgeIndex edges(RegionEdges(region), poll);
        const std::vector<int> owners = EdgeOwners(region);
        CheckContoursApart(edges, owners);
        FindParents(region.Contours, edges, owners);
    }
    SetDepthAndOrientation(region.Contours);
    return region;
}
