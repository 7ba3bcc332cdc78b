/*
 * Runs Boolean operations and offsets on integer coordinates: millimetres are multiplied by a
 * power of ten and rounded, handed to Clipper, and the result is divided by the same factor. Each
 * call must therefore use one scale for both directions, and for lengths such as the offset as
 * well.
 */
#include "designer/geometry/uPathClipping.h"

#include "common/uNumbers.h"

#include <clipper.hpp>

namespace {

constexpr double MiterLimit = 2;
/// Clipper lets the last chord of an arc span up to 1.5 steps, and a chord's error grows with the square of its span.
constexpr double LastChordError = 1.5 * 1.5;

ClipperLib::Paths ToGrid(const TPathsD& paths, double scale)
{
    ClipperLib::Paths scaled(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        scaled[i].reserve(paths[i].size());
        // The finite check comes before rounding, as NaN or infinity has no integer counterpart.
        // At 6 decimals, 12.3456789 becomes 12345679.
        for (const TPointD point : paths[i]) {
            CheckFinite(point.X, "X");
            CheckFinite(point.Y, "Y");
            scaled[i].emplace_back(Round(point.X * scale), Round(point.Y * scale));
        }
    }
    return scaled;
}

TPathsD FromGrid(const ClipperLib::Paths& scaled, double scale)
{
    TPathsD paths(scaled.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        paths[i].reserve(scaled[i].size());
        for (const ClipperLib::IntPoint& point : scaled[i])
            paths[i].push_back({static_cast<double>(point.X) / scale, static_cast<double>(point.Y) / scale});
    }
    return paths;
}

} // namespace

TPointD OnClipGrid(TPointD point)
{
    const double scale = std::pow(10.0, ClipDecimals);
    return {std::nearbyint(point.X * scale) / scale, std::nearbyint(point.Y * scale) / scale};
}

TPathsD ClipPaths(TClipOperation operation, const TPathsD& subject, const TPathsD& clip, TFillRule rule, int decimals)
{
    using namespace ClipperLib;
    // Indexed by TClipOperation, so the order must match that enumeration.
    constexpr ClipType clipTypes[] = {ctIntersection, ctUnion, ctDifference, ctXor};
    const double scale = std::pow(10.0, decimals);

    Clipper clipper;
    // AddPaths returns false when it finds no usable path. With nothing on either side the
    // operation is skipped and the result is empty, not an error.
    const bool hasSubject = clipper.AddPaths(ToGrid(subject, scale), ptSubject, true);
    const bool hasClip = clipper.AddPaths(ToGrid(clip, scale), ptClip, true);
    Paths solution;
    if ((hasSubject || hasClip) &&
        !clipper.Execute(clipTypes[operation], solution, rule == frNonZero ? pftNonZero : pftEvenOdd))
        throw EGeometryError("Poligon işlemi tamamlanamadı.");
    return FromGrid(solution, scale);
}

TPathsD UnionPaths(const TPathsD& paths, TFillRule rule)
{
    return ClipPaths(coUnion, paths, {}, rule);
}

TPathsD InflatePaths(const TPathsD& paths, double delta, TJoinKind join, double arcTolerance, int decimals)
{
    using namespace ClipperLib;
    // The paths come back as they are, neither united nor rounded to the grid.
    if (delta == 0)
        return paths;
    const double scale = std::pow(10.0, decimals);

    // The tolerance is converted to grid units and tightened for the longer last chord: 0.01 mm at
    // 6 decimals is 10,000 units, of which 4,444 are passed on, and 2.25 times that is 10,000
    // again.
    ClipperOffset offset(MiterLimit, arcTolerance * scale / LastChordError);
    offset.AddPaths(ToGrid(paths, scale), join == jkRound ? jtRound : jtSquare, etClosedPolygon);
    Paths solution;
    offset.Execute(solution, delta * scale);
    return FromGrid(solution, scale);
}
