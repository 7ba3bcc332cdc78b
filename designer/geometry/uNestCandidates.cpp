/*
 * Finds the best free spot for one part on a partly filled sheet. Each rotation first gets a cheap
 * sweep over box corners; then a search along contours runs within a time share, by sampled
 * vertices and a raster or by no-fit contacts, depending on the strategy. Generators pass
 * positions to AddCandidate, which drops those that cannot win, and TryPosition puts the rest to
 * the collision test. SelectRotation has to run before the generators, because limit, turned solid
 * and list hold for one angle. FBest lasts over all angles and both sweeps, so a later position
 * must beat it.
 */
#include "designer/geometry/uNestCandidates.h"

#include "designer/geometry/uNestContacts.h"

#include <array>
#include <cmath>

namespace {

// Once the list is full, further positions are dropped, so the generators that run first take
// precedence.
constexpr std::size_t MaxCandidates = 8000;
/// A new best position must win by more than this.
constexpr double ScoreTolerance = 1e-7;
constexpr int PocketGridSteps = 4;
// Sets the stride and is no strict cap: 20 points give a stride of 20 / 8 = 2 and thus 10 samples,
// and 15 points give 1 and thus all 15.
constexpr std::size_t SampledVertices = 8;

// Without no-fit polygons, a part gets this share of its even part of the time, within these seconds.
constexpr double PartTimeShare = 0.65;
constexpr double ShortestPartTime = 0.02;
constexpr double LongestPartTime = 0.08;

const std::array<TPointD, 8> CompassDirections = [] {
    std::array<TPointD, 8> directions;
    for (std::size_t i = 0; i < directions.size(); ++i)
        directions[i] = TTurn(45.0 * static_cast<double>(i))({1, 0});
    return directions;
}();

std::size_t SampleStride(const TPathD& points)
{
    // At least 1, because a stride of 0 for short outlines would keep the loops in
    // VertexCandidates from advancing.
    return std::max<std::size_t>(1, points.size() / SampledVertices);
}

/// The part in one of its allowed rotations.
struct TRotation {
    double Angle = 0;
    // Turned but not moved, so a position becomes a translation by subtracting Bounds.LowerLeft().
    TPolygonRegion Solid;
    TBoundsD Bounds;
    std::optional<TRegionCollisionIndex> Index; ///< Built for the first position that could win.
};

/// A position is the lower-left corner of the box of the turned solid.
class TPositionSearch {
public:
    TPositionSearch(TNestPassState& pass, int partIndex, const TPreparedPart& part)
        : FPass(pass), FSettings(pass.Settings), FPlaced(pass.Occupancy), FPartIndex(partIndex), FPart(part),
          FRotationCount(RotationCount(FSettings.RotationStep))
    {
    }

    std::optional<TNestPlacement> Run(int partsLeft)
    {
        if (FPass.MisfitKinds.contains(FPart.Kind))
            return std::nullopt;
        for (int rotation = 0; rotation < FRotationCount && GoesOn(); ++rotation) {
            SelectRotation(rotation);
            BoundsCandidates();
            TryCandidates(false);
        }
        // The share is measured after the box sweep, which is bound by the pass's limit alone and
        // not by the part's deadline.
        SearchContours(PartDeadline(partsLeft));
        if (FBest)
            return MakePlacement(FPartIndex, FPart.Region, FPart.Solid, FBest->Angle, FBest->Translation);
        // A search cut short by a deadline proves nothing about the kind, so later parts of it
        // still get their try.
        if (!FCutShort)
            FPass.MisfitKinds.insert(FPart.Kind);
        return std::nullopt;
    }

private:
    struct TBest {
        double Score = 0;
        double Angle = 0;
        TPointD Translation;
    };

    bool GoesOn() { return !(FPass.Plan.KeepPrevious && FBest) && !FPass.Expired(); }
    bool UsesContacts() const { return FPass.Plan.Strategy >= FirstContactStrategy; }
    bool IsListFull() const { return FCandidates.size() >= MaxCandidates; }

    double PartDeadline(int partsLeft) const;
    bool RunsOutOfShare(double deadline);
    void SearchContours(double partDeadline);
    void SelectRotation(int rotation);

    double PlacementScore(TPointD position) const;
    bool CouldWin(TPointD position) const;
    void AddCandidate(double x, double y);
    void BoundsCandidates();
    void PocketCandidates(const TBoundsD& pocket);
    void HoleCandidates(const TBoundsD& hole, double gap);
    void PairCandidates();
    void VertexCandidates(const TPathD& fixed, const TPathD& moving, double gap);
    void ContactCandidates(int rotation);

    void TryCandidates(bool checkDeadline);
    void ScanRaster();
    bool TryPosition(TPointD position);

    TNestPassState& FPass;
    const TNestSettings& FSettings;
    TSheetOccupancy& FPlaced;
    int FPartIndex;
    const TPreparedPart& FPart;
    int FRotationCount;

    TRotation FRotation;
    TPointD FLimit; ///< The last position that keeps the margin.
    double FAngleDeadline = 0;
    bool FCutShort = false; ///< A deadline may have kept some positions from being tried.
    TPathD FCandidates;
    std::optional<TBest> FBest;
};

// With 10 s in all, 4 s gone and 3 parts left, the even share is 2 s. Contact strategies may go on
// until 6 s. The others get 0.65 * 2 = 1.3 s, clamped to 0.08, and so stop at 4.08 s. `partsLeft`
// must be at least 1.
double TPositionSearch::PartDeadline(int partsLeft) const
{
    const double budget = FSettings.TimeLimitSeconds;
    const double now = FPass.Clock.Seconds();
    const double evenShare = std::max(0.0, budget - now) / partsLeft;
    if (UsesContacts() || FPass.Plan.KeepPrevious)
        return now + evenShare;
    return std::min(budget, now + std::clamp(PartTimeShare * evenShare, ShortestPartTime, LongestPartTime));
}

// Not a plain query: a reached deadline marks the search as cut short, for this part and for the
// pass. Callers therefore ask last, when there is still something left to try.
bool TPositionSearch::RunsOutOfShare(double deadline)
{
    const bool reached = FPass.Clock.Seconds() >= deadline;
    if (reached)
        FCutShort = FPass.PartBudgetReached = true;
    return reached;
}

void TPositionSearch::SearchContours(double partDeadline)
{
    for (int rotation = 0; rotation < FRotationCount && GoesOn() && !RunsOutOfShare(partDeadline); ++rotation) {
        const double now = FPass.Clock.Seconds();
        // The time left is split anew for each angle, so what one angle saves goes to the next. Of
        // 0.08 s over 4 angles the first gets 0.02; if it uses 0.01, the second gets 0.07 / 3.
        FAngleDeadline = UsesContacts() ? partDeadline : now + (partDeadline - now) / (FRotationCount - rotation);
        SelectRotation(rotation);
        if (FPart.Margin > FLimit.X || FPart.Margin > FLimit.Y)
            continue;
        if (!UsesContacts()) {
            PairCandidates();
            TryCandidates(true);
            if (!FBest && FSettings.SearchStep > 0)
                ScanRaster();
        } else if (FPlaced.Count() > 0 && FPass.Plan.ContactCache) {
            ContactCandidates(rotation);
            TryCandidates(false);
        } else {
            return;
        }
        // The generators stop at the deadline without marking it, so the clock is checked once
        // more here.
        FCutShort = FCutShort || FPass.Clock.Seconds() >= FAngleDeadline;
    }
}

void TPositionSearch::SelectRotation(int rotation)
{
    const double angle = rotation * FSettings.RotationStep;
    const TPolygonRegion solid = TransformRegion(FPart.Solid, angle, {});
    // Replacing the whole struct also drops the collision index of the previous angle, which
    // TryPosition would otherwise go on using.
    FRotation = {angle, solid, RegionBounds(solid)};
    FLimit = {FSettings.SheetWidth - FPart.Margin - FRotation.Bounds.Width(),
              FSettings.SheetHeight - FPart.Margin - FRotation.Bounds.Height()};
    FCandidates.clear();
}

/// Lower is better.
double TPositionSearch::PlacementScore(TPointD position) const
{
    const double usedWidth = std::max(FPass.UsedExtent.X, position.X + FRotation.Bounds.Width());
    const double usedHeight = std::max(FPass.UsedExtent.Y, position.Y + FRotation.Bounds.Height());
    if (FPass.Plan.Improving && FPass.Plan.Strategy == BoxStrategy)
        return (usedWidth - FPart.Margin) * (usedHeight - FPart.Margin) + position.Y * 1e-5 + position.X * 1e-8;
    if (FPass.Plan.Strategy % 2 == 1)
        return usedWidth * (FSettings.SheetHeight + 1) + usedHeight + position.X * 1e-5 + position.Y * 1e-8;
    // One unit of height outweighs the full sheet width. On a sheet 100 wide, a used height of 20
    // and width of 90 score 20 * 101 + 90 = 2110, and 21 by 10 scores 2131. The tiny terms decide
    // between positions that leave the used extent as it is.
    return usedHeight * (FSettings.SheetWidth + 1) + usedWidth + position.Y * 1e-5 + position.X * 1e-8;
}

bool TPositionSearch::CouldWin(TPointD position) const
{
    // Asked when a position is listed and again when it is tried, because the best may have
    // improved in between.
    return BoundsContain({FPart.Margin, FPart.Margin, FLimit.X, FLimit.Y}, SegmentBounds(position, position)) &&
           (!FBest || PlacementScore(position) < FBest->Score - ScoreTolerance);
}

void TPositionSearch::AddCandidate(double x, double y)
{
    if (!IsListFull() && CouldWin({x, y}))
        FCandidates.push_back({x, y});
}

void TPositionSearch::BoundsCandidates()
{
    const double margin = FPart.Margin;
    AddCandidate(margin, margin);
    AddCandidate(FLimit.X, margin);
    AddCandidate(margin, FLimit.Y);
    AddCandidate(FLimit.X, FLimit.Y);
    for (int placed = 0; placed < FPlaced.Count() && !IsListFull(); ++placed) {
        const TBoundsD& box = FPlaced.Bounds(placed);
        const double gap = FPlaced.PairGap(FPart.Allowance, placed);
        AddCandidate(box.MaxX + gap, margin);
        AddCandidate(margin, box.MaxY + gap);
        AddCandidate(box.MaxX + gap, box.MinY);
        AddCandidate(box.MinX, box.MaxY + gap);
        for (const TBoundsD& pocket : FPass.Pockets[placed])
            PocketCandidates(pocket);
        for (const TBoundsD& hole : FPass.Holes[placed])
            HoleCandidates(hole, gap);
    }
}

// Lays a 5 by 5 grid over the play of the box in the pocket's box: a width of 20 in 40 starts at
// 0, 5, 10, 15 and 20. No gap is taken off here; the collision test decides.
void TPositionSearch::PocketCandidates(const TBoundsD& pocket)
{
    const double playX = pocket.MaxX - FRotation.Bounds.Width() - pocket.MinX;
    const double playY = pocket.MaxY - FRotation.Bounds.Height() - pocket.MinY;
    if (playX < 0 || playY < 0)
        return;
    for (int row = 0; row <= PocketGridSteps; ++row)
        for (int column = 0; column <= PocketGridSteps; ++column)
            AddCandidate(pocket.MinX + playX * column / PocketGridSteps, pocket.MinY + playY * row / PocketGridSteps);
}

// The four corners and the middle. For a hole from 0 to 50, a gap of 2 and a width of 10, the box
// starts at 2, 38 or (0 + 38 + 2) / 2 = 20.
void TPositionSearch::HoleCandidates(const TBoundsD& hole, double gap)
{
    const double right = hole.MaxX - gap - FRotation.Bounds.Width();
    const double top = hole.MaxY - gap - FRotation.Bounds.Height();
    AddCandidate(hole.MinX + gap, hole.MinY + gap);
    AddCandidate(right, hole.MinY + gap);
    AddCandidate(hole.MinX + gap, top);
    AddCandidate(right, top);
    AddCandidate((hole.MinX + right + gap) / 2, (hole.MinY + top + gap) / 2);
}

void TPositionSearch::PairCandidates()
{
    for (int placed = 0; placed < FPlaced.Count() && !IsListFull() && !FPass.Clock.Reached(FAngleDeadline); ++placed) {
        const TBoundsD& box = FPlaced.Bounds(placed);
        const double gap = FPlaced.PairGap(FPart.Allowance, placed);
        for (int other = 0; other < FPlaced.Count(); ++other) {
            AddCandidate(box.MaxX + gap, FPlaced.Bounds(other).MinY);
            AddCandidate(FPlaced.Bounds(other).MinX, box.MaxY + gap);
        }
        for (const TPolygonContour& fixed : FPlaced.Shape(placed).Region().Contours) {
            if (IsListFull() || FPass.Expired())
                return;
            for (const TPolygonContour& moving : std::as_const(FRotation.Solid.Contours))
                VertexCandidates(fixed.Polygon.Points, moving.Polygon.Points, gap);
        }
    }
}

/// Puts sampled vertices of the moving contour at the gap from those of the fixed one.
void TPositionSearch::VertexCandidates(const TPathD& fixed, const TPathD& moving, double gap)
{
    for (std::size_t onFixed = 0; onFixed < fixed.size(); onFixed += SampleStride(fixed))
        for (std::size_t onMoving = 0; onMoving < moving.size(); onMoving += SampleStride(moving)) {
            // The difference of the vertices is a translation; adding the lower-left corner makes
            // it a position. Vertices (50, 20) and (10, 5) with a corner at (-3, 0) give (37, 15),
            // which TryPosition turns back into the translation (40, 15).
            const TPointD touching = fixed[onFixed] - moving[onMoving] + FRotation.Bounds.LowerLeft();
            for (const TPointD direction : CompassDirections)
                AddCandidate(touching.X + gap * direction.X, touching.Y + gap * direction.Y);
        }
}

// The first expiry is this angle's deadline, after which a partly built blocked area is still
// used; the second is the limit of the whole budget.
void TPositionSearch::ContactCandidates(int rotation)
{
    const double budget = FSettings.TimeLimitSeconds;
    for (const TPointD position : FPass.Plan.ContactCache->Candidates(
             FPartIndex, rotation, FPass.Placements, FRotation.Bounds, FSettings,
             FPass.Clock.Expiry(std::min(budget, FAngleDeadline)), FPass.Clock.Expiry(budget)))
        AddCandidate(position.X, position.Y);
}

void TPositionSearch::TryCandidates(bool checkDeadline)
{
    // Low positions come first, and near-equal ones tend to become neighbours, which the check
    // against the last one then skips.
    std::ranges::sort(FCandidates, [](TPointD a, TPointD b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    const TPointD* lastTried = nullptr;
    for (const TPointD& position : FCandidates) {
        if (lastTried && std::abs(position.X - lastTried->X) < ContactTolerance &&
            std::abs(position.Y - lastTried->Y) < ContactTolerance)
            continue;
        lastTried = &position;
        if (!CouldWin(position))
            continue;
        // Asked after CouldWin, so a deadline that passes with nothing but losing positions left
        // does not count as a cut.
        if (FPass.TimeLimitReached || (checkDeadline && RunsOutOfShare(FAngleDeadline)))
            return;
        TryPosition(position);
    }
}

// Goes up row by row and stops at the first hit. The step must be positive or the loops would not
// end; SearchContours sees to that.
void TPositionSearch::ScanRaster()
{
    for (double y = FPart.Margin; y <= FLimit.Y + ContactTolerance; y += FSettings.SearchStep)
        for (double x = FPart.Margin; x <= FLimit.X + ContactTolerance; x += FSettings.SearchStep)
            if (RunsOutOfShare(FAngleDeadline) || TryPosition({x, y}) || FPass.TimeLimitReached)
                return;
}

/// True when the position is free and the best so far.
bool TPositionSearch::TryPosition(TPointD position)
{
    if (!CouldWin(position) || FPass.Expired())
        return false;
    // Built once per angle, and not at all when no position gets this far.
    if (!FRotation.Index)
        FRotation.Index = TRegionCollisionIndex::CreateValidated(FRotation.Solid);
    const TPointD translation = position - FRotation.Bounds.LowerLeft();
    if (!FPlaced.IsFree(*FRotation.Index, translation, FPart.Allowance))
        return false;
    FBest = {PlacementScore(position), FRotation.Angle, translation};
    return true;
}

} // namespace

std::optional<TNestPlacement> FindPlacement(TNestPassState& pass, int partIndex, const TPreparedPart& part,
                                            int partsLeft)
{
    return TPositionSearch(pass, partIndex, part).Run(partsLeft);
}
