#include "designer/modules/neon/uNeonPhoto.h"

#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonPolylines.h"

#include <functional>
#include <map>

namespace {

constexpr int MaxWorkSide = 1000;
/// In work pixels.
constexpr double MinRouteLength = 3;
/// In work pixels. By both methods the mask covers the tube's width, and the burrs on its edges are as long.
constexpr int SpurLength = 5;

/// The values that the image's pixels give, with a frame of one cell.
template <class Test>
TMask FramedMask(const TRaster<std::uint8_t>& image, Test test)
{
    TMask mask(image.Width + 2, image.Height + 2);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x)
            mask(x + 1, y + 1) = test(image(x, y));
    }
    return mask;
}

/// The centre lines of one class, in work pixels. The tube-centre method also fills the class's pockets of lit pixels.
std::vector<TPolygonD> ClassCenterLines(const TPixelClasses& pixels, const TMask& lit, int inkClass, bool tubeCentre)
{
    TMask mask = FramedMask(pixels.Classes, [inkClass](std::uint8_t pixelClass) { return pixelClass == inkClass; });
    const TPointD origin{-1, -1};
    const int longerSide = std::max(pixels.Classes.Width, pixels.Classes.Height);
    if (tubeCentre)
        FillLitPockets(mask, lit);
    FillSmallHoles(mask, std::max(2, longerSide / 45));
    const TMask shape = mask;
    // The spurs are cut after tracing, where the corners that they leave can be mended.
    std::vector<TPolygonD> lines = TraceMaskCenterLines(mask, origin, 1, 0);
    CutStubs(lines, shape, SpurLength);
    MergeCrossings(lines, shape);
    // The merging leaves a crossing's short pieces at the junctions around it, and the lines of a tube that passed.
    CutStubs(lines, shape, SpurLength);
    RunOnWherePaired(lines, shape);
    lines = JoinPolylineEnds(lines, mask, {mask.Width, mask.Height}, false);
    ReachTubeEnds(lines, shape);
    JoinBrokenEnds(lines);
    SharpenCutCorners(lines, shape);
    EndAgainstPassingTubes(lines, shape);
    DropSpecksBesideTubes(lines, shape, SpurLength);
    return lines;
}

} // namespace

QSize ReducedSize(QSize size, int maxSide)
{
    const double divisor = std::max(1.0, std::max(size.width(), size.height()) / static_cast<double>(maxSide));
    const auto reduce = [divisor](int side) { return std::max(MinPhotoSide, static_cast<int>(Round(side / divisor))); };
    return {reduce(size.width()), reduce(size.height())};
}

TNeonPhotoRoutes TraceNeonPhoto(const QImage& bitmap, const QRect& area, const std::vector<TNeonPhotoInk>& inks,
                                int sensitivity, bool tubeCentre)
{
    if (area.width() < MinPhotoSide || area.height() < MinPhotoSide || !bitmap.rect().contains(area))
        throw EGeometryError("İzlenecek alan çok küçük veya görsel dışında.");
    if (inks.size() > MaxNeonInks)
        throw EGeometryError("En fazla sekiz neon rengi seçilebilir.");

    const QImage work = bitmap.copy(area).scaled(ReducedSize(area.size(), MaxWorkSide), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
    std::vector<TNeonPhotoInk> workInks = inks;
    for (TNeonPhotoInk& ink : workInks) {
        if (ink.ClickedAt && area.contains(*ink.ClickedAt)) {
            const QPoint inArea = *ink.ClickedAt - area.topLeft();
            ink.ClickedAt = QPoint((2 * inArea.x() + 1) * work.width() / (2 * area.width()),
                                   (2 * inArea.y() + 1) * work.height() / (2 * area.height()));
        } else {
            ink.ClickedAt.reset();
        }
    }
    const TPixelClasses pixels = ClassifyPixels(work, workInks, std::clamp(sensitivity, 0, 100), tubeCentre);

    const TMask lit = tubeCentre ? FramedMask(pixels.Lit, std::identity{}) : TMask{};
    TNeonPhotoRoutes routes;
    for (int ink = 0; ink < std::max<int>(1, inks.size()); ++ink) {
        for (TPolygonD& line : ClassCenterLines(pixels, lit, ink + 1, tubeCentre)) {
            if ((line.Closed && line.Points.size() < 3) || PolygonLength(line) < MinRouteLength)
                continue;
            TPolygonD path = RoundGentleCorners(SimplifyPolyline(line));
            for (TPointD& point : path.Points) {
                point = {area.left() + (point.X + 0.5) * area.width() / work.width(),
                         area.top() + (point.Y + 0.5) * area.height() / work.height()};
            }
            routes.push_back({std::move(path), {}, inks.empty() ? NeonGreen : inks[ink].Color});
        }
    }
    return routes;
}

TNeonPhotoRoutes JoinAtCrossings(const TNeonPhotoRoutes& routes, QSize bitmapSize)
{
    std::map<QRgb, std::vector<TPolygonD>> pathsByColor;
    for (const TNeonPhotoRoute& route : routes)
        pathsByColor[route.Color].push_back(route.Path);
    TNeonPhotoRoutes joined;
    for (const auto& [color, paths] : pathsByColor) {
        for (TPolygonD& path : JoinPolylineEnds(paths, {}, bitmapSize + QSize(2, 2), true))
            joined.push_back({std::move(path), {}, color});
    }
    return joined;
}
