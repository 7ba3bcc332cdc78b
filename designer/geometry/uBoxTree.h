#pragma once

#include "designer/geometry/uPolygon.h"

/// A bounding-volume tree over a fixed list of boxes. Queries name the boxes by their index in that list, in no
/// particular order, and end as soon as the test answers true.
class TBoxTree {
    struct TSkipNone {
        bool operator()(int) const { return false; }
    };

public:
    explicit TBoxTree(const std::vector<TBoundsD>& boxes);

    /// Of all the boxes; invalid when there are none.
    TBoundsD Bounds() const { return FNodes.empty() ? TBoundsD{} : FNodes[0].Bounds; }

    /// Whether test(index) holds for any box that meets the query box. A caller that knows more than boxes can have
    /// whole branches left out by skip(branch).
    template <class TTest, class TSkip = TSkipNone>
    bool Any(const TBoundsD& query, TTest&& test, TSkip skip = {}) const
    {
        return !FNodes.empty() && AnyBelow(FNodes[0], query, test, skip);
    }

    int BranchCount() const { return static_cast<int>(FNodes.size()); }
    /// Calls visit(index) for the boxes of the branch, of which there is at least one.
    template <class TVisit>
    void ForEachIn(int branch, TVisit visit) const
    {
        const TNode& node = FNodes[branch];
        for (int i = node.First; i < node.First + node.Count; ++i)
            visit(FEntries[i].Index);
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

    template <class TTest, class TSkip = TSkipNone>
    bool AnyBelow(const TNode& node, const TBoundsD& query, TTest&& test, const TSkip& skip = {}) const
    {
        if (BoundsSeparated(node.Bounds, query, 0) || skip(static_cast<int>(&node - FNodes.data())))
            return false;
        if (node.Left >= 0)
            return AnyBelow(FNodes[node.Left], query, test, skip) || AnyBelow(FNodes[node.Right], query, test, skip);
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
