/*
 * Nests many copies of one part by solving a single sheet and repeating it.
 * CalculateProductionNest checks the input, caps the copies at what one sheet could hold, and
 * stamps the pattern from BestPattern onto as many sheets as the quantity needs. BestPattern runs
 * the general sheet search first and then lets regular rows compete with its layout in the time
 * that remains.
 */
#include "common/uFormat.h"
#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uNestPass.h"
#include "designer/geometry/uNestRepeats.h"
#include "designer/geometry/uNestTrace.h"
#include "designer/geometry/uPolygon.h"

namespace {

/// Repeated rows are searched from this many copies to a sheet.
constexpr int FewestRowCopies = 8;
// Caps both the time held back from the general search and the row search itself.
constexpr double LongestRowSeconds = 8;
constexpr double FootprintTolerance = 1e-7;

// Generous estimates in bytes. The result is copied on its way to the window; a copy on the pattern sheet also has its
// own contours and their collision index.
constexpr double MemoryLimit = 2e9;
constexpr double BytesPerPlacement = 4 * sizeof(TNestPlacement);
constexpr double BytesPerPatternCopy = 1000;
constexpr double BytesPerPatternVertex = 128;

/// One more than the sheet's area could hold is enough to fill it.
int CopiesPerSheet(double partArea, int quantity, const TNestSettings& settings)
{
    // A sheet of 1000 by 500 and a part of area 30000 give 16.67, so 100 wanted copies become 17,
    // while 10 stay 10. Comparing before the cast keeps a huge capacity from overflowing the int.
    const double capacity = settings.SheetWidth * settings.SheetHeight / partArea;
    return quantity > capacity ? static_cast<int>(capacity) + 1 : quantity;
}

void CheckFitsInMemory(const TNestPart& part, int quantity, int copiesPerSheet)
{
    const double patternCopy =
        BytesPerPatternCopy + BytesPerPatternVertex * static_cast<double>(VertexCount(part.Geometry));
    // BytesPerPlacement is a double, so large quantities do not overflow here.
    if (quantity * BytesPerPlacement + copiesPerSheet * patternCopy > MemoryLimit)
        throw EGeometryError("Üretim adedi belleğe sığmayacak kadar büyük. Adedi azaltın.");
}

/// Puts the rows in place of the sheet's layout unless they are worse.
void PreferRows(TNestResult& sheet, std::vector<TNestPlacement> rows, const TNestPart& part, const TNestCancel& cancel)
{
    const double corner = sheet.Settings.BorderGap;
    const double footprint = LayoutFootprint(rows, corner);
    Trace(tsJobTest, Format("Repeated rows candidate: %d; footprint: %s", rows.size(), FormatFloat("0.00", footprint)));
    if (rows.empty() || rows.size() < sheet.Placements.size())
        return;
    // More copies win whatever their footprint; with equal counts the smaller footprint wins, and
    // a tie goes to the rows.
    if (rows.size() == sheet.Placements.size() &&
        footprint > LayoutFootprint(sheet.Placements, corner) + FootprintTolerance)
        return;

    const int count = static_cast<int>(rows.size());
    // The whole result is replaced, so flags and unplaced parts of the old layout do not carry
    // over.
    sheet = {.Settings = sheet.Settings,
             .Placements = std::move(rows),
             .TotalCount = count,
             .SheetCount = 1,
             .IsProduction = true};
    VerifyNestResult({part}, sheet, cancel);
    Trace(tsJobTest, "Repeated rows selected.");
}

TNestResult BestPattern(const TNestPart& part, int count, const TNestSettings& settings,
                        const TNestCallbacks& callbacks, const TNestClock& clock)
{
    std::vector<TNestPart> copies;
    copies.reserve(count);
    while (std::ssize(copies) < count) {
        CheckCancelled(callbacks.Cancel);
        copies.push_back(part);
    }

    const double limit = settings.TimeLimitSeconds;
    const bool triesRows = count >= FewestRowCopies;
    TNestSettings sheetSettings = settings;
    // A limit of 20 seconds leaves 17 for the general search, and one of 60 leaves 52. Under 2
    // seconds nothing is held back, and rows are tried only if the search ends early.
    if (triesRows && limit >= 2)
        sheetSettings.TimeLimitSeconds -= std::min(0.15 * limit, LongestRowSeconds);
    TNestResult sheet =
        CalculateSheet(copies, sheetSettings, callbacks.Cancel, callbacks.Progress, callbacks.Stage, true);

    if (triesRows && clock.Seconds() < limit) {
        callbacks.EnterStage(nsImprovement);
        // The deadline is on the clock that started before the general search: with a limit of 60,
        // rows starting at 30 seconds end by 38, and those starting at 55 by 60.
        const double rowDeadline = std::min(limit, clock.Seconds() + LongestRowSeconds);
        PreferRows(sheet, BuildRepeatedRows(part, count, settings, clock.Expiry(rowDeadline)), part, callbacks.Cancel);
    }
    return sheet;
}

} // namespace

TNestResult CalculateProductionNest(const TNestPart& part, int quantity, const TNestSettings& settings,
                                    const TNestCancel& cancel, const TNestProgress& progress, const TNestStage& stage)
{
    ValidateNestSettings(settings);
    if (quantity < 1)
        throw EGeometryError("Üretim adedi pozitif bir tam sayı olmalıdır.");
    // Has to come before the area is used as a divisor.
    CheckPartNotEmpty(part.Geometry);
    const TNestClock clock(cancel);
    const double area = RegionArea(part.Geometry);
    const int copiesPerSheet = CopiesPerSheet(area, quantity, settings);
    CheckFitsInMemory(part, quantity, copiesPerSheet);

    const TNestResult pattern = BestPattern(part, copiesPerSheet, settings, {cancel, progress, stage}, clock);
    TNestResult result{.Settings = settings,
                       .TotalCount = quantity,
                       .IsProduction = true,
                       .TimeLimitReached = pattern.TimeLimitReached};
    if (const int perSheet = static_cast<int>(pattern.Placements.size()); perSheet > 0) {
        // Rounds up: 100 copies at 14 to a sheet need 99 / 14 + 1 = 8 sheets. Usage is averaged
        // over all of them, including a last one that is partly filled.
        result.SheetCount = (quantity - 1) / perSheet + 1;
        result.UsagePercent = area * 100 * quantity / (settings.SheetWidth * settings.SheetHeight * result.SheetCount);
        result.Placements.reserve(quantity);
        for (int copy = 0; copy < quantity; ++copy) {
            CheckCancelled(cancel);
            // With 14 to a sheet, copy 30 takes pattern placement 2 on sheet 2, counting from 0.
            // The part index becomes the copy's number, which keeps it unique across sheets.
            TNestPlacement& placement = result.Placements.emplace_back(pattern.Placements[copy % perSheet]);
            placement.PartIndex = copy;
            placement.SheetIndex = copy / perSheet;
        }
    } else {
        // Not even one copy found a place, so the whole quantity is reported as unplaced.
        result.PartBudgetReached = pattern.PartBudgetReached;
        result.Unplaced = AllIndices(quantity);
    }
    result.ElapsedSeconds = clock.Seconds();
    return result;
}
