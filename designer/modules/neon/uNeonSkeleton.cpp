#include "designer/modules/neon/uNeonCenterLines.h"

#include <array>
#include <bit>

namespace {

/// Bit k is set when the neighbour in direction k is foreground; directions run clockwise from north.
using TNeighbours = std::uint8_t;

constexpr TNeighbours North = 1, East = 4, South = 16, West = 64, Diagonals = 0b10101010;

/// The foreground neighbours, by a table: the thinning asks for them at every cell of every outline.
constexpr std::array<std::uint8_t, 256> NeighbourCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned around = 0; around < counts.size(); ++around)
        counts[around] = static_cast<std::uint8_t>(std::popcount(around));
    return counts;
}();

int NeighbourCount(TNeighbours around)
{
    return NeighbourCounts[around];
}

constexpr bool ThinsAway(TNeighbours around, int subPass)
{
    const auto has = [around](int all) { return (around & all) == all; };
    const int count = std::popcount(around);
    const int rises = std::popcount(static_cast<TNeighbours>(~around & std::rotr(around, 1)));
    const bool sheltered = subPass == 0 ? has(North | East | South) || has(East | South | West)
                                        : has(North | East | West) || has(North | South | West);
    return count >= 2 && count <= 6 && rises == 1 && !sheltered;
}

/// Whether a cell with these neighbours goes in the sub-pass, by a table of both sub-passes.
constexpr std::array<std::array<bool, 256>, 2> ThinnedAway = [] {
    std::array<std::array<bool, 256>, 2> table{};
    for (int subPass = 0; subPass < 2; ++subPass) {
        for (int around = 0; around < 256; ++around)
            table[subPass][around] = ThinsAway(static_cast<TNeighbours>(around), subPass);
    }
    return table;
}();

bool IsThinnedAway(TNeighbours around, int subPass)
{
    return ThinnedAway[subPass][around];
}

class TSkeleton {
public:
    explicit TSkeleton(TMask& mask)
        : FCells(mask.Cells),
          FWidth(mask.Width), FSteps{-FWidth, 1 - FWidth, 1, FWidth + 1, FWidth, FWidth - 1, -1, -FWidth - 1}
    {
    }

    void Thin()
    {
        // Only a cell beside the background can go, so each pass looks at the outline alone.
        std::vector<int> outline, doomed;
        std::vector<std::uint8_t> listed(FCells.size());
        const auto list = [&](int cell) {
            if (FCells[cell] && !listed[cell] && Around(cell) != 0xFF) {
                listed[cell] = 1;
                outline.push_back(cell);
            }
        };
        for (const int cell : Foreground())
            list(cell);
        for (int pass = 0, idlePasses = 0; idlePasses < 2; ++pass) {
            doomed.clear();
            for (const int cell : outline) {
                if (IsThinnedAway(Around(cell), pass % 2) && !IsDiagonalTip(cell))
                    doomed.push_back(cell);
            }
            for (const int cell : doomed)
                FCells[cell] = 0;
            std::erase_if(outline, [this](int cell) { return !FCells[cell]; });
            for (const int cell : doomed) {
                for (const int step : FSteps)
                    list(cell + step);
            }
            idlePasses = doomed.empty() ? idlePasses + 1 : 0;
        }
    }

    void PruneSkeletonSpurs(int spurLength)
    {
        for (const int cell : Foreground()) {
            if (FCells[cell] && SkeletonNeighbourCount(cell) == 1) {
                for (const int spurCell : SpurFrom(cell, spurLength))
                    FCells[spurCell] = 0;
            }
        }
    }

    /// The points are in cells.
    std::vector<TPolygonD> Trace()
    {
        FWalked.assign(FCells.size(), 0);
        const std::vector<int>& cells = Foreground();
        std::vector<TPolygonD> lines;
        // What is left after the walks from the ends and junctions are the loops that have neither.
        for (const bool loops : {false, true}) {
            for (const int cell : cells) {
                while ((loops || SkeletonNeighbourCount(cell) != 2) && Unwalked(cell))
                    lines.push_back(TraceSkeletonBranch(cell));
            }
        }
        std::erase_if(lines, [](const TPolygonD& line) { return line.Points.size() < 2; });
        return lines;
    }

private:
    /// The foreground's cells by index, but for the first and last rows. Once listed, they are the cells of that
    /// list left in the foreground: the thinning only ever takes cells away.
    const std::vector<int>& Foreground()
    {
        if (FForeground.empty()) {
            const std::uint8_t* cells = FCells.data();
            for (int cell = FWidth + 1, end = static_cast<int>(FCells.size()) - FWidth - 1; cell < end; ++cell) {
                if (cells[cell])
                    FForeground.push_back(cell);
            }
        } else {
            std::erase_if(FForeground, [this](int cell) { return !FCells[cell]; });
        }
        return FForeground;
    }

    /// The tip of a diagonal line two cells thick: the thinning would take it, then the next tip, and so on until
    /// the whole line is gone. A cell of two neighbours whose orthogonal neighbour has no more than three is one.
    bool IsDiagonalTip(int cell) const
    {
        const TNeighbours around = Around(cell);
        if (NeighbourCount(around) != 2)
            return false;
        const int orthogonal = std::countr_zero(static_cast<TNeighbours>(around & ~Diagonals));
        return NeighbourCount(Around(cell + FSteps[orthogonal])) <= 3;
    }

    /// The cells are 0 or 1. The thinning asks this at every cell of every outline, so it reads the three rows
    /// straight.
    TNeighbours Around(int cell) const
    {
        const std::uint8_t *above = &FCells[cell - FWidth], *row = &FCells[cell], *below = &FCells[cell + FWidth];
        return static_cast<TNeighbours>(above[0] | above[1] << 1 | row[1] << 2 | below[1] << 3 | below[0] << 4 |
                                        below[-1] << 5 | row[-1] << 6 | above[-1] << 7);
    }

    /// A diagonal step counts only where no orthogonal path covers it.
    TNeighbours SkeletonNeighbours(int cell) const
    {
        const TNeighbours around = Around(cell);
        return around & ~(Diagonals & (std::rotl(around, 1) | std::rotr(around, 1)));
    }

    bool IsSkeletonNeighbour(int cell, int direction) const { return SkeletonNeighbours(cell) >> direction & 1; }
    /// 1 at an end, 2 along a line, more at a junction.
    int SkeletonNeighbourCount(int cell) const { return NeighbourCount(SkeletonNeighbours(cell)); }
    TNeighbours Unwalked(int cell) const { return SkeletonNeighbours(cell) & ~FWalked[cell]; }

    /// The cells from an end up to a junction; none when they are too many or lead to another end.
    std::vector<int> SpurFrom(int end, int spurLength) const
    {
        std::vector<int> spur;
        for (int cell = end, previous = -1; std::ssize(spur) < spurLength;) {
            int direction = 0;
            while (!IsSkeletonNeighbour(cell, direction) || cell + FSteps[direction] == previous)
                ++direction;
            spur.push_back(cell);
            previous = cell;
            cell += FSteps[direction];
            if (const int count = SkeletonNeighbourCount(cell); count != 2)
                return count > 2 ? spur : std::vector<int>{};
        }
        return {};
    }

    TPolygonD TraceSkeletonBranch(int start)
    {
        TPolygonD line;
        const auto append = [&](int cell) { line.Points.push_back(PointD(cell % FWidth, cell / FWidth)); };
        int cell = start, previousDirection = -1;
        do {
            const int direction = std::countr_zero(Unwalked(cell));
            if (direction != previousDirection)
                append(cell);
            FWalked[cell] |= 1 << direction;
            cell += FSteps[direction];
            FWalked[cell] |= 1 << (direction + 4) % 8;
            previousDirection = direction;
        } while (cell != start && SkeletonNeighbourCount(cell) == 2 && Unwalked(cell));
        // A loop that leaves a junction and comes back to it has both its ends there, to be joined on through it.
        line.Closed = cell == start && SkeletonNeighbourCount(start) == 2;
        if (!line.Closed)
            append(cell);
        return line;
    }

    std::vector<std::uint8_t>& FCells;
    int FWidth;
    std::array<int, 8> FSteps;        ///< From a cell's index to its neighbour's, by direction.
    std::vector<TNeighbours> FWalked; ///< The steps taken so far, marked at both their ends.
    std::vector<int> FForeground;
};

} // namespace

std::vector<TPolygonD> TraceMaskCenterLines(TMask& mask, TPointD origin, double cellSize, int spurLength)
{
    if (mask.Width < 3 || mask.Height < 3 || std::ssize(mask.Cells) != std::int64_t{mask.Width} * mask.Height)
        throw EGeometryError("Neon izleme maskesi geçersiz.");
    TSkeleton skeleton(mask);
    skeleton.Thin();
    skeleton.PruneSkeletonSpurs(spurLength);
    std::vector<TPolygonD> lines = skeleton.Trace();
    for (TPolygonD& line : lines) {
        for (TPointD& point : line.Points)
            point = origin + point * cellSize;
    }
    return lines;
}
