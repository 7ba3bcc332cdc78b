/*
 * Nests parts on rectangular sheets by running a series of timed search passes for each sheet and
 * keeping the layout that ranks best. CalculateSheet and CalculateNest check the settings, prepare
 * the parts and give a TSheetSearch one sheet; CalculateNest repeats this with the leftovers until
 * none remain or a sheet stays empty. Each pass is given the best layout so far, and whether that
 * layout still has unplaced parts decides the plan and the budget of the next pass. Contact caches
 * are built on first use and shared by later passes of the same kind. Gap filling, compaction and
 * verification come after the passes.
 */
#include "designer/geometry/uNestEngine.h"

#include "common/uFormat.h"
#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestCompaction.h"
#include "designer/geometry/uNestContacts.h"
#include "designer/geometry/uNestPass.h"
#include "designer/geometry/uNestTrace.h"

#include <cmath>

namespace {

// PlacementPlan turns passes 2 to 6 into the TImproveMode values 0 to 4, so a higher limit needs
// modes to match.
constexpr int MaxPasses = 7;
constexpr int MaxImprovements = 4;
constexpr double ShortestPassSeconds = 1;
/// Smaller rotation steps are first searched in a multiple near a quarter turn.
constexpr double SmallRotationStep = 45;
// Usage and footprint that differ by no more than this count as equal, and the next measure
// decides.
constexpr double RankTolerance = 1e-7;

// How far the outlines behind the no-fit polygons may be simplified.
constexpr double RoughTolerance = 0.5;
constexpr double ManyAnglesTolerance = 0.15;
constexpr double NormalTolerance = 0.1;
constexpr double FineTolerance = 0.025;

/// How good a layout is, the weightiest measure first.
struct TRank {
    std::size_t Count = 0;
    double Usage = 0;
    double Footprint = 0; ///< The area of the used rectangle.
    double ExtentSum = 0; ///< Lower when the parts lie closer to the sheet's corner.

    // Compares measure by measure, so a later one counts only when those before it tie. A layout
    // with 12 parts beats one with 11 however compact the latter is; once both hold all parts,
    // footprint and extent usually settle it.
    bool Beats(const TRank& other) const
    {
        if (Count != other.Count)
            return Count > other.Count;
        if (std::abs(Usage - other.Usage) > RankTolerance)
            return Usage > other.Usage;
        if (std::abs(Footprint - other.Footprint) > RankTolerance)
            return Footprint < other.Footprint;
        return ExtentSum < other.ExtentSum;
    }
};

/// Runs passes of several strategies on one sheet and keeps the best layout.
class TSheetSearch {
public:
    // Keeps references to the parts, settings and callbacks, so all of them must outlive the
    // search. The clock belongs to the object, which gives each sheet its own full time limit.
    TSheetSearch(TPreparedParts& parts, const TNestSettings& settings, const TNestCallbacks& callbacks, bool refine)
        : FPrepared(parts), FParts(parts.Sources()), FSettings(settings), FCallbacks(callbacks), FRefine(refine),
          FLimit(settings.TimeLimitSeconds), FFineMode(settings.Clearance <= CloseSpacing || settings.SearchStep == 0),
          FManyAngles(settings.RotationStep < SmallRotationStep), FClock(callbacks.Cancel)
    {
    }

    // Good for one call per object: the best layout is moved out at the end, and the count of
    // improvement passes is not reset.
    TNestResult Run()
    {
        for (int number = 0; number < MaxPasses; ++number)
            if (!RunPass(number))
                break;
        if (FRefine)
            FillRemainingGaps();
        // Passes run on copies with a changed rotation step and time limit; the result must carry
        // the caller's settings, which the compaction and verification below also receive.
        FBest.Settings = FSettings;
        if (FBest.Placements.size() > 1 && FClock.Seconds() < FLimit) {
            FCallbacks.EnterStage(nsImprovement);
            TightenPlacements(FParts, FBest, FClock.Expiry(FLimit));
            FCallbacks.EnterStage(nsVerification);
            // Takes the plain cancel callable rather than a clock expiry, so the time limit does
            // not cut the verification short.
            VerifyNestResult(FParts, FBest, FCallbacks.Cancel);
        }
        FBest.ElapsedSeconds = FClock.Seconds();
        // Judges the whole sheet against its full limit, replacing the flag of a pass that had
        // only its own smaller budget.
        FBest.TimeLimitReached = !FBest.Unplaced.empty() && FBest.ElapsedSeconds >= FLimit;
        return std::move(FBest);
    }

private:
    /// False when the search is over.
    bool RunPass(int number)
    {
        CheckCancelled(FCallbacks.Cancel);
        const bool improving = number > 0 && FBest.Unplaced.empty();
        // The old count is compared, so four improvement passes may begin and the fifth attempt
        // ends the search. Afterwards FImprovements is 1 to 4, which ImprovementPlan and
        // PassBudget rely on.
        if (improving && (FParts.size() < 2 || FImprovements++ == MaxImprovements))
            return false;
        const double timeLeft = Deadline(improving) - FClock.Seconds();
        // The first pass is exempt, so that there is always some result to return.
        if (number > 0 && timeLeft < ShortestPassSeconds)
            return false;

        TNestPassPlan plan = improving ? ImprovementPlan() : PlacementPlan(number);
        TNestSettings settings = FSettings;
        const bool coarse = FManyAngles && number < 2 && !improving;
        // A multiple of the step keeps the coarse angles among the allowed ones: a step of 10
        // becomes 90, and 7 becomes 13 × 7 = 91.
        if (coarse)
            settings.RotationStep *= static_cast<double>(Round(90 / settings.RotationStep));
        const double budget = std::max(ShortestPassSeconds, PassBudget(number, improving, timeLeft));
        if (plan.Strategy >= FirstContactStrategy)
            plan.ContactCache = &CacheFor(plan, settings, coarse, budget);
        FCallbacks.EnterStage(StageOf(number, improving));
        // Measured again because building a contact cache may have used up part of the time since
        // timeLeft was taken.
        settings.TimeLimitSeconds = std::min(budget, Deadline(improving) - FClock.Seconds());
        if (number > 0 && settings.TimeLimitSeconds <= 0)
            return false;

        TNestResult result = CalculateNestPass(FPrepared, settings, FCallbacks, plan, FBest);
        TracePass(number, result, plan.ContactCache);
        // If the first pass tried all the angles, had time enough and still placed nothing,
        // further passes are pointless. A coarse pass proves less, since a finer angle may yet
        // fit.
        const bool nothingFits = number == 0 && !coarse && result.Placements.empty() && !result.TimeLimitReached;
        // The first result is taken even when empty: FBest starts without unplaced parts, which
        // the next pass would read as a complete layout.
        if (const TRank rank = RankOf(result); number == 0 || rank.Beats(FBestRank)) {
            FBest = std::move(result);
            FBestRank = rank;
        }
        return !nothingFits;
    }

    /// The passes leave the rest of the time to gap filling and compaction.
    double Deadline(bool improving) const
    {
        // With a limit of 30 seconds, improvement passes end at 26 and placement passes of a
        // refining search at 25; with 10 seconds, at 8.5 and 7.5.
        if (improving)
            return FLimit - std::min(0.15 * FLimit, 4.0);
        return FRefine ? FLimit - std::min(0.25 * FLimit, 5.0) : FLimit;
    }

    /// While parts are left over.
    TNestPassPlan PlacementPlan(int number) const
    {
        if (number < 2)
            return {.Strategy = number == 0 ? 0 : FirstContactStrategy};
        // Pass 2 is the first to use the full set of angles after two coarse ones, so it gets its
        // own mode if there is a layout to build on. Otherwise the order of the TImproveMode
        // values sets the order of the passes.
        const bool addsAngles = FManyAngles && number == 2 && !FBest.Placements.empty();
        return {.Strategy = BoxStrategy, .ImproveMode = addsAngles ? imRemoveNone : TImproveMode(number - 2)};
    }

    /// Once every part has a place.
    TNestPassPlan ImprovementPlan() const
    {
        // Each table needs one entry for each of the MaxImprovements turns; the mode tables take
        // their length from their entries, so a higher limit alone would read past their ends.
        constexpr int strategies[MaxImprovements] = {BoxStrategy, 5, BoxStrategy, BoxStrategy};
        constexpr TImproveMode modes[] = {imFromScratch, imFromScratch, imRemoveHighest, imRemoveRightmost};
        constexpr TImproveMode manyAnglesModes[] = {imRemoveHighest, imRemoveRightmost, imRemoveLowest,
                                                    imRemoveHighest};
        const int turn = FImprovements - 1;
        return {.Strategy = strategies[turn],
                .ImproveMode = FManyAngles ? manyAnglesModes[turn] : modes[turn],
                .Improving = true};
    }

    // With 25 seconds to the deadline, pass 0 may use 8, pass 1 then 0.6 × 17 = 10.2, and pass 2
    // the remaining 6.8. Time that a pass leaves unused goes to the later ones.
    double PassBudget(int number, bool improving, double timeLeft) const
    {
        // Shares the time evenly among the turns still to come, this one included: a quarter at
        // the first, all of it at the fourth.
        if (improving)
            return timeLeft / (MaxImprovements + 1 - FImprovements);
        switch (number) {
        case 0:
            return std::min(timeLeft / 3, 8.0);
        case 1:
            return 0.6 * timeLeft;
        case 2:
            return timeLeft;
        default:
            return std::min(timeLeft, 12.0);
        }
    }

    static TNestStageNumber StageOf(int number, bool improving)
    {
        constexpr TNestStageNumber firstStages[] = {nsFirstPlacement, nsContours, nsContours, nsGaps};
        return improving || number >= std::ssize(firstStages) ? nsImprovement : firstStages[number];
    }

    // Builds a cache when a pass first needs it and never replaces it, so the pointer in the plan
    // stays valid while the search lives. Coarse passes need their own because an angle index
    // depends on the step: index 1 may be 90° there and 10° elsewhere.
    TNestContactCache& CacheFor(const TNestPassPlan& plan, const TNestSettings& settings, bool coarse, double budget)
    {
        // Passes that rework an existing layout get the precise outlines; those that start from
        // scratch make do with rough ones, unless fine mode is on.
        const bool fine = !coarse && (FFineMode || plan.ImproveMode == imRemoveNone ||
                                      (plan.Improving && plan.ImproveMode != imFromScratch));
        std::optional<TNestContactCache>& cache = coarse ? FCoarseCache : fine ? FFineCache : FDefaultCache;
        if (!cache) {
            // Many angles mean many more polygon pairs, so their looser tolerance wins even in
            // fine mode.
            const double fineTolerance = FManyAngles ? ManyAnglesTolerance
                                         : FFineMode ? FineTolerance
                                                     : NormalTolerance;
            // Preparation may take 35% of the pass's budget but at most 3 seconds: 2.8 of a budget
            // of 8.
            const double preparationDeadline = std::min(FLimit, FClock.Seconds() + std::min(0.35 * budget, 3.0));
            cache.emplace(FParts, settings, fine ? fineTolerance : RoughTolerance, FClock.Expiry(preparationDeadline));
        }
        return *cache;
    }

    void TracePass(int number, const TNestResult& result, const TNestContactCache* cache) const
    {
        Trace(tsJobTest, Format("Search %d: %d/%d; seconds %s", number + 1, result.Placements.size(), FParts.size(),
                                FormatFloat("0.000", result.ElapsedSeconds)));
        if (cache)
            Trace(tsJobTest, Format("NFP templates: %d; pairs: %d", cache->TemplateCount(), cache->PairCount()));
    }

    // Measures with the caller's settings, not those of the pass, so ranks from different passes
    // can be compared.
    TRank RankOf(const TNestResult& result) const
    {
        const double base = FSettings.BorderGap + (FFineMode ? 0 : EffectiveFlattenTolerance(FSettings));
        double extentSum = 0;
        for (const TNestPlacement& placement : result.Placements) {
            const TBoundsD box = RegionBounds(placement.Geometry);
            // Extents are fractions of the sheet, so both directions weigh alike: on a 1000 × 2000
            // sheet, a part reaching (500, 400) adds 0.5 + 0.2 = 0.7.
            extentSum += box.MaxX / FSettings.SheetWidth + box.MaxY / FSettings.SheetHeight;
        }
        return {result.Placements.size(), result.UsagePercent, LayoutFootprint(result.Placements, base), extentSum};
    }

    void FillRemainingGaps()
    {
        TNestSettings settings = FSettings;
        settings.TimeLimitSeconds = FLimit - FClock.Seconds();
        // An empty layout that did not run out of time means that nothing fits, so another attempt
        // would be wasted.
        const bool worthTrying = !FBest.Unplaced.empty() && (!FBest.Placements.empty() || FBest.TimeLimitReached);
        if (!worthTrying || settings.TimeLimitSeconds <= 0)
            return;
        FCallbacks.EnterStage(nsGaps);
        TNestResult result = CalculateNestPass(FPrepared, settings, FCallbacks, {.KeepPrevious = true}, FBest);
        if (result.Placements.size() > FBest.Placements.size())
            FBest = std::move(result);
    }

    TPreparedParts& FPrepared;
    const std::vector<TNestPart>& FParts;
    const TNestSettings& FSettings;
    const TNestCallbacks& FCallbacks;
    const bool FRefine;
    const double FLimit;
    const bool FFineMode;
    const bool FManyAngles;

    TNestClock FClock;
    int FImprovements = 0; ///< The improvement passes begun.
    std::optional<TNestContactCache> FCoarseCache;
    std::optional<TNestContactCache> FFineCache;
    std::optional<TNestContactCache> FDefaultCache;
    TNestResult FBest;
    TRank FBestRank;
};

} // namespace

TNestResult CalculateSheet(const std::vector<TNestPart>& parts, const TNestSettings& settings,
                           const TNestCancel& cancel, const TNestProgress& progress, const TNestStage& stage,
                           bool refine)
{
    ValidateNestSettings(settings);
    TPreparedParts prepared(parts, settings);
    // The callbacks are a temporary that lives only to the end of this statement, so the search
    // must be created and run in one expression.
    return TSheetSearch(prepared, settings, {cancel, progress, stage}, refine).Run();
}

TNestResult CalculateNest(const std::vector<TNestPart>& parts, const TNestSettings& settings, const TNestCancel& cancel,
                          const TNestProgress& progress, const TNestStage& stage)
{
    ValidateNestSettings(settings);
    const TNestClock clock(cancel);
    // Unplaced doubles as the map from an index among the remaining parts to the caller's index.
    TNestResult result{
        .Settings = settings, .Unplaced = AllIndices(parts.size()), .TotalCount = static_cast<int>(parts.size())};
    double usageSum = 0;
    TPreparedParts remaining(parts, settings);
    while (!result.Unplaced.empty()) {
        TNestResult sheet = TSheetSearch(remaining, settings, {cancel, progress, stage}, true).Run();
        // Noted before the loop may end, so that a sheet which stayed empty for lack of time
        // counts too.
        result.TimeLimitReached = result.TimeLimitReached || sheet.TimeLimitReached;
        if (sheet.Placements.empty()) {
            result.PartBudgetReached = sheet.PartBudgetReached;
            break;
        }

        for (TNestPlacement& placement : sheet.Placements) {
            // If the first of four parts' sheets leaves {1, 3}, index 1 on the second sheet is the
            // caller's part 3.
            placement.PartIndex = result.Unplaced[placement.PartIndex];
            placement.SheetIndex = result.SheetCount;
            result.Placements.push_back(std::move(placement));
        }
        // Needs the sheet's own indices, so it must run before the loop below translates them in
        // place.
        remaining.KeepOnly(sheet.Unplaced);
        for (int& index : sheet.Unplaced)
            index = result.Unplaced[index];
        result.Unplaced = std::move(sheet.Unplaced);
        usageSum += sheet.UsagePercent;
        // The count goes up only here, after the placements took the old value as their zero-based
        // sheet index. Sheets of 80% and 60% give 70%.
        result.UsagePercent = usageSum / ++result.SheetCount;
    }
    CheckCancelled(cancel);
    result.ElapsedSeconds = clock.Seconds();
    return result;
}
