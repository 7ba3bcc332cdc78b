#include "designer/modules/neon/uNeonPolylines.h"

#include "designer/modules/neon/uNeonGeometry.h"

#include <QRect>

namespace {

constexpr double SimplifyTolerance = 1.5;
constexpr double SharpestRoundedCosine = 0.55;
constexpr double StraightestRoundedCosine = 0.999;
constexpr double MinCutBack = 0.5;
constexpr double MaxCutBack = 4;

/// How far from a corner its arc begins and ends; 0 for a corner that stays.
double CutBack(TPointD before, TPointD corner, TPointD after)
{
    const double shorterLeg = std::min(PointDistance(before, corner), PointDistance(corner, after));
    const double cutBack = std::min(0.35 * shorterLeg, MaxCutBack);
    const double cosine = DotProduct(UnitDirection(before, corner), UnitDirection(corner, after));
    return cutBack < MinCutBack || cosine < SharpestRoundedCosine || cosine > StraightestRoundedCosine ? 0 : cutBack;
}

} // namespace

void FillSmallHoles(TMask& mask, int maxCells)
{
    const QRect grid(0, 0, mask.Width, mask.Height);
    TMask reached = mask;
    std::vector<QPoint> pocket;
    bool enclosed = true;
    const auto reach = [&](QPoint cell) {
        if (!grid.contains(cell))
            enclosed = false;
        else if (!std::exchange(reached[cell], 1))
            pocket.push_back(cell);
    };
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            if (reached(x, y))
                continue;
            pocket.clear();
            enclosed = true;
            reach({x, y});
            for (std::size_t next = 0; next < pocket.size(); ++next) {
                for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    reach(pocket[next] + step);
            }
            if (enclosed && std::ssize(pocket) <= maxCells) {
                for (const QPoint cell : pocket)
                    mask[cell] = 1;
            }
        }
    }
}

TPolygonD SimplifyPolyline(const TPolygonD& path)
{
    return path.Points.size() > 4 ? SimplifyWithin(path, SimplifyTolerance) : path;
}

TPolygonD RoundGentleCorners(const TPolygonD& path)
{
    const std::size_t count = path.Points.size();
    TPolygonD rounded{{}, path.Closed};
    for (std::size_t i = 0; i < count; ++i) {
        const TPointD before = path.Points[(i + count - 1) % count];
        const TPointD corner = path.Points[i];
        const TPointD after = path.Points[(i + 1) % count];
        const bool isEnd = !path.Closed && (i == 0 || i + 1 == count);
        const double cutBack = isEnd ? 0 : CutBack(before, corner, after);
        if (cutBack == 0) {
            rounded.Points.push_back(corner);
            continue;
        }
        const TPointD from = corner + UnitDirection(corner, before) * cutBack;
        const TPointD to = corner + UnitDirection(corner, after) * cutBack;
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0})
            rounded.Points.push_back(from * ((1 - t) * (1 - t)) + corner * (2 * (1 - t) * t) + to * (t * t));
    }
    return rounded;
}
