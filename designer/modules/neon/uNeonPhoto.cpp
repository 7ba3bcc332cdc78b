#include "designer/modules/neon/uNeonPhoto.h"

#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonPolylines.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace {

constexpr int MaxWorkSide = 1000;
/// In work pixels.
constexpr double MinRouteLength = 3;
/// In work pixels. By both methods the mask covers the tube's width, and the burrs on its edges are as long.
constexpr int SpurLength = 5;

/// In tube widths: a closed line whose mean radius is no more is a small loop. The light of the tube's far side falls
/// into its hole, so that the lit pixels reach further inwards than outwards, and the thinning's line lies off the
/// middle of the tube.
constexpr double MaxSmallLoopWidths = 3;
/// The farthest point of a small loop from its middle, to the nearest: on a loop as round, every cross-section points
/// at that middle.
constexpr double MaxSmallLoopRoundness = 1.5;
/// In brightness levels: a tube stands out from the brighter of its sides by at least this, or its light tells nothing.
constexpr int MinBandContrast = 16;
/// Of the way from the brighter side's dip to the peak: a tube's light falls steeply at its sides and its glow only
/// slowly, so that near its peak the band keeps to the tube's cross-section, on the side of the hole as outside.
constexpr double BandLevel = 0.85;
/// φ(Φ⁻¹(BandLevel)): the slope of a step of unit height blurred by a Gaussian of unit width, where it reaches the
/// band level.
constexpr double BlurredStepSlope = 0.2331;
/// Of the band's width: the most that the blur's pull on its edges moves its middle.
constexpr double MaxBlurShare = 0.1;
/// In work pixels.
constexpr double ProfileStep = 0.5;

/// 0 to 255, between the pixels' centres.
double BrightnessAt(const TRaster<std::uint8_t>& brightness, TPointD at)
{
    const double x = std::clamp(at.X, 0.0, brightness.Width - 1.0), y = std::clamp(at.Y, 0.0, brightness.Height - 1.0);
    const int left = std::min(static_cast<int>(x), brightness.Width - 2),
              top = std::min(static_cast<int>(y), brightness.Height - 2);
    const double u = x - left, v = y - top;
    return (1 - v) * ((1 - u) * brightness(left, top) + u * brightness(left + 1, top)) +
           v * ((1 - u) * brightness(left, top + 1) + u * brightness(left + 1, top + 1));
}

/// The closed line's points a pixel apart along it.
TPathD EvenlySpaced(const TPolygonD& line)
{
    const TPathD corners = UnrolledPoints(line);
    const int count = std::max(8, static_cast<int>(std::ceil(PolygonLength(line))));
    const double step = PolygonLength(line) / count;
    TPathD points;
    double along = 0;
    for (std::size_t i = 0; i + 1 < corners.size() && std::ssize(points) < count; ++i) {
        const double edge = PointDistance(corners[i], corners[i + 1]);
        for (; along < edge && std::ssize(points) < count; along += step)
            points.push_back(corners[i] + (corners[i + 1] - corners[i]) * (along / edge));
        along -= edge;
    }
    return points;
}

struct TLitBand {
    double Middle = 0; ///< From the point along the normal, outwards.
    double Width = 0;
};

/// Across the tube at the point along the normal, from the loop's middle, that far inwards, outwards to twice as far
/// beyond the point: the band around the peak nearest the point where the light stands above the band level, measured
/// from the brighter of the two dips beside the peak, the hole's and the background's.
std::optional<TLitBand> LitBandAcross(const TRaster<std::uint8_t>& brightness, TPointD point, TPointD normal,
                                      double toMiddle)
{
    const TPointD along{-normal.Y, normal.X};
    const int inwards = static_cast<int>(toMiddle / ProfileStep),
              outwards = 2 * inwards + static_cast<int>(4 / ProfileStep);
    std::vector<double> profile;
    for (int k = -inwards; k <= outwards; ++k) {
        const TPointD at = point + normal * (k * ProfileStep);
        // Across three pixels along the tube, against the sensor's noise.
        profile.push_back((BrightnessAt(brightness, at - along) + BrightnessAt(brightness, at) +
                           BrightnessAt(brightness, at + along)) /
                          3);
    }
    // The peak nearest the point, within half the way to the middle on either side.
    int peak = inwards;
    for (int reach = 1; reach <= inwards / 2; ++reach) {
        for (const int k : {inwards - reach, inwards + reach}) {
            if (profile[k] > profile[peak])
                peak = k;
        }
    }
    const double hole = *std::min_element(profile.begin(), profile.begin() + peak + 1);
    const double outside = *std::min_element(profile.begin() + peak, profile.end());
    const double floor = std::max(hole, outside);
    if (profile[peak] - floor < MinBandContrast)
        return std::nullopt;
    const double level = floor + (profile[peak] - floor) * BandLevel;
    // The band's edges, between the samples on either side of the level.
    int from = peak, to = peak;
    while (profile[from - 1] >= level)
        --from;
    while (profile[to + 1] >= level)
        ++to;
    const double inner = from - (profile[from] - level) / (profile[from] - profile[from - 1]);
    const double outer = to + (profile[to] - level) / (profile[to] - profile[to + 1]);
    // A blur takes a curved edge's level line towards the edge's centre of curvature by about σ² / 2r, σ being the
    // blur's width, so that the band's middle lies inside the tube's on a loop whose hole is a few pixels across.
    // The edge on the side of the brighter dip, measured at the band level of its own rise, tells σ by its slope.
    double shift = 0;
    if (hole >= outside) {
        const int last = static_cast<int>(profile.size()) - 1, at = static_cast<int>(Round(inner));
        const double slope = (profile[std::min(at + 2, last)] - profile[std::max(at - 2, 0)]) / (4 * ProfileStep);
        const double blur = slope > 1 ? BlurredStepSlope * (profile[peak] - hole) / slope : 0;
        const double innerRadius = std::max(inner * ProfileStep, 1.0), outerRadius = outer * ProfileStep;
        shift =
            std::min(blur * blur / 4 * (1 / innerRadius + 1 / outerRadius), MaxBlurShare * (outerRadius - innerRadius));
    }
    return TLitBand{((inner + outer) / 2 - inwards) * ProfileStep + shift, (outer - inner) * ProfileStep};
}

/// A small round loop's line through the middle of its tube's cross-sections, measured across the tube in the photo;
/// none for a line that is no small round loop, or where the photo shows no tube.
std::optional<TPolygonD> CentredSmallLoop(const TPolygonD& line, const TRaster<std::uint8_t>& brightness)
{
    const TPathD points = EvenlySpaced(line);
    const int count = static_cast<int>(points.size());
    TPointD middle{};
    for (const TPointD point : points)
        middle = middle + point * (1.0 / count);
    double nearest = std::numeric_limits<double>::max(), farthest = 0, radius = 0;
    for (const TPointD point : points) {
        nearest = std::min(nearest, PointDistance(point, middle));
        farthest = std::max(farthest, PointDistance(point, middle));
        radius += PointDistance(point, middle) / count;
    }
    if (nearest < 2 || farthest > MaxSmallLoopRoundness * nearest)
        return std::nullopt;
    // Across the tube along the rays from the middle: on so round a loop they cross it nearly square, and the band's
    // middle lies on the tube's middle however the thinning's line runs. A few of them tell first whether the loop is
    // small, so that a large one costs no more.
    std::vector<TPointD> directions(count);
    std::vector<std::optional<TLitBand>> bands(count);
    const int firstStride = std::max(1, count / 16);
    for (const int stride : {firstStride, 1}) {
        const int across = (count + stride - 1) / stride;
        std::vector<double> widths;
        int narrow = 0;
        for (int i = 0; i < count; i += stride) {
            if (stride == firstStride || i % firstStride != 0) {
                directions[i] = UnitDirection(middle, points[i]);
                bands[i] = LitBandAcross(brightness, points[i], directions[i], PointDistance(middle, points[i]));
            }
            if (bands[i]) {
                widths.push_back(bands[i]->Width);
                narrow += radius > MaxSmallLoopWidths * bands[i]->Width;
            }
            // A large loop is told by its first few widths: even if every band left to measure were found and wide,
            // too few would be, or the narrow ones would still be the most.
            const int atMost = std::ssize(widths) + (count - 1 - i) / stride;
            if (stride == firstStride && (4 * atMost < 3 * across || narrow > atMost / 2))
                return std::nullopt;
        }
        // Most of the loop must show its tube, and the loop must be small for it.
        if (widths.empty() || 4 * std::ssize(widths) < 3 * across)
            return std::nullopt;
        std::ranges::nth_element(widths, widths.begin() + widths.size() / 2);
        if (radius > MaxSmallLoopWidths * widths[widths.size() / 2])
            return std::nullopt;
    }
    // The middles' distances from the loop's middle, averaged over a sixth of the loop, against the noise: each alone
    // would make the line zigzag and longer.
    const int reach = std::max(1, count / 12);
    TPolygonD centred{{}, true};
    for (int i = 0; i < count; ++i) {
        double sum = 0;
        int known = 0;
        for (int k = -reach; k <= reach; ++k) {
            const int at = (i + k + count) % count;
            if (bands[at]) {
                sum += PointDistance(middle, points[at]) + bands[at]->Middle;
                ++known;
            }
        }
        centred.Points.push_back(middle + directions[i] * (known ? sum / known : PointDistance(middle, points[i])));
    }
    return centred;
}

/// The values that the image's pixels give, with a frame of one cell.
template <class Test>
TMask FramedMask(const TRaster<std::uint8_t>& image, Test test)
{
    TMask mask(image.Width + 2, image.Height + 2);
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = &image(0, y);
        std::transform(row, row + image.Width, &mask(1, y + 1), test);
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
    OpenBridgedTips(lines, shape);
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
    // Last, as the steps before move the lines' ends and corners, which it keeps.
    for (TPolygonD& line : lines)
        line = SmoothedAlongTube(line, shape);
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
            const std::optional<TPolygonD> centred =
                line.Closed ? CentredSmallLoop(line, pixels.Brightness) : std::nullopt;
            TPolygonD path = centred ? *centred : RoundGentleCorners(SimplifyPolyline(line));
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
