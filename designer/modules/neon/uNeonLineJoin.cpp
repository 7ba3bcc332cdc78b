#include "designer/modules/neon/uNeonGeometry.h"
#include "designer/modules/neon/uNeonPolylines.h"

#include <array>

namespace {

constexpr int NoEnd = -1;
constexpr QPoint Frame(1, 1);
/// An end's direction is taken over this length of its line.
constexpr double DirectionLength = 4;
constexpr double StraightOnCosine = -0.9;
constexpr double MinGap = 1.5;
constexpr int MaxGap = 5;
constexpr double FacingCosine = 0.82;

struct TPhotoEndpoint {
    TPointD Position;
    TPointD Outward;
    int NextInPixel = NoEnd;
    bool FreeEnd = false; ///< It has a direction; an end without one joins nothing.
};

/// The candidate of least cost, unless another one is almost as good.
class TClearChoice {
public:
    TClearChoice(double costLimit, double runnerUp, double minLead)
        : FBest(costLimit), FRunnerUp(runnerUp), FMinLead(minLead)
    {
    }

    void Offer(int candidate, double cost)
    {
        if (cost >= FBest) {
            FRunnerUp = std::min(FRunnerUp, cost);
            return;
        }
        if (FChosen != NoEnd)
            FRunnerUp = FBest;
        FBest = cost;
        FChosen = candidate;
    }

    int Chosen() const { return FRunnerUp - FBest < FMinLead ? NoEnd : FChosen; }

private:
    double FBest, FRunnerUp, FMinLead;
    int FChosen = NoEnd;
};

/// End 2i is the start of line i and 2i + 1 its end, so end ^ 1 is the other end of the same line.
class TLineJoin {
public:
    TLineJoin(const std::vector<TPolygonD>& lines, const TMask& mask, QSize grid, bool coincidentOnly)
        : FLines(lines), FMask(mask), FCoincidentOnly(coincidentOnly), FEnds(2 * lines.size()),
          FHeads(grid.width(), grid.height(), NoEnd), FPartners(FEnds.size(), NoEnd), FVisited(lines.size())
    {
    }

    std::vector<TPolygonD> Run()
    {
        const int endCount = static_cast<int>(FEnds.size());
        for (int end = 0; end < endCount; ++end) {
            if (!FLines[end / 2].Closed)
                AddEnd(end);
        }
        for (int end = 0; end < endCount; ++end) {
            if (FEnds[end].FreeEnd)
                FPartners[end] = FCoincidentOnly ? CoincidentPartner(end) : GapPartner(end);
        }
        if (FCoincidentOnly) {
            PairPasses();
            FoldPressedLoops();
        }
        std::vector<TPolygonD> joined;
        for (int end = 0; end < endCount; ++end) {
            if (!FVisited[end / 2] && !IsPaired(end))
                joined.push_back(Chain(end));
        }
        // The lines left over form loops.
        for (int start = 0; start < endCount; start += 2) {
            if (!FVisited[start / 2])
                joined.push_back(Chain(start));
        }
        return joined;
    }

private:
    /// A ridge offset can move an end out of the image.
    QPoint CellOf(TPointD point) const { return FHeads.Clamp(NearestPixel(point) + Frame); }

    TPointD PointFrom(int end, std::size_t steps) const
    {
        const TPathD& points = FLines[end / 2].Points;
        return points[end % 2 == 0 ? steps : points.size() - 1 - steps];
    }

    void AddEnd(int end)
    {
        const TPointD position = PointFrom(end, 0);
        std::size_t steps = 1;
        while (steps + 1 < FLines[end / 2].Points.size() &&
               PointDistance(PointFrom(end, steps), position) < DirectionLength)
            ++steps;
        if (const TPointD inner = PointFrom(end, steps); !PointsTouch(inner, position))
            FEnds[end] = {position, UnitDirection(inner, position), std::exchange(FHeads[CellOf(position)], end), true};
    }

    /// Alone in its cell.
    bool IsFreeEnd(int end) const
    {
        return end != NoEnd && FHeads[CellOf(FEnds[end].Position)] == end && FEnds[end].NextInPixel == NoEnd;
    }

    /// The ends at one point with this one, itself among them.
    std::vector<int> EndsMetAt(int end) const
    {
        std::vector<int> met;
        for (int other = FHeads[CellOf(FEnds[end].Position)]; other != NoEnd; other = FEnds[other].NextInPixel) {
            if (PointsTouch(FEnds[end].Position, FEnds[other].Position))
                met.push_back(other);
        }
        return met;
    }

    int CoincidentPartner(int end) const
    {
        const TPhotoEndpoint& own = FEnds[end];
        TClearChoice choice(StraightOnCosine, 0, 0.06);
        for (int other = FHeads[CellOf(own.Position)]; other != NoEnd; other = FEnds[other].NextInPixel) {
            if (other / 2 != end / 2 && PointsTouch(own.Position, FEnds[other].Position))
                choice.Offer(other, DotProduct(own.Outward, FEnds[other].Outward));
        }
        return choice.Chosen();
    }

    /// Where four ends meet that straight passes did not all join, one tube crosses itself or two tubes cross,
    /// bending there (a crossing's lines end in its middle, and their directions are taken over the cut): the ends
    /// join as the two passes that turn least, where both turn by less than a right angle and clearly less than in
    /// any other pairing, and a straight pass already joined is one of them.
    void PairPasses()
    {
        for (int end = 0; end < std::ssize(FEnds); ++end) {
            if (!FEnds[end].FreeEnd || IsPaired(end))
                continue;
            const std::vector<int> met = EndsMetAt(end);
            if (met.size() != 4)
                continue;
            // A pairing turns as sharply as the sharper of its two passes; a line's own two ends make no pass.
            const auto turn = [&](int one, int other) {
                return one / 2 == other / 2 ? 1.0 : DotProduct(FEnds[one].Outward, FEnds[other].Outward);
            };
            const auto passes = [&](int second) {
                const int third = second == 1 ? 2 : 1;
                return std::array{std::pair(met[0], met[second]), std::pair(met[third], met[6 - second - third])};
            };
            std::array<double, 4> costs{};
            int ownEnds = 0;
            for (int second = 1; second < 4; ++second) {
                const auto [one, other] = passes(second);
                costs[second] = std::max(turn(one.first, one.second), turn(other.first, other.second));
                if (one.first / 2 == one.second / 2 || other.first / 2 == other.second / 2)
                    ownEnds = second;
            }
            // Where a loop leaves the crossing and comes back to it, the two pairings that run into it make one
            // route, round the loop one way or the other. A loop that the thinning pressed flat leaves and comes
            // back the same way, and those two turn alike: the route goes round it the way that turns less.
            TClearChoice choice(0, 1, 0.06);
            for (int second = 1; second < 4; ++second) {
                const int mirror = 6 - ownEnds - second;
                if (ownEnds != 0 && second != ownEnds &&
                    std::pair(costs[mirror], mirror) < std::pair(costs[second], second))
                    continue;
                choice.Offer(second, costs[second]);
            }
            if (choice.Chosen() == NoEnd)
                continue;
            const auto chosen = passes(choice.Chosen());
            const auto pairedElsewhere = [this](int one, int other) {
                return IsPaired(one) && FPartners[one] != other;
            };
            if (std::ranges::any_of(chosen, [&](const std::pair<int, int>& pass) {
                    return pairedElsewhere(pass.first, pass.second) || pairedElsewhere(pass.second, pass.first);
                }))
                continue;
            for (const auto& [one, other] : chosen) {
                FPartners[one] = other;
                FPartners[other] = one;
            }
        }
    }

    /// Where three lines meet and no pass joined them, a tube may run out to a small loop that the thinning pressed
    /// flat into one of them, and come back the same way (a B's middle turn towards its upright): that line ends
    /// nowhere else, and the thinning's three ways out of the junction each turn into the others by less than a right
    /// angle. The prongs of a fork where two tubes side by side part leave it the same way, and their shared stretch
    /// is no short part of them. The route runs out along the pressed loop's line and back.
    void FoldPressedLoops()
    {
        for (int end = 0; end < std::ssize(FEnds); ++end) {
            if (!FEnds[end].FreeEnd || IsPaired(end))
                continue;
            const std::vector<int> met = EndsMetAt(end);
            if (met.size() != 3 || std::ranges::any_of(met, [this](int one) { return IsPaired(one); }) ||
                met[0] / 2 == met[1] / 2 || met[0] / 2 == met[2] / 2 || met[1] / 2 == met[2] / 2)
                continue;
            const auto turn = [this](int one, int other) {
                return DotProduct(FEnds[one].Outward, FEnds[other].Outward);
            };
            const auto length = [this](int one) { return PolygonLength(FLines[one / 2]); };
            // The one line of the three that can be the loop; where two can, neither is clearly it.
            int folded = NoEnd, candidates = 0;
            for (int i = 0; i < 3; ++i) {
                const int loop = met[i], one = met[(i + 1) % 3], other = met[(i + 2) % 3];
                const double shorter = std::min(length(one), length(other)),
                             longer = std::max(length(one), length(other));
                if (IsFreeEnd(loop ^ 1) && std::max({turn(one, loop), turn(other, loop), turn(one, other)}) < 0 &&
                    length(loop) < MaxPressedLoopShare * shorter && longer < MaxArmsRatio * shorter)
                    folded = i, ++candidates;
            }
            if (candidates != 1)
                continue;
            const int loop = met[folded];
            TPathD& points = FLines[loop / 2].Points;
            const TPathD out = points;
            if (loop % 2 == 0)
                points.insert(points.end(), out.rbegin() + 1, out.rend());
            else
                points.insert(points.begin(), out.rbegin(), out.rend() - 1);
            FHeads[CellOf(FEnds[loop ^ 1].Position)] = NoEnd;
            AddEnd(loop ^ 1);
            const int one = met[(folded + 1) % 3], other = met[(folded + 2) % 3];
            FPartners[one] = loop;
            FPartners[loop] = one;
            FPartners[other] = loop ^ 1;
            FPartners[loop ^ 1] = other;
        }
    }

    int GapPartner(int end) const
    {
        if (!IsFreeEnd(end))
            return NoEnd;
        const TPhotoEndpoint& own = FEnds[end];
        const QPoint cell = CellOf(own.Position), reach(MaxGap, MaxGap);
        const QPoint first = FHeads.Clamp(cell - reach), last = FHeads.Clamp(cell + reach);
        TClearChoice choice(7.2, 7.2, 1.2);
        for (int y = first.y(); y <= last.y(); ++y) {
            for (int x = first.x(); x <= last.x(); ++x) {
                if (const int other = FHeads(x, y); IsFreeEnd(other) && CanBridge(own, FEnds[other]))
                    choice.Offer(other, PointDistance(own.Position, FEnds[other].Position));
            }
        }
        return choice.Chosen();
    }

    /// The ends face each other over a small gap that no other line runs through.
    bool CanBridge(const TPhotoEndpoint& from, const TPhotoEndpoint& to) const
    {
        const TPointD gap = to.Position - from.Position;
        const double length = PointDistance(from.Position, to.Position);
        if (length < MinGap || length > MaxGap || DotProduct(from.Outward, gap) < FacingCosine * length ||
            DotProduct(to.Outward, gap) > -FacingCosine * length)
            return false;
        const double steps = std::ceil(2 * length);
        for (int step = 1; step < steps; ++step) {
            const QPoint cell = CellOf(from.Position + gap * (step / steps));
            if (FMask[cell] && cell != CellOf(from.Position) && cell != CellOf(to.Position))
                return false;
        }
        return true;
    }

    bool IsPaired(int end) const { return FPartners[end] != NoEnd && FPartners[FPartners[end]] == end; }

    TPolygonD Chain(int start)
    {
        if (FLines[start / 2].Closed) {
            FVisited[start / 2] = true;
            return FLines[start / 2];
        }
        TPolygonD chain;
        TPathD& points = chain.Points;
        for (int end = start; !chain.Closed; chain.Closed = end == start) {
            FVisited[end / 2] = true;
            for (std::size_t steps = 0; steps < FLines[end / 2].Points.size(); ++steps) {
                const TPointD point = PointFrom(end, steps);
                if (!FCoincidentOnly || points.empty() || !PointsTouch(points.back(), point))
                    points.push_back(point);
            }
            if (!IsPaired(end ^ 1))
                return chain;
            end = FPartners[end ^ 1];
        }
        if (FCoincidentOnly && points.size() > 2 && PointsTouch(points.front(), points.back()))
            points.pop_back();
        return chain;
    }

    std::vector<TPolygonD> FLines; ///< A copy: a pressed loop's line is folded out and back.
    const TMask& FMask;
    bool FCoincidentOnly;
    std::vector<TPhotoEndpoint> FEnds;
    TRaster<int> FHeads;        ///< The first end in each cell; NextInPixel leads to the others.
    std::vector<int> FPartners; ///< The end that each end wants to join.
    std::vector<bool> FVisited; ///< By line.
};

} // namespace

std::vector<TPolygonD> JoinPolylineEnds(const std::vector<TPolygonD>& lines, const TMask& mask, QSize grid,
                                        bool coincidentOnly)
{
    return TLineJoin(lines, mask, grid, coincidentOnly).Run();
}
