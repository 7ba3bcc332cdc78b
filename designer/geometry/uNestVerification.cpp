/*
 * Checks a finished nesting result against its parts and settings, and throws EGeometryError when
 * a rule is broken. Settings and totals are checked first, because the verifier sizes its tables
 * from them. It then sorts placements by sheet, rebuilds each shape to test it against the sheet's
 * edge and the shapes already there, and finally accounts for the unplaced parts. A table of seen
 * part indexes links the first and last steps.
 */
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uPolygonValidation.h"
#include "designer/geometry/uSheetOccupancy.h"

#include <optional>

namespace {

void CheckCounts(const std::vector<TNestPart>& parts, const TNestResult& result)
{
    // Every sheet must hold at least one placement, so 3 sheets with 2 placements fail here,
    // before a table is sized by the sheet count.
    if (result.SheetCount < 0 || std::ssize(result.Placements) < result.SheetCount)
        throw EGeometryError("Sonuç levha sayısı geçersiz.");
    if (result.IsProduction && (parts.size() != 1 || result.TotalCount <= 0))
        throw EGeometryError("Üretim sonucu için tek bir kaynak ve pozitif adet gerekir.");
    // Outside production each part stands for one piece; in production the single part stands for
    // all of them. Either way, placed and unplaced pieces must add up to the total.
    if ((!result.IsProduction && std::ssize(parts) != result.TotalCount) ||
        std::ssize(result.Placements) + std::ssize(result.Unplaced) != result.TotalCount)
        throw EGeometryError("Sonuç parça sayısı geçersiz.");
}

/// Works sheet by sheet, so that only one sheet's indexes exist at a time, yet reports the earliest placement's fault.
class TVerifier {
public:
    TVerifier(const std::vector<TNestPart>& parts, const TNestResult& result, const TNestCancel& cancel)
        : FParts(parts), FResult(result), FCancel(cancel), FSeen(result.TotalCount), FSheets(result.SheetCount),
          FSoundCount(result.Placements.size())
    {
    }

    void Run()
    {
        // A fault lowers FSoundCount to its own index, which also ends this loop. If placement 7
        // has a bad index, only 0 to 6 are sorted; should sheet 0 then fail at 5 and sheet 1 at 3,
        // the fault of 3 is the one thrown.
        for (std::size_t i = 0; i < FSoundCount; ++i)
            Examine(i, [&] { SortIntoSheet(i); });
        for (const std::vector<std::size_t>& sheet : FSheets) {
            TSheetOccupancy occupancy(FResult.Settings, sheet.size(), spExact);
            for (const std::size_t i : sheet)
                Examine(i, [&] { CheckPosition(FResult.Placements[i], occupancy); });
        }
        if (FFault)
            throw *FFault;
        // Has to wait until no fault is pending: a fault while sorting leaves later placements
        // out, and their sheets would look empty.
        if (std::ranges::any_of(FSheets, &std::vector<std::size_t>::empty))
            throw EGeometryError("Sonuçta boş levha var.");
        CheckUnplaced();
    }

private:
    template <class TCheck>
    void Examine(std::size_t placement, TCheck check)
    {
        // Stands outside the try block, so that whatever it throws leaves at once and is not kept
        // as a placement's fault.
        CheckCancelled(FCancel);
        try {
            // Placements at or after the earliest known fault are skipped, so a new fault can only
            // be an earlier one.
            if (placement < FSoundCount)
                check();
        } catch (const EGeometryError& error) {
            FFault = error;
            FSoundCount = placement;
        }
    }

    bool IsPartIndex(int index) const { return index >= 0 && index < FResult.TotalCount; }

    void SortIntoSheet(std::size_t index)
    {
        const TNestPlacement& placement = FResult.Placements[index];
        if (placement.SheetIndex < 0 || placement.SheetIndex >= FResult.SheetCount)
            throw EGeometryError("Sonuç levha indeksi geçersiz.");
        if (!IsPartIndex(placement.PartIndex))
            throw EGeometryError("Sonuç parça indeksi geçersiz.");
        if (FSeen[placement.PartIndex])
            throw EGeometryError("Parça iki kez yerleştirilmiş.");
        FSeen[placement.PartIndex] = true;
        FSheets[placement.SheetIndex].push_back(index);
    }

    void CheckPosition(const TNestPlacement& placement, TSheetOccupancy& occupancy) const
    {
        const TNestSettings& settings = FResult.Settings;
        // In production PartIndex numbers the copies, while the list of parts has a single entry.
        const TNestPart& part = FParts[FResult.IsProduction ? 0 : placement.PartIndex];
        const TPolygonRegion region =
            BuildRegion(PathsToPolygons(placement.Geometry), [&] { CheckCancelled(FCancel); });
        auto shape = TRegionCollisionIndex::CreateValidated(SolidRegion(settings, region));

        // The negative growth shrinks the sheet: 1000 × 500 with a margin of 10 leaves 10 to 990
        // by 10 to 490.
        const TBoundsD usable =
            TBoundsD{0, 0, settings.SheetWidth, settings.SheetHeight, true}.Grown(-SheetMargin(settings, part));
        if (!shape.Bounds().Valid || !BoundsContain(usable, shape.Bounds()))
            throw EGeometryError("Parça levha sınırını aşıyor.");

        const double allowance = ContourAllowance(settings, part, settings.Clearance);
        // The shape is added only after its own test, so it meets just the earlier placements of
        // the sheet, and each pair is tested once, at its later member.
        if (!occupancy.IsFree(shape, {}, allowance))
            throw EGeometryError("Sonuçta çakışma veya yetersiz parça aralığı var.");
        occupancy.Add(std::move(shape), allowance);
    }

    // Relies on SortIntoSheet having marked every placed part, which holds only when no fault was
    // found.
    void CheckUnplaced()
    {
        for (const int index : FResult.Unplaced) {
            if (!IsPartIndex(index))
                throw EGeometryError("Yerleşmeyen parça indeksi geçersiz.");
            if (FSeen[index])
                throw EGeometryError("Sonuçta yinelenen parça var.");
            FSeen[index] = true;
        }
        if (std::ranges::count(FSeen, false) > 0)
            throw EGeometryError("Sonuçta eksik parça var.");
    }

    const std::vector<TNestPart>& FParts;
    const TNestResult& FResult;
    const TNestCancel& FCancel;
    // By part index. Placements and the unplaced list mark the same flags, so a part named twice,
    // in one or in both, is caught.
    std::vector<bool> FSeen;
    std::vector<std::vector<std::size_t>> FSheets; ///< The placements of each sheet.
    std::size_t FSoundCount;                       ///< The placements before the earliest fault found so far.
    std::optional<EGeometryError> FFault;
};

} // namespace

void VerifyNestResult(const std::vector<TNestPart>& parts, const TNestResult& result, const TNestCancel& cancel)
{
    ValidateNestSettings(result.Settings);
    CheckCounts(parts, result);
    TVerifier(parts, result, cancel).Run();
}
