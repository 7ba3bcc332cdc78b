/*
 * Places parts greedily on one sheet, from nothing or on top of a previous layout. Run chooses and
 * orders the waiting parts, replays whatever is kept of the previous result, and then offers each
 * waiting part to FindPlacement in at most two rounds. The search reads the layout from FState,
 * which AddPlacement extends for replayed and new parts alike. The time budget is polled between
 * steps, so a pass that runs out still returns a complete result, with the untried parts listed as
 * unplaced.
 */
#include "designer/geometry/uNestPass.h"

#include "designer/geometry/uNestCandidates.h"
#include "designer/geometry/uNestContacts.h"
#include "designer/geometry/uNestEngine.h"

namespace {

constexpr int MaxRounds = 2;
constexpr int FirstShuffledStrategy = 3;
/// A pass takes out this many parts for each one left over, and at least UsualRemovedCount.
constexpr std::size_t RemovedPerUnplaced = 5;
constexpr std::size_t UsualRemovedCount = 8;

class TNestPass {
public:
    TNestPass(TPreparedParts& parts, const TNestSettings& settings, const TNestCallbacks& callbacks,
              const TNestPassPlan& plan, const TNestResult& previous)
        : FPrepared(parts), FParts(parts.Sources()), FSettings(settings), FCallbacks(callbacks), FPlan(plan),
          FPrevious(previous), FState{settings, plan, TNestClock(callbacks.Cancel),
                                      TSheetOccupancy(settings, FParts.size(), spWithSlack)},
          FKeys(FParts.size())
    {
    }

    TNestResult Run()
    {
        // When the previous layout stays, only its leftovers are tried, in the order they already
        // have; otherwise all parts are candidates and get sorted by key below.
        FWaiting = FPlan.KeepPrevious ? FPrevious.Unplaced : AllIndices(FParts.size());
        PrepareParts();
        if (!FPlan.KeepPrevious)
            FWaiting = DescendingOrder(FKeys, FKeys.size());
        if (FPlan.KeepPrevious || FPlan.ImproveMode != imFromScratch) {
            // Running out of time here leaves only a fraction of the old layout in FState, so the
            // previous result is handed back whole instead.
            StartFromPrevious();
            if (FState.TimeLimitReached)
                return FPrevious;
        }
        // A round that places nothing ends the loop, since the next one would face the same
        // layout.
        for (int round = 0; round < MaxRounds && !FWaiting.empty() && !FState.TimeLimitReached; ++round)
            if (!PlaceWaitingParts())
                break;
        return Finish();
    }

private:
    const TPreparedPart& Prepared(int index) { return FPrepared.Prepared(index, FCallbacks.Cancel); }

    void PrepareParts()
    {
        for (const int index : FWaiting) {
            if (FState.Expired())
                return;
            FKeys[index] = SizeOf(Prepared(index)) * ShuffleFactor(index);
        }
    }

    /// Larger parts go first.
    double SizeOf(const TPreparedPart& part) const
    {
        if (FPlan.Strategy == BoxStrategy)
            return part.BoxArea;
        return FPlan.Strategy == 0 && FSettings.AllowInsideHoles ? part.OuterArea : part.NetArea;
    }

    /// A fixed factor near 1, with which each strategy tries another order of similar parts.
    double ShuffleFactor(std::int64_t partIndex) const
    {
        if (FPlan.Strategy < FirstShuffledStrategy)
            return 1;
        // Gives 0.75 to 1.25, or 0.9 to 1.1 for BoxStrategy. Part 2 under strategy 3 has (74 + 57)
        // % 101 = 30, hence a factor of 0.9. The 64-bit index keeps the product from overflowing.
        const auto percent = static_cast<double>((partIndex * 37 + FPlan.Strategy * 19) % 101);
        return FPlan.Strategy == BoxStrategy ? percent * 0.2 / 100 + 0.9 : percent * 0.5 / 100 + 0.75;
    }

    /// The indices with the `count` largest keys in front. The order in which an exchange sort leaves equal keys
    /// decides the layout, so no other sort will do.
    std::vector<int> DescendingOrder(std::vector<double> keys, std::size_t count)
    {
        // The sorted copy tells which key belongs at each front position, so the inner loop can
        // stop as soon as that key arrives and needs no bounds check. Keys 3, 5, 4, 5 with a count
        // of 2 give the order 1, 3, 0, 2. When time runs out the order is unfinished but still
        // holds each index once. The count must not exceed the number of keys.
        std::vector<int> order = AllIndices(keys.size());
        std::vector<double> sorted = keys;
        std::ranges::sort(sorted, std::greater());
        for (std::size_t front = 0; front < count && !FState.Expired(); ++front)
            for (std::size_t later = front + 1; keys[front] < sorted[front]; ++later)
                if (keys[later] > keys[front]) {
                    std::swap(keys[front], keys[later]);
                    std::swap(order[front], order[later]);
                }
        return order;
    }

    /// By part index.
    std::vector<bool> PartsToRemove()
    {
        std::vector<bool> removed(FParts.size());
        if (FPlan.KeepPrevious || FPlan.ImproveMode == imRemoveNone)
            return removed;

        std::vector<double> keys;
        for (const TNestPlacement& placement : FPrevious.Placements) {
            const TBoundsD box = RegionBounds(placement.Geometry);
            // The largest keys are removed first, so the lowest parts need the negated MinY.
            keys.push_back(FPlan.ImproveMode == imRemoveHighest     ? box.MaxY
                           : FPlan.ImproveMode == imRemoveRightmost ? box.MaxX
                                                                    : -box.MinY);
        }
        // When improving, a third of the placements go, between 1 and 8: 12 placements give 4, and
        // 30 give 8. Otherwise 1 leftover part gives 8, and 3 give 15.
        const std::size_t wanted = FPlan.Improving
                                       ? std::clamp<std::size_t>(keys.size() / 3, 1, UsualRemovedCount)
                                       : std::max(RemovedPerUnplaced * FPrevious.Unplaced.size(), UsualRemovedCount);
        const std::size_t count = std::min(wanted, keys.size());
        const std::vector<int> order = DescendingOrder(keys, count);
        // The order refers to positions in FPrevious.Placements, while the result is indexed by
        // part.
        for (std::size_t i = 0; i < count; ++i)
            removed[FPrevious.Placements[order[i]].PartIndex] = true;
        return removed;
    }

    void StartFromPrevious()
    {
        const std::vector<bool> removed = PartsToRemove();
        for (const TNestPlacement& placement : FPrevious.Placements) {
            if (FState.Expired())
                return;
            if (!removed[placement.PartIndex])
                AddPlacement(placement);
        }
        // Leftover parts were not removed either, so they drop out here and are not listed twice
        // after the insertion below. They go in front to get the first try at the freed room; the
        // removed parts follow in key order.
        std::erase_if(FWaiting, [&](int index) { return !removed[index]; });
        FWaiting.insert(FWaiting.begin(), FPrevious.Unplaced.begin(), FPrevious.Unplaced.end());
    }

    /// One round; true when it placed anything.
    bool PlaceWaitingParts()
    {
        const std::vector<int> order = std::exchange(FWaiting, {});
        const int total = static_cast<int>(order.size());
        int done = 0;
        // At least one part is tried before the clock is read. The caller guarantees that the list
        // is not empty.
        do {
            const int index = order[done];
            if (std::optional<TNestPlacement> placement = FindPlacement(FState, index, Prepared(index), total - done))
                AddPlacement(*placement);
            else
                FWaiting.push_back(index);
            ++done;
            if (FCallbacks.Progress)
                FCallbacks.Progress(done, total);
        } while (!FState.Expired() && done < total);
        // Parts not reached in time join those that failed, so none is lost.
        FWaiting.insert(FWaiting.end(), order.begin() + done, order.end());
        return FWaiting.size() < order.size();
    }

    void AddPlacement(const TNestPlacement& placement)
    {
        const TPolygonRegion& solid = placement.CollisionGeometry;
        FState.Placements.push_back(placement);
        // An empty entry is still pushed when pockets are not wanted, because the lists in FState
        // must stay parallel.
        FState.Pockets.push_back(FPlan.KeepPrevious ? std::vector<TBoundsD>{} : ConcavityPocketBounds(solid));
        FState.Holes.push_back(HoleBounds(solid));
        CheckCancelled(FCallbacks.Cancel);
        FState.Occupancy.Add(TRegionCollisionIndex::CreateValidated(solid),
                             ContourAllowance(FSettings, FParts[placement.PartIndex], FSettings.Clearance));
        const TBoundsD& box = FState.Occupancy.Bounds(FState.Occupancy.Count() - 1);
        FState.UsedExtent = {std::max(FState.UsedExtent.X, box.MaxX), std::max(FState.UsedExtent.Y, box.MaxY)};
        // A failed search counts only against the layout it was run on.
        FState.MisfitKinds.clear();
    }

    TNestResult Finish()
    {
        // The placements and the waiting list are moved out, so the pass cannot go on after this.
        TNestResult result{FSettings, std::move(FState.Placements), std::move(FWaiting)};
        // A budget under a second is no valid setting.
        result.Settings.TimeLimitSeconds = std::max(1.0, FSettings.TimeLimitSeconds);
        result.TotalCount = static_cast<int>(FParts.size());
        result.SheetCount = result.Placements.empty() ? 0 : 1;
        result.TimeLimitReached = FState.TimeLimitReached;
        result.PartBudgetReached = FState.PartBudgetReached && !result.Unplaced.empty();
        double area = 0;
        for (const TNestPlacement& placement : result.Placements)
            area += RegionArea(placement.Geometry);
        // Measured on the parts' own geometry, not the collision geometry, against the full sheet
        // including its borders.
        result.UsagePercent = area * 100 / (FSettings.SheetWidth * FSettings.SheetHeight);

        CheckCancelled(FCallbacks.Cancel);
        FCallbacks.EnterStage(nsVerification);
        VerifyNestResult(FParts, result, FCallbacks.Cancel);
        CheckCancelled(FCallbacks.Cancel);
        result.ElapsedSeconds = FState.Clock.Seconds();
        return result;
    }

    TPreparedParts& FPrepared;
    const std::vector<TNestPart>& FParts;
    const TNestSettings& FSettings;
    const TNestCallbacks& FCallbacks;
    const TNestPassPlan& FPlan;
    const TNestResult& FPrevious;

    // Its initializer uses FParts, so it has to be declared after it.
    TNestPassState FState;
    std::vector<double> FKeys; ///< By part index.
    std::vector<int> FWaiting; ///< The parts without a place, in the order in which they are tried.
};

} // namespace

TNestResult CalculateNestPass(TPreparedParts& parts, const TNestSettings& settings, const TNestCallbacks& callbacks,
                              const TNestPassPlan& plan, const TNestResult& previous)
{
    return TNestPass(parts, settings, callbacks, plan, previous).Run();
}
