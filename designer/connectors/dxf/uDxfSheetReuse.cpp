/*
 * Moves parts from later sheets into free bands on earlier ones and drops the sheets that become
 * empty. It works with upright boxes only: one for each placement, grown by half the clearance,
 * and one for each sheet around all that it holds. Sheets are emptied in ascending order, and each
 * move enlarges the target's box before the next search. Parts are shifted but never turned, and
 * the changed layout is verified at the end.
 */
#include "designer/connectors/dxf/uDxfSheetReuse.h"

#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uPolygon.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace {

/// The offset that takes the box into the first band, around what a sheet already holds, that is large enough.
std::optional<TPointD> FitBox(const TBoundsD& box, const TBoundsD& occupied, const TNestSettings& settings)
{
    // A sheet that was emptied is not filled again, so that it can be dropped.
    if (!occupied.Valid)
        return std::nullopt;
    // Every box brings half the clearance with it, which the sheet's edge does not need.
    const double margin = settings.BorderGap - settings.Clearance / 2;
    // With a border gap of 10 and a clearance of 6 the margin is 7: a box grown by 3 that touches
    // it keeps its part 10 from the edge.
    const double right = settings.SheetWidth - margin;
    const double top = settings.SheetHeight - margin;
    // Above, right of, below and left of the occupied box, in this order. A band without room gets
    // a zero or negative size and fails the test below.
    const TBoundsD bands[] = {{margin, std::max(margin, occupied.MaxY), right, top},
                              {std::max(margin, occupied.MaxX), margin, right, top},
                              {margin, margin, right, std::min(top, occupied.MinY)},
                              {margin, margin, std::min(right, occupied.MinX), top}};
    for (const TBoundsD& band : bands) {
        if (band.Width() >= box.Width() && band.Height() >= box.Height())
            return band.LowerLeft() - box.LowerLeft();
    }
    return std::nullopt;
}

class TSheetReuse {
public:
    TSheetReuse(const std::vector<TNestPart>& parts, TNestResult& layout, const TNestCancel& cancel)
        : FParts(parts), FLayout(layout), FCancel(cancel), FOccupied(layout.SheetCount)
    {
    }

    void Run()
    {
        // Fills the boxes in the order of the placements, so both lists share one index.
        for (const TNestPlacement& placement : FLayout.Placements) {
            CheckCancelled(FCancel);
            FBoxes.push_back(GrownBox(placement));
            UnionBounds(FOccupied.at(placement.SheetIndex), FBoxes.back());
        }
        // Sheet 0 has no earlier sheet to give its parts to.
        for (int sheet = 1; sheet < FLayout.SheetCount; ++sheet)
            EmptySheet(sheet);
        if (!FMoved)
            return;
        DropEmptySheets();
        CheckCancelled(FCancel);
        VerifyNestResult(FParts, FLayout, FCancel);
    }

private:
    struct TMove {
        int Sheet;
        TPointD Offset;
    };

    /// Two such boxes may touch, and their parts still keep the clearance.
    TBoundsD GrownBox(const TNestPlacement& placement) const
    {
        const TNestSettings& settings = FLayout.Settings;
        const TNestPart& part = FParts.at(placement.PartIndex);
        // The box may end up beside the border or beside another part, so the larger allowance
        // counts.
        const double allowance = std::max(ContourAllowance(settings, part, settings.BorderGap),
                                          ContourAllowance(settings, part, settings.Clearance));
        return RegionBounds(placement.CollisionGeometry).Grown(settings.Clearance / 2 + ContactTolerance + allowance);
    }

    std::optional<TMove> FirstFit(const TBoundsD& box, int beforeSheet) const
    {
        for (int sheet = 0; sheet < beforeSheet; ++sheet) {
            if (const auto offset = FitBox(box, FOccupied[sheet], FLayout.Settings))
                return TMove{sheet, *offset};
        }
        return std::nullopt;
    }

    void EmptySheet(int sheet)
    {
        CheckCancelled(FCancel);
        // Takes the sheet's box out, which leaves the sheet empty for now, and first tries to move
        // its content as one block.
        const auto wholeMove = FirstFit(std::exchange(FOccupied[sheet], {}), sheet);
        for (std::size_t index = 0; index < FBoxes.size(); ++index) {
            if (FLayout.Placements[index].SheetIndex != sheet)
                continue;
            CheckCancelled(FCancel);
            // A block move gives every placement the same offset, so their arrangement stays.
            // Otherwise each one looks for its own place, and those that find none build up the
            // sheet's box again.
            if (const auto move = wholeMove ? wholeMove : FirstFit(FBoxes[index], sheet))
                MovePlacement(index, *move);
            else
                UnionBounds(FOccupied[sheet], FBoxes[index]);
        }
    }

    void MovePlacement(std::size_t index, const TMove& move)
    {
        // Targets always lie before the sheet being emptied and are not visited again, so a
        // placement moves once at most and its stored box need not follow.
        TNestPlacement& placement = FLayout.Placements[index];
        placement.SheetIndex = move.Sheet;
        ShiftPlacement(placement, move.Offset);
        UnionBounds(FOccupied[move.Sheet], FBoxes[index].Moved(move.Offset));
        FMoved = true;
    }

    void DropEmptySheets()
    {
        std::vector<int> newNumbers;
        int kept = 0;
        for (const TBoundsD& occupied : FOccupied) {
            newNumbers.push_back(kept);
            // Adds 1 for a sheet in use. If the middle one of three is empty, the new numbers are
            // 0, 1, 1 and two sheets are kept.
            kept += occupied.Valid;
        }
        for (TNestPlacement& placement : FLayout.Placements)
            placement.SheetIndex = newNumbers[placement.SheetIndex];
        // The same part area is now spread over fewer sheets: 40 percent of 3 sheets becomes 60
        // percent of 2. This needs the old count, which is replaced only afterwards.
        FLayout.UsagePercent = FLayout.UsagePercent * FLayout.SheetCount / kept;
        FLayout.SheetCount = kept;
    }

    const std::vector<TNestPart>& FParts;
    TNestResult& FLayout;
    const TNestCancel& FCancel;
    std::vector<TBoundsD> FBoxes;    ///< By placement, before its move.
    std::vector<TBoundsD> FOccupied; ///< By sheet; invalid while it is empty.
    bool FMoved = false;
};

} // namespace

void ReuseSheets(const std::vector<TNestPart>& parts, TNestResult& layout, const TNestCancel& cancel)
{
    if (layout.SheetCount <= 1)
        return;
    const auto start = std::chrono::steady_clock::now();
    TSheetReuse(parts, layout, cancel).Run();
    layout.ElapsedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
