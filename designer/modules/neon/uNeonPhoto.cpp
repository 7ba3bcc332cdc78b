#include "designer/modules/neon/uNeonPhoto.h"

#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonPolylines.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <ranges>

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
/// The farthest middle of a small loop's tube from the loop's middle, to the nearest: on a loop as round, every
/// cross-section points at that middle. A heart or a letter's bowl, traced along rays, would lose its corners.
constexpr double MaxSmallLoopRoundness = 1.2;
/// The same for the thinning's line, which runs in straight pieces between the corners of a hole much narrower than
/// the tube round it.
constexpr double MaxThinnedLoopRoundness = 2;
/// In brightness levels: a tube stands out from the brighter of its sides by at least this, or its light tells nothing.
constexpr int MinBandContrast = 10;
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
/// In brightness levels: how far the light of a tube that the camera burnt out ripples below its flat top, by the
/// sensor's noise and the compression's ringing.
constexpr double BurntRipple = 6;
/// In profile samples: the widest dip of that ripple.
constexpr int MaxRippleSamples = 2;
/// In work pixels: the farthest that the glow in a small loop's hole moves the band's outer edge. A halo beyond the
/// tube nearly as bright as its edge would take the edge out across it.
constexpr double MaxGlowEdgeShift = 0.5;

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
    double Width = 0;  ///< Where the light stands above halfway from the brighter dip to the peak.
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
    // The band's edges where the light stands at the level, between the samples on either side of it. Where asked, a
    // dip of the ripple, after which the light rises again to the tube's flat top, is no edge: where the camera burnt
    // the tube out and the glow lit the hole nearly as brightly, the band level lies within that ripple, and edges
    // taken at its dips made the middles jump by pixels from ray to ray.
    const auto lastSample = static_cast<int>(profile.size()) - 1;
    const auto stays = [&](int at, int step, double level, bool overRipple) {
        if (profile[at] >= level)
            return true;
        if (!overRipple || profile[at] < level - BurntRipple)
            return false;
        for (int k = 1; k <= MaxRippleSamples && at + k * step >= 0 && at + k * step <= lastSample; ++k) {
            if (profile[at + k * step] >= std::max(level, profile[peak] - BurntRipple))
                return true;
        }
        return false;
    };
    const auto edges = [&](double innerLevel, double outerLevel, bool overRipple) {
        int from = peak, to = peak;
        while (from > 1 && stays(from - 1, -1, innerLevel, overRipple))
            --from;
        while (to + 1 < lastSample && stays(to + 1, 1, outerLevel, overRipple))
            ++to;
        return std::pair{from - (profile[from] - innerLevel) / (profile[from] - profile[from - 1]),
                         to + (profile[to] - outerLevel) / (profile[to] - profile[to + 1])};
    };
    const double bandLevel = floor + (profile[peak] - floor) * BandLevel;
    auto [inner, outer] = edges(bandLevel, bandLevel, true);
    // A glow lights a small loop's hole from all round, more brightly than it lights the wall as far out from the tube,
    // and where the camera burnt the tube out, its flat top reaches further inwards than outwards. Measured from the
    // hole's light, the outer edge stood too near that top, and the loop came out inside its tube's middle. That edge
    // is measured from the least light outside within as far beyond it as the hole's dimmest lies within the inner
    // edge: a blur that lights a narrow hole lights the wall as far out about as much, and leaves the band as it was.
    if (hole > outside && profile[peak] >= 255 - BurntRipple) {
        const auto dimmest = std::min_element(profile.begin(), profile.begin() + peak + 1) - profile.begin();
        const int beyond = std::min(lastSample, static_cast<int>(std::ceil(outer + (inner - dimmest))));
        const double wall = *std::min_element(profile.begin() + peak, profile.begin() + beyond + 1);
        const double further =
            wall < hole ? edges(bandLevel, wall + (profile[peak] - wall) * BandLevel, true).second : outer;
        if ((further - outer) * ProfileStep <= MaxGlowEdgeShift)
            outer = further;
    }
    const double half = (floor + profile[peak]) / 2;
    const auto [halfInner, halfOuter] = edges(half, half, false);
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
    return TLitBand{((inner + outer) / 2 - inwards) * ProfileStep + shift, (halfOuter - halfInner) * ProfileStep};
}

/// The line through the middles of the tube's cross-sections along the rays from the line's middle, or none for a line
/// that is no small loop, or where the photo shows no tube. The roundness of the tube is judged only when asked.
std::optional<TPolygonD> CentredAlongRays(const TPolygonD& line, const TRaster<std::uint8_t>& brightness,
                                          bool judgeRoundness)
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
    if (nearest < 2 || farthest > MaxThinnedLoopRoundness * nearest)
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
    if (judgeRoundness) {
        // The tube's middles but a tenth of them at either end, which the noise may have moved.
        std::vector<double> radii;
        for (int i = 0; i < count; ++i) {
            if (bands[i])
                radii.push_back(PointDistance(middle, points[i]) + bands[i]->Middle);
        }
        std::ranges::sort(radii);
        const double nearestMiddle = radii[radii.size() / 10], farthestMiddle = radii[radii.size() * 9 / 10];
        if (nearestMiddle <= 0 || farthestMiddle > MaxSmallLoopRoundness * nearestMiddle)
            return std::nullopt;
    }
    return centred;
}

/// A small round loop's line through the middle of its tube's cross-sections, measured across the tube in the photo;
/// none for a line that is no small round loop, or where the photo shows no tube. The thinning's line round a hole
/// much narrower than its tube has its middle off the hole's, so that the rays from it cross the tube aslant: they are
/// drawn again from the middle of the first measure.
std::optional<TPolygonD> CentredSmallLoop(const TPolygonD& line, const TRaster<std::uint8_t>& brightness)
{
    const std::optional<TPolygonD> first = CentredAlongRays(line, brightness, false);
    return first ? CentredAlongRays(*first, brightness, true) : std::nullopt;
}

/// The least of each pixel's channels, 0 to 255. A tube that the camera burnt out is white, and stands out by it from
/// its own glow, which keeps the ink's hue however bright it is: a pink tube's glow and the hole it fills are as bright
/// as the tube but for their green.
TRaster<std::uint8_t> LeastChannels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TRaster<std::uint8_t> least(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* channels = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            least(x, y) = std::min({channels[3 * x], channels[3 * x + 1], channels[3 * x + 2]});
    }
    return least;
}

/// The least channels of the work image, made when first asked for.
using TLeastChannels = std::function<const TRaster<std::uint8_t>&()>;

/// Of a line's brightness, the least share that its least channel reaches where the line runs on a tube that the camera
/// burnt out white, even where the line strays into the glow beside it. A tube of a strong hue that the camera did not
/// burn out keeps a third of it or less.
constexpr double MinWhiteShare = 2.0 / 3;

/// The line runs on white light: its least channel along it, on the mean, stands near its brightness.
bool RunsOnWhite(const TPolygonD& line, const TRaster<std::uint8_t>& brightness,
                 const TRaster<std::uint8_t>& leastChannels)
{
    double bright = 0, least = 0;
    for (const TPointD point : line.Points) {
        bright += BrightnessAt(brightness, point);
        least += BrightnessAt(leastChannels, point);
    }
    return least >= MinWhiteShare * bright;
}

/// In brightness levels: how much brighter than a lit disc's middle the ring round it is where the disc is a small
/// loop whose hole the glow filled. The noise of the few pixels in the middle reaches about half as far.
constexpr double MinHoleDip = 8;
/// Of the cells within half a lit disc's radius of its middle, the least share that are lit: the pinhole of a small
/// loop whose hole the glow all but filled, which the thinning closes in on, leaves the rest.
constexpr double MinFilledShare = 0.75;
/// The sectors round a lit disc's middle in each of which its ring must stand out from a middle darker than the disc's
/// rim: so narrow that the dimmed rims beside a dip between two LEDs fill one.
constexpr int RingSectors = 16;
/// A part of the mask whose farthest cell from its middle lies no farther than this, in the radii of a disc of its
/// area, is a disc.
constexpr double MaxDiscSpread = 1.3;
/// Of a lit disc's radius, the least share at which a small loop's ring lies: the tube's light reaches from it to the
/// disc's edge, and a loop is no narrower than its tube.
constexpr double MinRingShare = 1.0 / 3;

/// The mean brightness of the part's cells by their distance from its middle, a pixel a step; a step without cells is
/// the mean of the one before.
std::vector<double> RadialProfile(const TMask& shape, const std::vector<int>& part, TPointD middle,
                                  const TRaster<std::uint8_t>& brightness, int steps)
{
    std::vector<double> sums(steps + 1), counts(steps + 1);
    for (const int cell : part) {
        const int x = cell % shape.Width, y = cell / shape.Width;
        const int step = static_cast<int>(Round(PointDistance(PointD(x, y), middle)));
        if (step <= steps) {
            sums[step] += brightness(x - 1, y - 1);
            ++counts[step];
        }
    }
    std::vector<double> profile(steps + 1);
    for (int step = 0; step <= steps; ++step)
        profile[step] = counts[step] ? sums[step] / counts[step] : step ? profile[step - 1] : 0;
    return profile;
}

/// The mean light of the part's cells within the distance of its middle.
double MeanLightWithin(const TMask& shape, const std::vector<int>& part, TPointD middle,
                       const TRaster<std::uint8_t>& light, double distance)
{
    double sum = 0;
    int count = 0;
    for (const int cell : part) {
        const int x = cell % shape.Width, y = cell / shape.Width;
        if (PointDistance(PointD(x, y), middle) <= distance) {
            sum += light(x - 1, y - 1);
            ++count;
        }
    }
    return count ? sum / count : 0;
}

/// The radius of the ring round the lit disc's dimmer middle, in the light given, or none where the light shows no
/// such ring, or where the ring is dimmer than the least light given.
std::optional<double> LitRingRadius(const TMask& shape, const std::vector<int>& part, TPointD middle,
                                    const TRaster<std::uint8_t>& light, int steps, double leastRing)
{
    const std::vector<double> profile = RadialProfile(shape, part, middle, light, steps);
    const auto ring = std::max_element(profile.begin() + 2, profile.end());
    const int ringStep = static_cast<int>(ring - profile.begin());
    // The middle is the mean of the cells within a pixel and a half: a single pixel's noise is too wide.
    const double middleLight = MeanLightWithin(shape, part, middle, light, 1.5);
    // The glow lights the hole at least as brightly as the disc's rim, where the light falls to the threshold; a
    // darker middle, as between the LEDs of a tube, was taken in by the tube's mask. But a hole that the mask took in
    // as such a dip, with the ring lit all round it, is a small loop's all the same: between two LEDs the light falls
    // along the tube's rims too.
    const auto litAllRound = [&] {
        std::array<double, RingSectors> sums{}, counts{};
        for (const int cell : part) {
            const int x = cell % shape.Width, y = cell / shape.Width;
            if (std::abs(PointDistance(PointD(x, y), middle) - ringStep) <= 1) {
                const double angle = std::atan2(y - middle.Y, x - middle.X) + std::numbers::pi;
                const int sector =
                    std::min(RingSectors - 1, static_cast<int>(angle / (2 * std::numbers::pi) * RingSectors));
                sums[sector] += light(x - 1, y - 1);
                ++counts[sector];
            }
        }
        for (int sector = 0; sector < RingSectors; ++sector) {
            if (!counts[sector] || sums[sector] / counts[sector] < middleLight + MinHoleDip)
                return false;
        }
        return true;
    };
    if (*ring < std::max(middleLight + MinHoleDip, leastRing) || (middleLight < profile.back() && !litAllRound()))
        return std::nullopt;
    // The ring's radius: where a parabola through the peak and its neighbours peaks, or the middle of the peak's
    // steps where the camera burnt the tube out.
    int firstStep = ringStep, lastStep = ringStep;
    const auto topWithin = [&](double levels) {
        firstStep = lastStep = ringStep;
        while (firstStep > 2 && profile[firstStep - 1] >= *ring - levels)
            --firstStep;
        while (lastStep + 1 < std::ssize(profile) && profile[lastStep + 1] >= *ring - levels)
            ++lastStep;
    };
    topWithin(1);
    // The noise and the compression ripple a burnt-out top by a few levels, and its brightest steps may all lie at its
    // end by the hole, nearer the middle than any loop's ring lies: there the top is the steps within that ripple.
    if (*ring >= 255 - BurntRipple && (firstStep + lastStep) / 2.0 < steps * MinRingShare)
        topWithin(BurntRipple);
    // A ring falls again towards the disc's edge.
    if (lastStep + 1 == std::ssize(profile))
        return std::nullopt;
    const double before = profile[firstStep - 1], after = profile[lastStep + 1];
    const double curve = before - 2 * *ring + after;
    return lastStep > firstStep ? (firstStep + lastStep) / 2.0
                                : ringStep + (curve < 0 ? (before - after) / (2 * curve) : 0);
}

/// The loops of the parts of the framed mask that are filled discs whose light rises from a dimmer middle to a ring
/// round it, as a small loop whose hole the glow lit above the threshold: a circle through that ring, for the photo
/// to centre, added to the loops given. The lines that the thinning left inside such a disc go. A lit disc with no
/// dimmer middle, in its brightness or in its least channel, is no loop, and its lines go too.
void AddLoopsOfLitDiscs(std::vector<TPolygonD>& lines, std::vector<TPolygonD>& loops, const TMask& shape,
                        const TRaster<std::uint8_t>& brightness, const TLeastChannels& leastChannels)
{
    std::vector<std::uint8_t> seen(shape.Cells.size());
    std::vector<int> part;
    // Most of the mask is background, passed over in a search of its own.
    const auto inMask = [](std::uint8_t cell) { return cell != 0; };
    for (auto found = std::ranges::find_if(shape.Cells, inMask); found != shape.Cells.end();
         found = std::find_if(found + 1, shape.Cells.end(), inMask)) {
        const auto start = static_cast<int>(found - shape.Cells.begin());
        if (seen[start])
            continue;
        part = {start};
        seen[start] = 1;
        // The frame is background, so that every neighbour of a cell of the mask lies in it.
        for (std::size_t next = 0; next < part.size(); ++next) {
            for (const int neighbour :
                 {part[next] - 1, part[next] + 1, part[next] - shape.Width, part[next] + shape.Width}) {
                if (shape.Cells[neighbour] && !std::exchange(seen[neighbour], 1))
                    part.push_back(neighbour);
            }
        }
        const double discRadius = std::sqrt(part.size() / std::numbers::pi);
        if (discRadius < 4)
            continue;
        TPointD middle{};
        for (const int cell : part)
            middle = middle + PointD(cell % shape.Width, cell / shape.Width) * (1.0 / part.size());
        // A tube's part is told from a disc by the first of its cells that lies too far.
        if (std::ranges::any_of(part, [&](int cell) {
                return PointDistance(PointD(cell % shape.Width, cell / shape.Width), middle) >
                       MaxDiscSpread * discRadius;
            }))
            continue;
        // A disc is filled but for a pinhole: a ring round a hole of its own has its loop.
        const double filledRadius = discRadius / 2;
        int cellsNearMiddle = 0, filledNearMiddle = 0;
        for (int y = static_cast<int>(middle.Y - filledRadius); y <= middle.Y + filledRadius + 1; ++y) {
            for (int x = static_cast<int>(middle.X - filledRadius); x <= middle.X + filledRadius + 1; ++x) {
                if (PointDistance(PointD(x, y), middle) <= filledRadius) {
                    ++cellsNearMiddle;
                    filledNearMiddle += shape(x, y);
                }
            }
        }
        if (filledNearMiddle < MinFilledShare * cellsNearMiddle)
            continue;
        // The lines lie in the image's pixels, a cell off the framed mask's.
        const TPointD inImage = middle - PointD(1, 1);
        const auto inside = [&](const TPolygonD& line) {
            return std::ranges::all_of(line.Points,
                                       [&](TPointD point) { return PointDistance(point, inImage) < discRadius; });
        };
        // A disc round a hole has its loop already, unless the hole is a pinhole that the thinning closed in on.
        if (std::ranges::any_of(lines, [&](const TPolygonD& line) {
                return line.Closed && inside(line) && PolygonLength(line) > discRadius;
            }))
            continue;
        const int steps = static_cast<int>(discRadius);
        std::optional<double> radius = LitRingRadius(shape, part, middle, brightness, steps, 0);
        // A ring that the camera burnt out white round a hole that keeps the glow's hue may be no brighter than that
        // hole but in its least channel; the ring stands there as bright as the disc's rim stands in the brightness.
        if (!radius) {
            const double rim = RadialProfile(shape, part, middle, brightness, steps).back();
            radius = LitRingRadius(shape, part, middle, leastChannels(), steps, rim);
        }
        // A disc that the camera burnt out flat, a small loop whose hole the glow burnt in whole or a lamp's spot,
        // shows no tube's line: the line that the thinning left across it follows only the noise of its flat light. A
        // short piece of a tube that the camera did not burn out keeps its line, which its light runs along.
        if (!radius) {
            if (MeanLightWithin(shape, part, middle, brightness, filledRadius) >= 255 - BurntRipple)
                std::erase_if(lines, inside);
            continue;
        }
        // A loop is no narrower than its tube's light, which reaches from the ring to the disc's edge.
        if (*radius < discRadius * MinRingShare)
            continue;
        std::erase_if(lines, inside);
        const int count = std::max(8, static_cast<int>(std::ceil(2 * std::numbers::pi * *radius)));
        TPolygonD loop{{}, true};
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * std::numbers::pi * i / count;
            loop.Points.push_back(inImage + PointD(std::cos(angle), std::sin(angle)) * *radius);
        }
        loops.push_back(std::move(loop));
    }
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

struct TClassLines {
    std::vector<TPolygonD> Lines; ///< The thinning's, along the raster's staircase.
    /// Circles through the rings of lit discs, already round: a chord cut at a staircase's tolerance would cut them
    /// short.
    std::vector<TPolygonD> DiscLoops;
};

/// The centre lines of one class, in work pixels. The tube-centre method also fills the class's pockets of lit pixels.
TClassLines ClassCenterLines(const TPixelClasses& pixels, const TLeastChannels& leastChannels, const TMask& lit,
                             int inkClass, bool tubeCentre)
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
    OpenTouchingTubes(lines, shape);
    ShareMergedStretches(lines, shape);
    MergeCrossings(lines, shape);
    // The merging leaves a crossing's short pieces at the junctions around it, and the lines of a tube that passed.
    CutStubs(lines, shape, SpurLength);
    RunOnWherePaired(lines, shape);
    lines = JoinPolylineEnds(lines, mask, {mask.Width, mask.Height}, false);
    ReachTubeEnds(lines, shape);
    JoinBrokenEnds(lines);
    PartAtGlowThreads(lines, shape);
    SharpenCutCorners(lines, shape);
    EndAgainstPassingTubes(lines, shape);
    EndInOwnLight(lines, pixels.Brightness);
    DropSpecksBesideTubes(lines, shape, SpurLength);
    // After the steps that move the lines' ends and corners, which it keeps.
    for (TPolygonD& line : lines)
        line = SmoothedAlongTube(line, shape);
    ReachTubeCorners(lines, shape, !tubeCentre);
    OpenPressedLoops(lines, shape);
    std::vector<TPolygonD> discLoops;
    AddLoopsOfLitDiscs(lines, discLoops, shape, pixels.Brightness, leastChannels);
    return {std::move(lines), std::move(discLoops)};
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
    // Made when first wanted: few photos have a loop that shows its tube only there.
    std::optional<TRaster<std::uint8_t>> least;
    const TLeastChannels leastChannels = [&]() -> const TRaster<std::uint8_t>& {
        if (!least)
            least = LeastChannels(work);
        return *least;
    };
    TNeonPhotoRoutes routes;
    for (int ink = 0; ink < std::max<int>(1, inks.size()); ++ink) {
        const auto add = [&](const TPolygonD& line, bool alreadyRound) {
            if ((line.Closed && line.Points.size() < 3) || PolygonLength(line) < MinRouteLength)
                return;
            std::optional<TPolygonD> centred = line.Closed ? CentredSmallLoop(line, pixels.Brightness) : std::nullopt;
            // A small loop burnt out white amid a glow of its own hue shows its tube only by its least channel.
            if (line.Closed && !centred && RunsOnWhite(line, pixels.Brightness, leastChannels()))
                centred = CentredSmallLoop(line, leastChannels());
            // A lit disc's loop that the photo cannot centre keeps the circle through its ring.
            TPolygonD path = centred ? *centred : alreadyRound ? line : RoundGentleCorners(SimplifyPolyline(line));
            for (TPointD& point : path.Points) {
                point = {area.left() + (point.X + 0.5) * area.width() / work.width(),
                         area.top() + (point.Y + 0.5) * area.height() / work.height()};
            }
            routes.push_back({std::move(path), {}, inks.empty() ? NeonGreen : inks[ink].Color});
        };
        TClassLines lines = ClassCenterLines(pixels, leastChannels, lit, ink + 1, tubeCentre);
        if (inks.size() > 1)
            JoinAcrossCrossingTubes(lines.Lines, pixels.Classes, ink + 1);
        for (const TPolygonD& line : lines.Lines)
            add(line, false);
        for (const TPolygonD& loop : lines.DiscLoops)
            add(loop, true);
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
