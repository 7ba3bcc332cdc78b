/*
 * Finds the centre lines of a region's outer contours by filling a raster mask with their material
 * and tracing its skeleton. Horizontal scan lines give the spans of material, the spans fill the
 * mask, and the traced lines are simplified. An island without a skeleton falls back to one
 * horizontal line, and one that fails even that stops the whole region with an error.
 */
#include "designer/modules/neon/uNeonCenterLines.h"

#include "designer/modules/neon/uNeonGeometry.h"

namespace {

constexpr int CellsAlongIsland = 400;
constexpr double MinCellSize = 0.05;
/// In cells. The raster's staircase would add up to 40 % to the length, and a sharp turn at every step.
constexpr double StaircaseTolerance = 1.5;

struct TSpan {
    double Left = 0;
    double Right = 0;
};

// An end exactly on the line counts as below it, so a closed outline gives an even number of
// crossings. Horizontal edges never pass the test, which rules out a division by zero. The edge
// from (0, 0) to (10, 20) crosses y = 5 at 0 + 5 × 10 / 20 = 2.5.
void AddRowCrossings(const TPolygonD& polygon, double y, std::vector<double>& crossings)
{
    const TPathD& points = polygon.Points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPointD from = points[i], to = points[i + 1 < points.size() ? i + 1 : 0];
        if ((from.Y > y) != (to.Y > y))
            crossings.push_back(from.X + (y - from.Y) * (to.X - from.X) / (to.Y - from.Y));
    }
}

/// Where a horizontal line runs through the island's material, from left to right.
std::vector<TSpan> RowSpans(const TPolygonRegion& region, int island, double y)
{
    std::vector<double> crossings;
    AddRowCrossings(region.Contours[island].Polygon, y, crossings);
    for (const TPolygonContour& contour : region.Contours) {
        if (contour.IsHole && contour.ParentIndex == island)
            AddRowCrossings(contour.Polygon, y, crossings);
    }
    // Once sorted, crossings alternately enter and leave material: an outline at 0 and 10 with a
    // hole at 4 and 6 gives the spans 0 to 4 and 6 to 10.
    std::ranges::sort(crossings);
    std::vector<TSpan> spans;
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        spans.push_back({crossings[i], crossings[i + 1]});
    return spans;
}

/// For an island without a skeleton: its widest span at that height, shortened by a tenth at each end.
std::vector<TPolygonD> SpanAsCenterLine(const TPolygonRegion& region, int island, double y)
{
    std::vector<TPolygonD> lines;
    // Spans no wider than the contact tolerance are passed over, so the result can stay empty.
    double widest = ContactTolerance;
    for (const TSpan& span : RowSpans(region, island, y)) {
        if (span.Right - span.Left > widest) {
            widest = span.Right - span.Left;
            lines = {{{{span.Left + 0.1 * widest, y}, {span.Right - 0.1 * widest, y}}, false}};
        }
    }
    return lines;
}

} // namespace

std::vector<TPolygonD> IslandCenterLines(const TPolygonRegion& region, int index)
{
    const TBoundsD bounds = PolygonBounds(region.Contours[index].Polygon);
    const double width = bounds.Width(), height = bounds.Height();
    const double cell = std::max(MinCellSize, std::max(width, height) / CellsAlongIsland);
    const auto cellsIn = [cell](double length) { return static_cast<int>(std::ceil(length / cell)); };
    // The 1.5 cells of margin put column 2 half a cell inside the left edge and leave the mask's
    // border empty. An island of 200 by 80 gets cells of 0.5 and a mask of 404 by 164, filled
    // within columns 2 to 401.
    const TPointD origin{bounds.MinX - 1.5 * cell, bounds.MinY - 1.5 * cell};

    TMask mask(cellsIn(width) + 4, cellsIn(height) + 4);
    for (int row = 1; row < mask.Height - 1; ++row) {
        for (const TSpan& span : RowSpans(region, index, origin.Y + row * cell)) {
            const int end = std::min(mask.Width - 1, cellsIn(span.Right - origin.X));
            for (int column = std::max(1, cellsIn(span.Left - origin.X)); column < end; ++column)
                mask(column, row) = 1;
        }
    }

    std::vector<TPolygonD> lines = TraceMaskCenterLines(mask, origin, cell, 0);
    if (lines.empty())
        return SpanAsCenterLine(region, index, (bounds.MinY + bounds.MaxY) / 2);
    for (TPolygonD& line : lines)
        line = SimplifyWithin(line, StaircaseTolerance * cell);
    return lines;
}

std::vector<TPolygonD> RegionCenterLines(const TPolygonRegion& region)
{
    std::vector<TPolygonD> lines;
    for (int index = 0; index < std::ssize(region.Contours); ++index) {
        if (region.Contours[index].IsHole)
            continue;
        const std::vector<TPolygonD> found = IslandCenterLines(region, index);
        if (found.empty())
            throw EGeometryError("Bir dolgu adasında merkez hattı çıkmadı. O parça için konturu kullanın veya merkez "
                                 "çizgisini CorelDRAW’da çizin.");
        lines.insert(lines.end(), found.begin(), found.end());
    }
    return lines;
}
