#include "designer/geometry/uNestRepeats.h"

#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uSheetOccupancy.h"

#include <cmath>
#include <optional>

// "Along" is the direction of a row, and "across" that from one row to the next.

namespace {

constexpr int MaxLatticeAngles = 12;
constexpr int StaggerPeriods[] = {5, 3, 4, 6, 8, 12};
constexpr int PlainPeriod = 8;
constexpr int ZigSteps = 4; ///< In eighths of the part's size across.
constexpr int PitchSteps = 27;
constexpr int CoarsePitchSteps = 12;
constexpr double PitchPrecision = 0.01;

/// Which copies are turned by half a turn.
enum TVariantMode { vmNone, vmOddRows, vmOddColumns };
enum TRowScope { rsOneRow, rsBetweenRows };

/// The part at one angle, with the box of its solid starting at (0, 0).
struct TRowVariant {
    double Angle = 0;
    TPointD Offset; ///< Where the box started before that.
    TRegionCollisionIndex Shape;
};

struct TRowSize {
    double Along = 0;
    double Across = 0;
};

bool IsOdd(int number)
{
    return number % 2 != 0;
}

/// Where the copies of an endless pattern lie.
struct TLattice {
    bool AlongY = false;
    TVariantMode Mode = vmNone;
    bool Staggered = false; ///< Each row shifts Phase / Period pitches from the last; otherwise only odd rows shift.
    int Period = 1;
    int Phase = 0;
    double Zig = 0; ///< How far the odd copies of a row are shifted across.
    TRowSize Pitch;

    TPointD SwapAxes(double along, double across) const
    {
        return AlongY ? TPointD{across, along} : TPointD{along, across};
    }
    TRowSize RowSize(double width, double height) const
    {
        const TPointD swapped = SwapAxes(width, height);
        return {swapped.X, swapped.Y};
    }

    /// After this many rows the pattern repeats.
    int RowPeriod() const { return !Staggered ? 2 : Mode == vmOddRows && IsOdd(Period) ? 2 * Period : Period; }
    int RowPhase(int row) const { return Staggered ? row % Period * Phase % Period : IsOdd(row) ? Phase : 0; }
    double PhaseOffset(int phase) const { return Pitch.Along * phase / Period; }
    double RowOffset(int row) const { return PhaseOffset(RowPhase(row)); }
    int VariantAt(int column, int row) const { return Mode != vmNone && IsOdd(Mode == vmOddRows ? row : column); }
};

/// The part of a lattice that goes on the sheet.
struct TRowLayout {
    TLattice Lattice;
    std::vector<TRowVariant> Variants;
    std::vector<int> RowCounts;
    int Count = 0;
    double Footprint = std::numeric_limits<double>::max();
};

class TRowSearch {
public:
    TRowSearch(const TNestPart& part, int count, const TNestSettings& settings, const TNestCancel& expired)
        : FPart(part), FCount(count), FSettings(settings), FExpired(expired),
          FSolid(SolidRegion(settings, part.Geometry)), FArea(RegionArea(part.Geometry)),
          FMargin(SheetMargin(settings, part)),
          FGap(settings.Clearance + 2 * ContourAllowance(settings, part, settings.Clearance))
    {
        if (FGap > 0)
            FGap += SpacingSlack;
    }

    std::vector<TNestPlacement> Run()
    {
        const int rotations = RotationCount(FSettings.RotationStep);
        const int angles = std::min(rotations, MaxLatticeAngles);
        for (int i = 0; i < angles && !Expired(); ++i) {
            PrepareVariants(i * rotations / angles * FSettings.RotationStep);
            for (const bool alongY : {false, true})
                for (const TVariantMode mode : {vmNone, vmOddRows, vmOddColumns})
                    if (mode == vmNone || FVariants.size() > 1)
                        SearchPatterns(alongY, mode);
        }
        return BestPlacements();
    }

private:
    bool Expired() const { return HasExpired(FExpired); }

    void PrepareVariants(double angle);
    void SearchPatterns(bool alongY, TVariantMode mode);
    void SearchPitches(TLattice lattice);
    double MinimalPitch(TLattice lattice, TRowScope scope) const;
    bool LatticeIsFree(const TLattice& lattice, TRowScope scope) const;
    bool RowsCollide(const TLattice& lattice, int row, int rowsUp) const;
    bool CopiesCollide(const TLattice& lattice, int fixedVariant, int movingVariant, TRowSize apart) const;
    void BuildLayout(const TLattice& lattice);
    void FillRows(const TLattice& lattice, int perRow, int rows);
    std::vector<TNestPlacement> BestPlacements() const;

    const TNestPart& FPart;
    const int FCount;
    const TNestSettings& FSettings;
    const TNestCancel& FExpired;
    const TPolygonRegion FSolid;
    const double FArea;
    const double FMargin;
    double FGap;

    std::vector<TRowVariant> FVariants; ///< At the lattice angle and, when it is allowed, half a turn on.
    TRowSize FExtent;                   ///< Of the part's box.
    TRowSize FUsable;                   ///< Of the sheet within its margins.
    std::vector<int> FRowCounts;        ///< Of the layout being tried.
    TRowLayout FBest;
};

void TRowSearch::PrepareVariants(double angle)
{
    const auto variantAt = [&](double variantAngle) {
        const TPointD offset = RegionBounds(TransformRegion(FSolid, variantAngle, {})).LowerLeft();
        return TRowVariant{variantAngle, offset,
                           TRegionCollisionIndex::CreateValidated(TransformRegion(FSolid, variantAngle, -offset))};
    };
    FVariants = {variantAt(angle)};
    if (std::abs(std::remainder(180, FSettings.RotationStep)) <= 1e-7)
        FVariants.push_back(variantAt(std::fmod(angle + 180, 360)));
}

void TRowSearch::SearchPatterns(bool alongY, TVariantMode mode)
{
    const TLattice frame{alongY};
    const TBoundsD box = FVariants[0].Shape.Bounds();
    FExtent = frame.RowSize(box.Width(), box.Height());
    FUsable = frame.RowSize(FSettings.SheetWidth - 2 * FMargin, FSettings.SheetHeight - 2 * FMargin);
    if (FExtent.Along > FUsable.Along || FExtent.Across > FUsable.Across)
        return;
    for (const int period : StaggerPeriods)
        SearchPitches({alongY, mode, true, period});
    SearchPitches({alongY, mode, false, PlainPeriod});
}

void TRowSearch::SearchPitches(TLattice lattice)
{
    const double boxPitch = FExtent.Along + FGap;
    for (int zigStep = 0; zigStep < ZigSteps; ++zigStep) {
        lattice.Zig = FExtent.Across * zigStep / 8;
        const double tightest = MinimalPitch(lattice, rsOneRow);
        for (int step = 0; step < PitchSteps; ++step) {
            if (Expired())
                return;
            // From the tightest pitch to that of the boxes, and on to twice that.
            lattice.Pitch.Along =
                step <= 2 ? tightest + (boxPitch - tightest) * step / 2 : boxPitch * (1 + (step - 2) / 24.0);
            if (!LatticeIsFree(lattice, rsOneRow))
                continue;
            for (lattice.Phase = 0; lattice.Phase < lattice.Period; ++lattice.Phase) {
                lattice.Pitch.Across = MinimalPitch(lattice, rsBetweenRows);
                if (LatticeIsFree(lattice, rsBetweenRows))
                    BuildLayout(lattice);
            }
        }
    }
}

/// The pitch along for one row, or the pitch across between the rows.
double TRowSearch::MinimalPitch(TLattice lattice, TRowScope scope) const
{
    const bool oneRow = scope == rsOneRow;
    const double widest = oneRow ? FExtent.Along + FGap : FExtent.Across + FGap + lattice.Zig;
    const double byArea = FArea / (oneRow ? FExtent.Across + lattice.Zig : lattice.Pitch.Along);
    const double narrowest = std::max(ContactTolerance, std::min(byArea, widest));
    const auto isFree = [&](double pitch) {
        (oneRow ? lattice.Pitch.Along : lattice.Pitch.Across) = pitch;
        return LatticeIsFree(lattice, scope);
    };

    double blocked = narrowest;
    double free = widest;
    for (int step = 0; step < CoarsePitchSteps; ++step) {
        const double pitch = narrowest + (widest - narrowest) * step / CoarsePitchSteps;
        if (isFree(pitch)) {
            free = pitch;
            break;
        }
        blocked = pitch;
    }
    while (free - blocked > PitchPrecision) {
        const double middle = (blocked + free) / 2;
        (isFree(middle) ? free : blocked) = middle;
    }
    return free;
}

/// Nothing is free once the time is up.
bool TRowSearch::LatticeIsFree(const TLattice& lattice, TRowScope scope) const
{
    const bool oneRow = scope == rsOneRow;
    const double rowsInReach = oneRow ? 1 : std::ceil((FExtent.Across + FGap + lattice.Zig) / lattice.Pitch.Across);
    for (int rowsUp = oneRow ? 0 : 1; rowsUp < rowsInReach; ++rowsUp) {
        if (Expired())
            return false;
        // Two rows this far apart are shifted forwards or backwards, always by the same amount, and start with one of
        // two variants: each of these four cases is tested once.
        bool tested[2][2] = {};
        for (int row = 0; row < lattice.RowPeriod(); ++row) {
            const bool backwards = lattice.RowPhase(row + rowsUp) < lattice.RowPhase(row);
            if (!std::exchange(tested[backwards][lattice.VariantAt(0, row)], true) && RowsCollide(lattice, row, rowsUp))
                return false;
        }
    }
    return true;
}

/// Tests the first even and the first odd copy of the row against those within their reach in the other row.
bool TRowSearch::RowsCollide(const TLattice& lattice, int row, int rowsUp) const
{
    const double offset = lattice.PhaseOffset(lattice.RowPhase(row + rowsUp) - lattice.RowPhase(row));
    const double reach = FExtent.Along + FGap;
    const int first = rowsUp == 0 ? 1 : static_cast<int>(std::ceil((-reach - offset) / lattice.Pitch.Along));
    const int last = static_cast<int>(std::floor((reach - offset) / lattice.Pitch.Along));
    for (int columnsOn = first; columnsOn <= last; ++columnsOn) {
        const double zig = IsOdd(columnsOn) ? lattice.Zig : 0;
        const int distinctColumns = zig != 0 || lattice.Mode == vmOddColumns ? 2 : 1;
        for (int column = 0; column < distinctColumns; ++column)
            if (CopiesCollide(lattice, lattice.VariantAt(column, row),
                              lattice.VariantAt(column + columnsOn, row + rowsUp),
                              {columnsOn * lattice.Pitch.Along + offset,
                               rowsUp * lattice.Pitch.Across + (column == 0 ? zig : -zig)}))
                return true;
    }
    return false;
}

bool TRowSearch::CopiesCollide(const TLattice& lattice, int fixedVariant, int movingVariant, TRowSize apart) const
{
    return std::abs(apart.Along) < FExtent.Along + FGap && std::abs(apart.Across) < FExtent.Across + FGap &&
           FVariants[fixedVariant].Shape.Collides(FVariants[movingVariant].Shape,
                                                  lattice.SwapAxes(apart.Along, apart.Across), FGap, true);
}

/// How many of at most `most` copies fit at the pitch, given the room that the first one leaves.
int CopiesInRoom(double room, double pitch, int most)
{
    return room < 0 ? 0 : static_cast<int>(std::min(room / pitch, most - 1.0)) + 1;
}

/// Tries every length of row.
void TRowSearch::BuildLayout(const TLattice& lattice)
{
    const int longestRow = CopiesInRoom(FUsable.Along - FExtent.Along, lattice.Pitch.Along, FCount);
    for (int perRow = 1; perRow <= longestRow; ++perRow) {
        const double rowHeight = FExtent.Across + (perRow > 1 ? lattice.Zig : 0);
        const int rows = CopiesInRoom(FUsable.Across - rowHeight, lattice.Pitch.Across, FCount);
        if (rows == 0 || std::int64_t{perRow} * rows < FBest.Count)
            continue;
        if (Expired())
            return;
        FillRows(lattice, perRow, rows);
    }
}

void TRowSearch::FillRows(const TLattice& lattice, int perRow, int rows)
{
    FRowCounts.clear();
    int count = 0;
    TRowSize reach;
    for (int row = 0; row < rows && count < FCount; ++row) {
        const double offset = lattice.RowOffset(row);
        const int copies =
            CopiesInRoom(FUsable.Along - FExtent.Along - offset, lattice.Pitch.Along, std::min(perRow, FCount - count));
        FRowCounts.push_back(copies);
        if (copies == 0)
            continue;
        count += copies;
        reach.Along = std::max(reach.Along, FExtent.Along + (copies - 1) * lattice.Pitch.Along + offset);
        reach.Across =
            std::max(reach.Across, FExtent.Across + row * lattice.Pitch.Across + (copies > 1 ? lattice.Zig : 0));
    }
    const double footprint = reach.Along * reach.Across;
    if (count > FBest.Count || (count == FBest.Count && footprint < FBest.Footprint))
        FBest = {lattice, FVariants, FRowCounts, count, footprint};
}

std::vector<TNestPlacement> TRowSearch::BestPlacements() const
{
    const TLattice& lattice = FBest.Lattice;
    std::vector<TNestPlacement> placements;
    for (int row = 0; row < std::ssize(FBest.RowCounts); ++row)
        for (int column = 0; column < FBest.RowCounts[row]; ++column) {
            Expired(); // The layout is finished even when the time is up, but a cancel raises here.
            const TRowVariant& variant = FBest.Variants[lattice.VariantAt(column, row)];
            const TPointD corner =
                lattice.SwapAxes(FMargin + column * lattice.Pitch.Along + lattice.RowOffset(row),
                                 FMargin + row * lattice.Pitch.Across + (IsOdd(column) ? lattice.Zig : 0));
            placements.push_back(MakePlacement(static_cast<int>(placements.size()), FPart.Geometry, FSolid,
                                               variant.Angle, corner - variant.Offset));
        }
    return placements;
}

} // namespace

std::vector<TNestPlacement> BuildRepeatedRows(const TNestPart& part, int count, const TNestSettings& settings,
                                              const TNestCancel& expired)
{
    return TRowSearch(part, count, settings, expired).Run();
}
