/*
 * Keeps the solids placed on one sheet in a uniform grid and answers whether a further shape keeps
 * its distance from them. Add and Replace enter a solid's number in the cells under its box;
 * IsFree visits the cells under the candidate's widened box and runs the collision test only where
 * boxes come too close. FShapes, FOccupants and the cells share that numbering. IsFree also writes
 * the query counter and last blocker, so even queries must not run concurrently on one object.
 */
#include "designer/geometry/uSheetOccupancy.h"

#include <cmath>

namespace {

constexpr double MaxCellsPerSide = 256;

/// About one solid to a cell when the sheet is full.
double CellSize(const TNestSettings& settings, std::size_t expectedCount)
{
    // The second term limits the grid: a 1000 by 10 sheet with 9999 expected solids would get
    // cells of 1, but 1000 / 256 raises them to 3.9.
    return std::max(std::sqrt(settings.SheetWidth * settings.SheetHeight / static_cast<double>(expectedCount + 1)),
                    std::max(settings.SheetWidth, settings.SheetHeight) / MaxCellsPerSide);
}

/// Close spacing has no slack, unless it is so close that the parts would count as touching.
bool NeedsSlack(double clearance)
{
    return clearance > CloseSpacing || (clearance > 0 && clearance <= 2 * ContactTolerance);
}

} // namespace

// FCellSize must stay declared before the counts and FCells, which are computed from it in
// declaration order.
TSheetOccupancy::TSheetOccupancy(const TNestSettings& settings, std::size_t expectedCount, TSpacing spacing)
    : FClearance(settings.Clearance),
      FSlack(spacing == spWithSlack && NeedsSlack(settings.Clearance) ? SpacingSlack : 0),
      FCellSize(CellSize(settings, expectedCount)), FColumns(static_cast<int>(settings.SheetWidth / FCellSize) + 1),
      FRows(static_cast<int>(settings.SheetHeight / FCellSize) + 1), FCells(FColumns * FRows)
{
}

template <class TTest>
bool TSheetOccupancy::AnyCell(const TBoundsD& box, TTest test)
{
    // Positions off the sheet fall into the border cells, so nothing outside is lost.
    const auto cellAt = [&](double position, int count) {
        return static_cast<int>(std::clamp(position / FCellSize, 0.0, count - 1.0));
    };
    const int firstColumn = cellAt(box.MinX, FColumns);
    const int lastColumn = cellAt(box.MaxX, FColumns);
    const int lastRow = cellAt(box.MaxY, FRows);
    for (int row = cellAt(box.MinY, FRows); row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (test(FCells[row * FColumns + column]))
                return true;
    return false;
}

void TSheetOccupancy::Enter(int placed)
{
    AnyCell(Bounds(placed), [&](std::vector<int>& cell) {
        cell.push_back(placed);
        return false;
    });
}

void TSheetOccupancy::Add(TRegionCollisionIndex shape, double allowance)
{
    FOccupants.push_back({shape.Bounds(), allowance});
    FShapes.push_back(std::move(shape));
    FLargestAllowance = std::max(FLargestAllowance, allowance);
    Enter(Count() - 1);
}

void TSheetOccupancy::Replace(int placed, TRegionCollisionIndex shape)
{
    // The old box finds the cells to clear, so this must precede the new bounds.
    AnyCell(Bounds(placed), [&](std::vector<int>& cell) {
        std::erase(cell, placed);
        return false;
    });
    FOccupants[placed].Bounds = shape.Bounds();
    FShapes[placed] = std::move(shape);
    Enter(placed);
}

bool TSheetOccupancy::IsFree(const TRegionCollisionIndex& shape, TPointD shift, double allowance, int ignored)
{
    const TBoundsD box = shape.Bounds().Moved(shift);
    ++FQuery;
    const auto blocks = [&](int placed) {
        // The exchange marks the solid as tested for this query.
        if (placed == ignored || std::exchange(FOccupants[placed].LastQuery, FQuery) == FQuery)
            return false;
        const double gap = PairGap(allowance, placed);
        if (BoundsSeparated(box, Bounds(placed), gap) || !FShapes[placed].Collides(shape, shift, gap, true))
            return false;
        FLastBlocker = placed;
        return true;
    };
    if (FLastBlocker >= 0 && blocks(FLastBlocker))
        return false;
    return !AnyCell(box.Grown(FClearance + allowance + FLargestAllowance + FSlack),
                    [&](const std::vector<int>& cell) { return std::ranges::any_of(cell, blocks); });
}
