/*
 * Builds the bounding-box tree by halving runs of entries, and turns paths into edge lists to fill
 * it. EdgeTree keeps the order of the edges, so an index reported by a query is also the index of
 * the edge.
 */
#include "designer/geometry/uBoxTree.h"

namespace {

constexpr int LeafSize = 8;

void AppendEdges(std::vector<TEdge>& edges, const TPathD& path)
{
    for (std::size_t i = 0; i < path.size(); ++i)
        edges.push_back({path[i], path[i + 1 < path.size() ? i + 1 : 0]});
}

} // namespace

TBoxTree::TBoxTree(const std::vector<TBoundsD>& boxes)
{
    FEntries.reserve(boxes.size());
    for (const TBoundsD& box : boxes)
        FEntries.push_back({box, static_cast<int>(FEntries.size())});
    if (!boxes.empty())
        BuildNode(0, static_cast<int>(boxes.size()));
}

int TBoxTree::BuildNode(int first, int count)
{
    const auto begin = FEntries.begin() + first;
    TNode node{.First = first, .Count = count};
    std::for_each(begin, begin + count, [&](const TEntry& entry) { UnionBounds(node.Bounds, entry.Bounds); });

    // The slot is taken before the children are built, so the root is node 0, where queries start.
    // The node is written back by index because the recursion can reallocate FNodes.
    const int index = static_cast<int>(FNodes.size());
    FNodes.emplace_back();
    if (count > LeafSize) {
        const bool tall = node.Bounds.Height() > node.Bounds.Width();
        const int half = count / 2;
        // Splits at the median centre along the longer side; min + max is twice the centre, which
        // sorts alike. Twenty boxes become 10 and 10, then four leaves of 5. Entries move only
        // within this run, so the ranges of the parents stay valid.
        std::ranges::nth_element(begin, begin + half, begin + count, {}, [tall](const TEntry& entry) {
            return tall ? entry.Bounds.MinY + entry.Bounds.MaxY : entry.Bounds.MinX + entry.Bounds.MaxX;
        });
        node.Left = BuildNode(first, half);
        node.Right = BuildNode(first + half, count - half);
    }
    FNodes[index] = node;
    return index;
}

std::vector<TEdge> PathEdges(const TPathD& path)
{
    std::vector<TEdge> edges;
    edges.reserve(path.size());
    AppendEdges(edges, path);
    return edges;
}

std::vector<TEdge> RegionEdges(const TPolygonRegion& region)
{
    std::vector<TEdge> edges;
    edges.reserve(VertexCount(region));
    for (const TPolygonContour& contour : region.Contours)
        AppendEdges(edges, contour.Polygon.Points);
    return edges;
}

TBoxTree EdgeTree(const std::vector<TEdge>& edges)
{
    std::vector<TBoundsD> boxes;
    boxes.reserve(edges.size());
    for (const TEdge& edge : edges)
        boxes.push_back(SegmentBounds(edge.P, edge.Q));
    return TBoxTree(boxes);
}
