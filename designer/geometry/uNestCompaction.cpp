/*
 * Compacts a finished layout by moving one part at a time to places that the occupancy reports as
 * free. TightenPlacements fills a TLayout, slides the parts down and left until a round moves
 * nothing or the rounds run out, and then has TPocketFiller lift parts into the concavities of
 * others. Placements and Occupancy share their indices, so a changed placement must be reindexed
 * before the next collision test. The placements are edited in place, and on expiry the layout
 * stays as far as it has come.
 */
#include "designer/geometry/uNestCompaction.h"

#include "common/uFormat.h"
#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestContacts.h"
#include "designer/geometry/uNestTrace.h"
#include "designer/geometry/uSheetOccupancy.h"

#include <cmath>

namespace {

// Sliding left can open room below a part, so the two directions take turns.
constexpr int MaxSlideRounds = 4;
constexpr int CoarseShifts = 8;
// Both the precision of the bisection and the smallest move worth making.
constexpr double ShortestShift = 0.01;
constexpr TPointD Down{0, -1};
constexpr TPointD Left{-1, 0};

constexpr double MaxPocketGridSteps = 12;
/// A part within this share of the sheet's size from the used extent is on its frontier.
constexpr double FrontierShare = 0.05;

/// The layout being compacted.
struct TLayout {
    // References to the caller's data; the occupancy alone belongs to the layout.
    const std::vector<TNestPart>& Parts;
    const TNestSettings& Settings;
    std::vector<TNestPlacement>& Placements;
    const TNestCancel& Expiry;
    TSheetOccupancy Occupancy;

    bool Expired() const { return HasExpired(Expiry); }
    const TNestPart& PartOf(int placed) const { return Parts[Placements[placed].PartIndex]; }
    double MarginOf(int placed) const { return SheetMargin(Settings, PartOf(placed)); }

    // Must follow each change to a placement, or the other parts would be tested against its old
    // place.
    void Reindex(int placed)
    {
        Occupancy.Replace(placed, TRegionCollisionIndex::CreateValidated(Placements[placed].CollisionGeometry));
    }

    /// Equal keys keep the order of the placements.
    template <class TKey>
    std::vector<int> AscendingOrder(TKey key) const
    {
        std::vector<int> order = AllIndices(Placements.size());
        std::ranges::stable_sort(order, {}, key);
        return order;
    }
};

/// How far the placement can go in the direction; it may jump over others.
double LongestFreeShift(TLayout& layout, int placed, TPointD direction, double room)
{
    TSheetOccupancy& occupancy = layout.Occupancy;
    const auto shiftIsFree = [&](double distance) {
        // The last argument leaves the part itself out, as it would otherwise collide with its own
        // old place.
        return occupancy.IsFree(occupancy.Shape(placed), direction * distance, occupancy.Allowance(placed), placed);
    };
    double free = 0;
    double blocked = room;
    // Tries the longest shifts first. With a room of 80 it tests 80, 70, 60 and so on; if 50 is
    // the first free one, the limit lies between 50 and 60. If the whole room is free, both bounds
    // are equal and the bisection is skipped.
    for (int step = CoarseShifts; step >= 1 && free == 0; --step) {
        const double distance = step * room / CoarseShifts;
        (shiftIsFree(distance) ? free : blocked) = distance;
    }
    // `free` has passed the test or is 0, so stopping early still returns a usable distance. A
    // bracket of 10 takes ten halvings to get below 0.01.
    while (blocked - free > ShortestShift && !layout.Expired()) {
        const double middle = (free + blocked) / 2;
        (shiftIsFree(middle) ? free : blocked) = middle;
    }
    return free;
}

/// True when anything moved.
bool Slide(TLayout& layout, TPointD direction)
{
    const auto distanceToEdge = [&](int placed) {
        // For Down this is the box's lowest Y, for Left its lowest X.
        return -DotProduct(layout.Occupancy.Bounds(placed).LowerLeft(), direction);
    };
    bool moved = false;
    // Parts nearest the edge go first, so that those behind them can move into the space they
    // leave.
    for (const int placed : layout.AscendingOrder(distanceToEdge)) {
        if (layout.Expired())
            break;
        const double room = distanceToEdge(placed) - layout.MarginOf(placed);
        if (room < ShortestShift)
            continue;
        if (const double distance = LongestFreeShift(layout, placed, direction, room); distance >= ShortestShift) {
            ShiftPlacement(layout.Placements[placed], direction * distance);
            layout.Reindex(placed);
            moved = true;
        }
    }
    return moved;
}

/// The first sweep tries every part wholly inside a pocket's box. The second lets the small parts on the frontier of
/// the used extent stick out of the pockets of much larger ones.
class TPocketFiller {
public:
    explicit TPocketFiller(TLayout& layout) : FLayout(layout), FSettings(layout.Settings), FPlaced(layout.Occupancy) {}

    // Measures all placements before anything moves, since both sweeps need the complete lists,
    // and then offers the pockets to the largest parts first.
    void FillOpenPockets()
    {
        double totalArea = 0;
        for (const TNestPlacement& placement : FLayout.Placements) {
            if (FLayout.Expired())
                return;
            FPockets.push_back(ConcavityPocketBounds(placement.CollisionGeometry));
            FHoles.push_back(HoleBounds(placement.CollisionGeometry));
            FAreas.push_back(RegionArea(placement.Geometry));
            totalArea += FAreas.back();
        }
        FUsedExtent = ExtentWithout(-1);

        const std::vector<int> order = FLayout.AscendingOrder([&](int placed) { return -FAreas[placed]; });
        for (const bool stickingOut : {false, true})
            for (const int placed : order) {
                if (FLayout.Expired())
                    return;
                // Small means no larger than the average: of the areas 100, 30 and 20 the mean is
                // 50, so the last two qualify if they are on the frontier.
                if (stickingOut && (FAreas[placed] > totalArea / FPlaced.Count() || !IsOnFrontier(placed)))
                    continue;
                // A part that already sits in an opening, or has a guest in its own, stays, so a
                // finished nesting is not torn apart.
                if (!PocketRelation(placed))
                    Relocate(placed, stickingOut);
            }
    }

private:
    struct TMove {
        int Placed = 0;
        TPointD OthersExtent;
        double Score = std::numeric_limits<double>::max();
        // While this is -1, no free position has been found.
        int Host = -1; ///< Of the best position so far, like Angle and Translation.
        double Angle = 0;
        TPointD Translation;
    };

    // An index that no placement has, such as -1, leaves nothing out.
    TPointD ExtentWithout(int excluded) const
    {
        TBoundsD extent{.Valid = true};
        for (int placed = 0; placed < FPlaced.Count(); ++placed)
            if (placed != excluded)
                UnionBounds(extent, FPlaced.Bounds(placed));
        return {extent.MaxX, extent.MaxY};
    }

    // On a sheet 1000 wide with a used width of 600, parts that reach 550 or more are on the
    // frontier. Either axis is enough.
    bool IsOnFrontier(int placed) const
    {
        const TBoundsD& box = FPlaced.Bounds(placed);
        return box.MaxX >= FUsedExtent.X - FrontierShare * FSettings.SheetWidth ||
               box.MaxY >= FUsedExtent.Y - FrontierShare * FSettings.SheetHeight;
    }

    // Compares boxes alone, so the guest's box must lie wholly within that of the opening.
    bool Hosts(int host, int guest) const
    {
        const auto holdsGuest = [&](const TBoundsD& opening) { return BoundsContain(opening, FPlaced.Bounds(guest)); };
        return std::ranges::any_of(FPockets[host], holdsGuest) || std::ranges::any_of(FHoles[host], holdsGuest);
    }

    /// Whether the placement lies in a pocket or a hole of another, or has another in its own.
    bool PocketRelation(int placed) const
    {
        for (int other = 0; other < FPlaced.Count(); ++other)
            if (other != placed && (Hosts(other, placed) || Hosts(placed, other)))
                return true;
        return false;
    }

    // Searches all rotations and pockets and changes the layout once, at the end. The new place is
    // not compared with the old one; PositionRange keeps the move from enlarging the used extent.
    void Relocate(int placed, bool stickingOut)
    {
        const TNestPart& part = FLayout.PartOf(placed);
        const TPolygonRegion solid = SolidRegion(FSettings, part.Geometry);
        TMove move{placed, ExtentWithout(placed)};
        for (int rotation = 0; rotation < RotationCount(FSettings.RotationStep) && !FLayout.Expired(); ++rotation) {
            const double angle = rotation * FSettings.RotationStep;
            const auto shape = TRegionCollisionIndex::CreateValidated(TransformRegion(solid, angle, {}));
            for (int host = 0; host < FPlaced.Count(); ++host)
                if (host != placed && (!stickingOut || FAreas[host] >= 2 * FAreas[placed]))
                    for (const TBoundsD& pocket : FPockets[host])
                        TryPocket(move, shape, angle, host, PositionRange(placed, shape.Bounds(), pocket, stickingOut));
        }
        if (move.Host < 0)
            return;

        Trace(tsDumpPlacements,
              Format("Pocket relocation: %d into %d", part.SourceShapeID, FLayout.PartOf(move.Host).SourceShapeID));
        TNestPlacement& placement = FLayout.Placements[placed];
        placement = MakePlacement(placement.PartIndex, part.Geometry, solid, move.Angle, move.Translation);
        FLayout.Reindex(placed);
        // Pockets and holes travel with the part, and the extent may have shrunk. The area stays
        // the same under a turn and a shift, so FAreas needs no update.
        FPockets[placed] = ConcavityPocketBounds(placement.CollisionGeometry);
        FHoles[placed] = HoleBounds(placement.CollisionGeometry);
        FUsedExtent = ExtentWithout(-1);
    }

    /// Where the lower-left corner of the box may go: in the pocket, the margins and the used extent.
    TBoundsD PositionRange(int placed, const TBoundsD& box, const TBoundsD& pocket, bool stickingOut) const
    {
        const double margin = FLayout.MarginOf(placed);
        // Half the box may stick out on each side. For a pocket from 100 to 150 and a width of 20,
        // the corner may go from 100 to 130, or from 90 to 140 when sticking out, if no margin or
        // extent is closer.
        const TPointD beyond = TPointD{box.Width(), box.Height()} * (stickingOut ? 0.5 : 0);
        return {std::max(margin, pocket.MinX - beyond.X), std::max(margin, pocket.MinY - beyond.Y),
                std::min({pocket.MaxX + beyond.X, FSettings.SheetWidth - margin, FUsedExtent.X}) - box.Width(),
                std::min({pocket.MaxY + beyond.Y, FSettings.SheetHeight - margin, FUsedExtent.Y}) - box.Height()};
    }

    void TryPocket(TMove& move, const TRegionCollisionIndex& shape, double angle, int host, const TBoundsD& range)
    {
        // A negative size means that the box does not fit between the limits.
        if (range.Width() < 0 || range.Height() < 0)
            return;
        const TBoundsD box = shape.Bounds();
        const double step = FSettings.SearchStep > 0 ? FSettings.SearchStep
                                                     : std::max(ShortestShift, std::min(box.Width(), box.Height()) / 6);
        const auto stepsOver = [&](double length) {
            // At least 1, so that a range of zero length does not divide by zero below. At a step
            // of 5 a length of 50 gives 10 intervals, and 200 gives 12 wider ones instead of 40.
            return std::max(1, static_cast<int>(std::ceil(std::min(MaxPocketGridSteps, length / step))));
        };
        const int columns = stepsOver(range.Width());
        const int rows = stepsOver(range.Height());
        for (int row = 0; row <= rows && !FLayout.Expired(); ++row)
            for (int column = 0; column <= columns; ++column) {
                const TPointD position{range.MinX + range.Width() * column / columns,
                                       range.MinY + range.Height() * row / rows};
                const TPointD reach = position + TPointD{box.Width(), box.Height()};
                // The used area counts most; the two quotients prefer the lower and further left
                // of positions with equal area.
                const double score = std::max(move.OthersExtent.X, reach.X) * std::max(move.OthersExtent.Y, reach.Y) +
                                     reach.X / FSettings.SheetWidth + reach.Y / FSettings.SheetHeight;
                const TPointD translation = position - box.LowerLeft();
                // The score is compared first, which spares the collision test for positions that
                // would lose anyway.
                if (score < move.Score &&
                    FPlaced.IsFree(shape, translation, FPlaced.Allowance(move.Placed), move.Placed))
                    move = {move.Placed, move.OthersExtent, score, host, angle, translation};
            }
    }

    TLayout& FLayout;
    const TNestSettings& FSettings;
    TSheetOccupancy& FPlaced;
    std::vector<std::vector<TBoundsD>> FPockets; ///< By placement, like FHoles and FAreas.
    std::vector<std::vector<TBoundsD>> FHoles;
    std::vector<double> FAreas;
    TPointD FUsedExtent;
};

} // namespace

void TightenPlacements(const std::vector<TNestPart>& parts, TNestResult& result, const TNestCancel& expired)
{
    if (result.Placements.size() < 2)
        return;
    const TNestSettings& settings = result.Settings;
    TLayout layout{parts, settings, result.Placements, expired,
                   TSheetOccupancy(settings, result.Placements.size(), spWithSlack)};
    for (const TNestPlacement& placement : result.Placements) {
        // Leaves before anything has moved: with some parts not yet added, their places would look
        // free.
        if (layout.Expired())
            return;
        // Added in the order of the placements, which is what makes the indices agree.
        layout.Occupancy.Add(TRegionCollisionIndex::CreateValidated(placement.CollisionGeometry),
                             ContourAllowance(settings, parts[placement.PartIndex], settings.Clearance));
    }
    for (int round = 0; round < MaxSlideRounds; ++round) {
        const bool movedDown = Slide(layout, Down);
        // The slide to the left stands first in the condition so that it runs even when something
        // has moved down.
        if (!Slide(layout, Left) && !movedDown)
            break;
    }
    TPocketFiller(layout).FillOpenPockets();
}
