#pragma once

#include "designer/geometry/uPolygon.h"

/// A bounding-volume tree over a fixed list of boxes. Queries name the boxes by their index in that list, in no
/// particular order, and end as soon as the test answers true.
class TBoxTree {
public:
    explicit TBoxTree(const std::vector<TBoundsD>& boxes);

    /// Of all the boxes; invalid when there are none.
    TBoundsD Bounds() const { return FNodes.empty() ? TBoundsD{} : FNodes[0].Bounds; }

    /// Whether test(index) holds for any box that meets the query box.
    template <class TTest>
    bool Any(const TBoundsD& query, TTest&& test) const
    {
        return !FNodes.empty() && AnyBelow(FNodes[0], query, test);
    }

    /// Whether test(index, otherIndex) holds for any two boxes within reach, once the other tree is shifted.
    template <class TTest>
    bool AnyPair(const TBoxTree& other, TPointD shift, double reach, TTest&& test) const
    {
        return !FNodes.empty() && !other.FNodes.empty() &&
               AnyPairBelow(FNodes[0], other, other.FNodes[0], shift, reach, test);
    }

private:
    struct TEntry {
        TBoundsD Bounds;
        int Index = 0;
    };

    struct TNode {
        TBoundsD Bounds;
        int First = 0; ///< The node's run of FEntries.
        int Count = 0;
        int Left = -1; ///< -1 in a leaf.
        int Right = -1;
    };

    int BuildNode(int first, int count);

    template <class TTest>
    bool AnyBelow(const TNode& node, const TBoundsD& query, TTest&& test) const
    {
        if (BoundsSeparated(node.Bounds, query, 0))
            return false;
        if (node.Left >= 0)
            return AnyBelow(FNodes[node.Left], query, test) || AnyBelow(FNodes[node.Right], query, test);
        for (int i = node.First; i < node.First + node.Count; ++i)
            if (!BoundsSeparated(FEntries[i].Bounds, query, 0) && test(FEntries[i].Index))
                return true;
        return false;
    }

    template <class TTest>
    bool AnyPairBelow(const TNode& node, const TBoxTree& other, const TNode& otherNode, TPointD shift, double reach,
                      TTest& test) const
    {
        if (BoundsSeparated(node.Bounds, otherNode.Bounds.Moved(shift), reach))
            return false;
        if (node.Left >= 0 && node.Count > otherNode.Count)
            return AnyPairBelow(FNodes[node.Left], other, otherNode, shift, reach, test) ||
                   AnyPairBelow(FNodes[node.Right], other, otherNode, shift, reach, test);
        if (otherNode.Left >= 0)
            return AnyPairBelow(node, other, other.FNodes[otherNode.Left], shift, reach, test) ||
                   AnyPairBelow(node, other, other.FNodes[otherNode.Right], shift, reach, test);
        for (int i = otherNode.First; i < otherNode.First + otherNode.Count; ++i) {
            const TEntry& entry = other.FEntries[i];
            if (AnyBelow(node, entry.Bounds.Moved(shift).Grown(reach),
                         [&](int index) { return test(index, entry.Index); }))
                return true;
        }
        return false;
    }

    std::vector<TEntry> FEntries;
    std::vector<TNode> FNodes; ///< The root comes first.
};

struct TEdge {
    TPointD P, Q;
};

/// The edges of a closed path: edge i starts at point i.
std::vector<TEdge> PathEdges(const TPathD& path);
/// The edges of all contours, in order.
std::vector<TEdge> RegionEdges(const TPolygonRegion& region);
TBoxTree EdgeTree(const std::vector<TEdge>& edges);
