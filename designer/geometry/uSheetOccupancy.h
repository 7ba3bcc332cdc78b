#pragma once

#include "designer/geometry/uNestModels.h"
#include "designer/geometry/uPolygonCollision.h"

/// What the search adds to a gap, so that its layouts pass the exact verification whatever the rounding.
constexpr double SpacingSlack = 1e-5;

enum TSpacing { spExact, spWithSlack };

/// The solids on one sheet, numbered in the order of adding, and the test whether another keeps its distance from them.
/// An allowance is the part's ContourAllowance for the clearance.
class TSheetOccupancy {
public:
    TSheetOccupancy(const TNestSettings& settings, std::size_t expectedCount, TSpacing spacing);

    int Count() const { return static_cast<int>(FShapes.size()); }
    const TRegionCollisionIndex& Shape(int placed) const { return FShapes[placed]; }
    const TBoundsD& Bounds(int placed) const { return FOccupants[placed].Bounds; }
    double Allowance(int placed) const { return FOccupants[placed].Allowance; }
    double PairGap(double allowance, int placed) const { return FClearance + allowance + Allowance(placed) + FSlack; }

    void Add(TRegionCollisionIndex shape, double allowance);
    void Replace(int placed, TRegionCollisionIndex shape);

    /// Whether the shape, moved by the shift, keeps the pair gap from every solid but the ignored one.
    bool IsFree(const TRegionCollisionIndex& shape, TPointD shift, double allowance, int ignored = -1);

private:
    struct TOccupant {
        TBoundsD Bounds;
        double Allowance = 0;
        std::uint64_t LastQuery = 0; ///< A solid lies in many cells and is tested only once.
    };

    template <class TTest>
    bool AnyCell(const TBoundsD& box, TTest test);
    void Enter(int placed);

    double FClearance;
    double FSlack;
    double FLargestAllowance = 0;
    std::vector<TRegionCollisionIndex> FShapes;
    std::vector<TOccupant> FOccupants;

    // A grid over the sheet; each cell lists the solids whose boxes reach into it.
    double FCellSize;
    int FColumns;
    int FRows;
    std::vector<std::vector<int>> FCells;

    std::uint64_t FQuery = 0;
    int FLastBlocker = -1; ///< Tried first: positions come in order, so the same solid is often in the way again.
};
