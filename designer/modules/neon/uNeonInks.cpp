#include "designer/modules/neon/uNeonInks.h"

#include "designer/modules/neon/uRowBands.h"

#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <mutex>
#include <numbers>
#include <numeric>
#include <optional>

namespace {

constexpr int SampleRadius = 4;
constexpr int MinSamplePixelBrightness = 65;
constexpr int MinSampleMeanBrightness = 100;
/// How much brighter than its surroundings a tube is at least.
constexpr int MinContrast = 12;
/// The surroundings reach well beyond the widest tube, or an evenly lit tube would be its own surroundings.
constexpr int MinSurroundingsRadius = 16;
/// A wide tube on its own bright glow fills even those surroundings; it stands out from wider ones.
constexpr int WideSurroundings = 3;
/// An LED tube's light dips between its LEDs, to half at worst, and its LEDs lie up to twice this far apart.
constexpr int MaxDipReach = 12;
/// From a dip on a wide tube its LEDs lie within this many of the tube's widths along it: LEDs lie up to three widths
/// apart.
constexpr int FarLedsReach = 2;
/// Two LEDs of one tube lie this close on the colour wheel, by the means around them, whatever the noise and the
/// camera's blocks; two tubes of different colours lie farther apart.
constexpr double FarLedsColourReach = 0.25;
/// Along a slant, the LEDs on either side of a long dip lie farther apart than this share of the dip's width across;
/// close LEDs, in the dips at the tube's rim between them, lie closer.
constexpr double FarLedsApart = 0.8;
/// The dark beside a tube's edge, and the tip of a sharp corner from the glow inside it, lie this close.
constexpr int NearbyDark = 3;
/// A glow that the camera burnt out in its tube's colour reaches at least this many steps out from the tube's white
/// core; the tube's own rim in its colour does not.
constexpr int MinGlowReach = 8;
/// Across a thin tube the dark lies this close to its middle.
constexpr int ThinTubeReach = NearbyDark + 1;
/// In steps across: a thin tube's white core under a glow.
constexpr int MaxThinCore = 5;
/// In steps across, from one core's edge to the other's: the glow between two neighbouring thin tubes.
constexpr int MaxThinGap = MaxThinCore + 1;
/// The brightness of a pixel that the camera burnt out.
constexpr int BurntOut = 255;
/// Across its widest tube a pixel finds the dark beside it.
constexpr int MaxTubeWidth = 24;
/// In pixels: the glow between two close tubes found in the least channel runs on along them at least this far.
constexpr int MinLeastGlowRun = MaxTubeWidth;
/// The halo beside a tube brighter than the threshold is as bright as the threshold this far from its edge, and more.
constexpr int LitHaloReach = 6;
/// Under a strong glow the dark lies beyond a tube's lit rims and its halo, within this of a dip in its middle.
constexpr int MaxHaloReach = MaxTubeWidth + MaxTubeWidth / 3;
/// A tube's halo lies in parts of at most this share of the tube's pixels.
constexpr int HaloIslandShare = 8;
/// The halo's islands that a speck's light passes on its way to its tube are smaller than the tube by this share at
/// least, while a short stretch of a thin tube broken by noise is a sizeable part of the rest of it.
constexpr int PassedIslandShare = HaloIslandShare * HaloIslandShare;
/// An ink of less saturation is white or pale, and its hue means nothing.
constexpr double PaleSaturation = 0.23;
/// How far a pale ink's colours reach on the colour wheel.
constexpr double PaleInkReach = 0.52;
/// An ink whose cost at a pixel lies within this of the best ink's fits it about as well: their samples are alike
/// there, and which of them matches best is down to noise.
constexpr double AlikeCost = 0.15;
/// Alike inks first take the pixels that they fit within this of the best ink's cost, which is their own tube's.
constexpr double NearlyAsWell = 0.05;
/// A tube that one ink alone was clicked on takes the pixels that the ink matches within this of the best ink's cost.
constexpr double ClickedTubeCost = 0.35;
/// How far apart on the colour wheel two pale samples of one tube colour may lie.
constexpr double SameColourReach = 0.04;

/// Sums of the colour channels and of the brightness.
struct TColorIntegral {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Brightness = 0;

    static TColorIntegral Of(TNeonPixel pixel) { return {pixel.Red, pixel.Green, pixel.Blue, PixelBrightness(pixel)}; }

    TColorIntegral operator*(int factor) const
    {
        return {Red * factor, Green * factor, Blue * factor, Brightness * factor};
    }
    TColorIntegral operator+(const TColorIntegral& other) const
    {
        return {Red + other.Red, Green + other.Green, Blue + other.Blue, Brightness + other.Brightness};
    }
    TColorIntegral operator-(const TColorIntegral& other) const { return *this + other * -1; }
};

/// Gives the sums over any window in constant time.
class TSummedArea {
public:
    /// The brightness is given as each pixel's.
    TSummedArea(const TRaster<TNeonPixel>& pixels, const TRaster<std::uint8_t>& brightness)
        : FSums(pixels.Width + 1, pixels.Height + 1)
    {
        for (int y = 0; y < pixels.Height; ++y) {
            const TNeonPixel* pixel = &pixels(0, y);
            const std::uint8_t* bright = &brightness(0, y);
            const TColorIntegral* above = &FSums(1, y);
            TColorIntegral* sum = &FSums(1, y + 1);
            TColorIntegral row;
            for (int x = 0; x < pixels.Width; ++x) {
                row = row + TColorIntegral{pixel[x].Red, pixel[x].Green, pixel[x].Blue, bright[x]};
                sum[x] = above[x] + row;
            }
        }
    }

    TColorIntegral Over(const QRect& window) const
    {
        const int left = window.left(), top = window.top(), right = window.right() + 1, bottom = window.bottom() + 1;
        return FSums(right, bottom) - FSums(left, bottom) - FSums(right, top) + FSums(left, top);
    }

private:
    TRaster<TColorIntegral> FSums;
};

/// Whether the rectangle holds the cell; inline, as the walks over a halo ask it of every cell.
bool InRect(const QRect& rect, QPoint cell)
{
    return cell.x() >= rect.left() && cell.x() <= rect.right() && cell.y() >= rect.top() && cell.y() <= rect.bottom();
}

/// The window of that radius around the centre, cut to the image.
QRect WindowAround(QPoint centre, int radius, QSize image)
{
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= image.width() || centre.y() >= image.height())
        return QRect(centre, centre).adjusted(-radius, -radius, radius, radius) & QRect(QPoint(), image);
    // Clamped by hand: the tracer asks for a window around every pixel.
    const int left = std::max(centre.x() - radius, 0), top = std::max(centre.y() - radius, 0);
    return {QPoint(left, top), QPoint(std::min(centre.x() + radius, image.width() - 1),
                                      std::min(centre.y() + radius, image.height() - 1))};
}

TRaster<TNeonPixel> PixelsOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TRaster<TNeonPixel> pixels(rgb.width(), rgb.height());
    for (int y = 0; y < pixels.Height; ++y) {
        const uchar* channels = rgb.constScanLine(y);
        for (int x = 0; x < pixels.Width; ++x, channels += 3)
            pixels(x, y) = {channels[0], channels[1], channels[2]};
    }
    return pixels;
}

double HueDistance(const TNeonPhotoInk& ink, THueSaturation colour)
{
    const double turn = std::abs(colour.Hue - ink.Hue);
    return std::min(turn, 2 * std::numbers::pi - turn);
}

/// A colour's place on the colour wheel, whose centre is white and whose rim is fully saturated.
TPointD Chroma(double hue, double saturation)
{
    return PointD(saturation * std::cos(hue), saturation * std::sin(hue));
}

/// How far a colour lies from those of a pale ink's tube, on the colour wheel. A pale sample is taken on a tube's
/// burnt-out core, and the tube's glow has the same hue and up to twice the saturation, or runs on to the colour of its
/// rim where that was found. For a white ink this is the colour's saturation.
double PaleInkDistance(const TNeonPhotoInk& ink, THueSaturation colour)
{
    const TPointD core = Chroma(ink.Hue, ink.Saturation), at = Chroma(colour.Hue, colour.Saturation);
    const double distance = PointSegmentDistance(at, core, core * 2.0);
    return ink.Rim ? std::min(distance, PointSegmentDistance(at, core, Chroma(ink.Rim->Hue, ink.Rim->Saturation)))
                   : distance;
}

/// Below 1 the colour matches the ink.
double InkCost(const TNeonPhotoInk& ink, THueSaturation colour, int sensitivity)
{
    if (ink.Saturation < PaleSaturation)
        return PaleInkDistance(ink, colour) / PaleInkReach;
    return HueDistance(ink, colour) / (sensitivity / 180.0 + 0.5) + 3 * std::max(0.0, 0.14 - colour.Saturation);
}

/// Whether the rims of two tubes are of one colour: both pale and near each other on the colour wheel, or both
/// saturated and about as alike in hue as a pixel's colour and the ink it fits about as well as another.
bool AlikeRims(THueSaturation first, THueSaturation second, int sensitivity)
{
    if (first.Saturation < PaleSaturation || second.Saturation < PaleSaturation)
        return first.Saturation < PaleSaturation && second.Saturation < PaleSaturation &&
               PointDistance(Chroma(first.Hue, first.Saturation), Chroma(second.Hue, second.Saturation)) <
                   2 * SameColourReach;
    const double turn = std::abs(first.Hue - second.Hue);
    return std::min(turn, 2 * std::numbers::pi - turn) < AlikeCost * (sensitivity / 180.0 + 0.5);
}

/// Whether two pale inks are samples of tubes of one colour, however burnt out: their tubes' rims are alike where both
/// were found, else each one's colour lies on the other's way from white to twice its saturation, as a tube's colours
/// do from its burnt-out core to its glow.
bool SameTubeColour(const TNeonPhotoInk& first, const TNeonPhotoInk& second, int sensitivity)
{
    if (first.Saturation >= PaleSaturation || second.Saturation >= PaleSaturation)
        return false;
    if (first.Rim && second.Rim)
        return AlikeRims(*first.Rim, *second.Rim, sensitivity);
    const TPointD a = Chroma(first.Hue, first.Saturation), b = Chroma(second.Hue, second.Saturation);
    return std::max(PointSegmentDistance(a, {}, b * 2.0), PointSegmentDistance(b, {}, a * 2.0)) < SameColourReach;
}

/// A pixel much dimmer than the sample, with no brighter pixel beside it, is the glow of its tube, not a tube of that
/// ink, unless it is a dip between two LEDs of its tube: a sample on an LED's burnt-out core is much brighter than the
/// light between the LEDs, which a brightly lit tube keeps above the threshold. The LEDs' light is found only where
/// the pixel's own would leave it out.
template <class LedsLight>
bool MuchDimmer(int peak, const TNeonPhotoInk& ink, int sensitivity, LedsLight ledsLight)
{
    const int dimmest = ink.Peak - sensitivity * 72 / 100 - 20;
    return peak < dimmest && ledsLight() < dimmest;
}

/// The inks that fit a pixel.
struct TInkChoice {
    std::uint8_t Ink = 0;   ///< The best, counted from 1; 0 for none.
    std::uint8_t Alike = 0; ///< A bit for each ink that fits about as well as the best, the best among them.
    float Cost = 0;         ///< The best ink's.

    bool Fits(std::size_t ink) const { return (Alike >> ink & 1) != 0; }
    /// One ink fits clearly best, or none fits.
    bool Settled() const { return (Alike & (Alike - 1)) == 0; }
    TInkChoice Taking(std::size_t ink) const
    {
        return {static_cast<std::uint8_t>(ink + 1), static_cast<std::uint8_t>(1 << ink), Cost};
    }
};

/// The ink that matches best, if any; between equal costs the nearest hue decides. A pixel much dimmer than the chosen
/// sample stays background, unless the LEDs it dips between, whose brightness ledsLight gives, are not. Every ink whose
/// cost lies within AlikeCost of the best fits it about as well, and so does every matching ink of the best one's tube
/// colour; sameColour gives a bit for each ink of each ink's colour.
template <class LedsLight>
TInkChoice ChooseInk(const std::vector<TNeonPhotoInk>& inks, const std::array<std::uint8_t, MaxNeonInks>& sameColour,
                     int peak, THueSaturation colour, int sensitivity, LedsLight ledsLight)
{
    std::array<double, MaxNeonInks> costs{};
    std::size_t chosen = inks.size();
    double bestCost = 1, bestHueDistance = 0;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        costs[i] = InkCost(inks[i], colour, sensitivity);
        const double hueDistance = HueDistance(inks[i], colour);
        if (costs[i] < bestCost || (costs[i] == bestCost && chosen < inks.size() && hueDistance < bestHueDistance)) {
            bestCost = costs[i];
            bestHueDistance = hueDistance;
            chosen = i;
        }
    }
    if (chosen == inks.size() || MuchDimmer(peak, inks[chosen], sensitivity, ledsLight))
        return {};
    TInkChoice choice = TInkChoice{.Cost = static_cast<float>(bestCost)}.Taking(chosen);
    for (std::size_t i = 0; i < inks.size(); ++i) {
        if (costs[i] < bestCost + AlikeCost || ((sameColour[chosen] >> i & 1) != 0 && costs[i] < 1))
            choice.Alike |= static_cast<std::uint8_t>(1 << i);
    }
    return choice;
}

/// The eight pixels around a pixel that lie in the raster.
template <class T, class Visit>
void ForNeighbours(const TRaster<T>& raster, QPoint at, Visit visit)
{
    // Away from the raster's edge, all eight in the same order, without a test for each.
    if (at.x() > 0 && at.y() > 0 && at.x() + 1 < raster.Width && at.y() + 1 < raster.Height) {
        for (const QPoint step : {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0), QPoint(1, 0),
                                  QPoint(-1, 1), QPoint(0, 1), QPoint(1, 1)})
            visit(at + step);
        return;
    }
    // The steps that stay in the raster, found once rather than for each neighbour.
    const int left = std::max(-1, -at.x()), right = std::min(1, raster.Width - 1 - at.x());
    const int top = std::max(-1, -at.y()), bottom = std::min(1, raster.Height - 1 - at.y());
    for (int dy = top; dy <= bottom; ++dy) {
        for (int dx = left; dx <= right; ++dx) {
            if (dx != 0 || dy != 0)
                visit(at + QPoint(dx, dy));
        }
    }
}

/// The pixel and the eight around it that lie in the raster, the pixel first.
template <class T, class Visit>
void ForWindow(const TRaster<T>& raster, QPoint at, Visit visit)
{
    if (at == raster.Clamp(at))
        visit(at);
    ForNeighbours(raster, at, visit);
}

/// The 8-connected parts of the pixels that pass a test, each listed from its first pixel in row order outwards.
struct TConnectedParts {
    std::vector<std::vector<QPoint>> Pixels;
    TRaster<int> PartOf; ///< Each pixel's part, or -1.
};

/// The 8-connected part of the pixels that pass a test and that no part holds yet, from one of them, given the number.
template <class T, class Test>
std::vector<QPoint> FloodPart(const TRaster<T>& raster, TRaster<int>& partOf, QPoint from, int number, Test passes)
{
    std::vector<QPoint> part{from};
    partOf[from] = number;
    for (std::size_t next = 0; next < part.size(); ++next) {
        ForNeighbours(raster, part[next], [&](QPoint at) {
            if (partOf[at] < 0 && passes(at)) {
                partOf[at] = number;
                part.push_back(at);
            }
        });
    }
    return part;
}

/// Adds the 8-connected part of the pixels that pass a test from one of them, which no part holds yet.
template <class T, class Test>
void AddConnectedPart(const TRaster<T>& raster, TConnectedParts& parts, QPoint from, Test passes)
{
    parts.Pixels.push_back(FloodPart(raster, parts.PartOf, from, static_cast<int>(parts.Pixels.size()), passes));
}

template <class T, class Test>
TConnectedParts ConnectedParts(const TRaster<T>& raster, Test passes)
{
    TConnectedParts parts{{}, TRaster<int>(raster.Width, raster.Height, -1)};
    for (int y = 0; y < raster.Height; ++y) {
        for (int x = 0; x < raster.Width; ++x) {
            if (passes(QPoint(x, y)) && parts.PartOf(x, y) < 0)
                AddConnectedPart(raster, parts, {x, y}, passes);
        }
    }
    return parts;
}

/// In pixels: how far a part reaches along its longer side.
int PartExtent(const std::vector<QPoint>& part)
{
    QRect box(part.front(), part.front());
    for (const QPoint at : part)
        box |= QRect(at, at);
    return std::max(box.width(), box.height());
}

/// Whether two clicks were taken on tubes of one colour, whose windows do not overlap, or each would hold the other's
/// tube and their likeness would say nothing: saturated samples that each fit the other's colour about as well as its
/// own, or pale samples whose tubes' rims are alike, or, where a rim was not found, of nearly the same colour. A sample
/// nearer to white shows no colour: a white tube's and a burnt-out pink one's look alike, their rims do not.
bool OneColourClicks(const TNeonPhotoInk& first, const TNeonPhotoInk& second, int sensitivity)
{
    const QPoint apart = *first.ClickedAt - *second.ClickedAt;
    const bool alike = first.Saturation >= PaleSaturation && second.Saturation >= PaleSaturation
                           ? InkCost(first, {second.Hue, second.Saturation}, sensitivity) < AlikeCost &&
                                 InkCost(second, {first.Hue, first.Saturation}, sensitivity) < AlikeCost
                           : SameTubeColour(first, second, sensitivity) &&
                                 ((first.Rim && second.Rim) ||
                                  (std::min(first.Saturation, second.Saturation) >= SameColourReach / 2 &&
                                   PointDistance(Chroma(first.Hue, first.Saturation),
                                                 Chroma(second.Hue, second.Saturation)) < SameColourReach));
    return alike && std::max(std::abs(apart.x()), std::abs(apart.y())) > 2 * SampleRadius;
}

/// A tube that one ink alone was clicked on is that ink's wherever the ink matches it about as well as the best: a
/// pale sample taken on a burnt-out core matches the tube's saturated rim worse than the sample of another tube may,
/// but the rim is the clicked tube's. A tube is a connected part of the pixels that any ink matches and of the lit
/// pixels without a ridge, which hold together a tube's bends, crossings and burnt-out middle. Samples of one
/// tube colour cannot tell touching tubes apart, nor say which is the more saturated: clicks of one colour on one part
/// count as its first one's where their tubes touch, joined by pixels as bright as the samples' tubes rather than by
/// the glow between close tubes, and that ink takes every pixel of the part that an ink of its colour matches.
template <class Cost>
void TakeClickedTubes(TRaster<TInkChoice>& choices, const TRaster<std::uint8_t>& lit,
                      const TRaster<std::uint8_t>& brightness, const TRaster<TNeonPixel>& pixels,
                      const std::vector<TNeonPhotoInk>& inks, const std::array<std::uint8_t, MaxNeonInks>& sameColour,
                      int sensitivity, Cost cost)
{
    constexpr int None = -1, Several = -2;
    const auto onTube = [&](QPoint at) { return choices[at].Ink != 0 || lit[at] != 0; };
    // The tubes clicked on are followed first, then the rest.
    TConnectedParts tubes{{}, TRaster<int>(choices.Width, choices.Height, -1)};
    const std::vector<std::vector<QPoint>>& parts = tubes.Pixels;
    const TRaster<int>& partOf = tubes.PartOf;
    // Whether the pixels at least as bright as both samples' tubes join the two pixels.
    const auto joinedByTubes = [&](QPoint from, QPoint to, const TNeonPhotoInk& first, const TNeonPhotoInk& second) {
        const int tubeLevel = std::min(first.Peak, second.Peak) - sensitivity * 72 / 100 - 20;
        TRaster<std::uint8_t> reached(choices.Width, choices.Height);
        std::vector<QPoint> queue{from};
        reached[from] = 1;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            if (queue[next] == to)
                return true;
            ForNeighbours(choices, queue[next], [&](QPoint at) {
                if (!reached[at] && partOf[at] == partOf[from] && brightness[at] >= tubeLevel) {
                    reached[at] = 1;
                    queue.push_back(at);
                }
            });
        }
        return false;
    };
    std::vector<int> clickedInk;
    // By part: a bit for each ink clicked on it.
    std::vector<std::uint8_t> clickedInks;
    std::vector<QPoint> clickedPixel(inks.size());
    // The colour of the part's edge around a pixel of it: of the pixels of the part within the widest tube's width
    // that have a neighbour off it, where the glow of a burnt-out tube shows the tube's colour; where steep, only those
    // whose neighbour is dimmer by the contrast.
    const auto edgeAround = [&](QPoint from, bool steep) -> std::optional<THueSaturation> {
        const QRect window = WindowAround(from, MaxTubeWidth, {choices.Width, choices.Height});
        TColorIntegral edges;
        bool found = false;
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x) {
                if (partOf(x, y) != partOf[from])
                    continue;
                bool edge = false;
                ForNeighbours(choices, {x, y}, [&](QPoint at) {
                    edge = edge ||
                           (partOf[at] != partOf[from] && (!steep || brightness[at] + MinContrast <= brightness(x, y)));
                });
                if (edge) {
                    edges = edges + TColorIntegral::Of(pixels(x, y));
                    found = true;
                }
            }
        }
        if (!found)
            return {};
        return RgbToHueSaturation(edges.Red, edges.Green, edges.Blue);
    };
    // Pale clicks whose tube's rim was not found at one of them are of one colour where the part's edges around
    // both are alike, each click's own rim standing in for its edge where it was found: noise and a strong glow hide
    // the rim from most clicks on a tube burnt out white, and two clicks on one letter of one colour would split it.
    // Amid a wide tube's burnt-out core lie bright pixels that no ink took, whose edges are white and outweigh the
    // glow around a letter's point: the edges where the light falls by the contrast are alike there. Where a smooth
    // glow fades slowly, few edges fall so steeply, and all of them are compared.
    const auto oneColourEdges = [&](std::size_t first, std::size_t second) {
        const TNeonPhotoInk &one = inks[first], &other = inks[second];
        const QPoint apart = clickedPixel[first] - clickedPixel[second];
        if ((one.Rim && other.Rim) || !SameTubeColour(one, other, sensitivity) ||
            std::max(std::abs(apart.x()), std::abs(apart.y())) <= 2 * SampleRadius)
            return false;
        return std::ranges::any_of(std::array{false, true}, [&](bool steep) {
            const std::optional<THueSaturation> oneEdge = one.Rim ? one.Rim : edgeAround(clickedPixel[first], steep);
            const std::optional<THueSaturation> otherEdge =
                other.Rim ? other.Rim : edgeAround(clickedPixel[second], steep);
            return oneEdge && otherEdge && AlikeRims(*oneEdge, *otherEdge, sensitivity);
        });
    };
    for (std::size_t ink = 0; ink < inks.size(); ++ink) {
        if (!inks[ink].ClickedAt)
            continue;
        std::optional<QPoint> found;
        ForWindow(choices, *inks[ink].ClickedAt, [&](QPoint at) {
            if (!found && onTube(at))
                found = at;
        });
        if (!found)
            continue;
        if (partOf[*found] < 0) {
            AddConnectedPart(choices, tubes, *found, onTube);
            clickedInk.push_back(None);
            clickedInks.push_back(0);
        }
        clickedPixel[ink] = *found;
        clickedInks[partOf[*found]] |= static_cast<std::uint8_t>(1 << ink);
        int& clicked = clickedInk[partOf[*found]];
        if (clicked == None)
            clicked = int(ink);
        else if (clicked >= 0 && ((!OneColourClicks(inks[clicked], inks[ink], sensitivity) &&
                                   !oneColourEdges(static_cast<std::size_t>(clicked), ink)) ||
                                  !joinedByTubes(clickedPixel[clicked], *found, inks[clicked], inks[ink])))
            clicked = Several;
    }
    // A pale ink matches the burnt-out cores of a tube of any colour, whose hue is noise, while the tube's light
    // between them and on its rims shows its colour: on a tube clicked with another ink alone, and on one not
    // clicked that a coloured ink holds the most of, the pale ink's pixels are that ink's, or they would cut the tube
    // at every core. Where tubes clicked with several inks cross or touch, a pale ink of another colour clicked on
    // another tube holds none of their pixels either: each goes to the ink clicked there that fits it best, and the
    // inks clicked there then grow along their tubes into them as into pixels that alike inks fit.
    const auto pale = [&](QPoint at) { return inks[choices[at].Ink - 1].Saturation < PaleSaturation; };
    for (int y = 0; y < choices.Height; ++y) {
        for (int x = 0; x < choices.Width; ++x) {
            if (partOf(x, y) < 0 && choices(x, y).Ink != 0) {
                AddConnectedPart(choices, tubes, {x, y}, onTube);
                clickedInk.push_back(None);
                clickedInks.push_back(0);
            }
        }
    }
    for (std::size_t part = 0; part < parts.size(); ++part) {
        if (clickedInk[part] == None) {
            std::array<int, MaxNeonInks> counts{};
            for (const QPoint at : parts[part]) {
                if (choices[at].Ink != 0)
                    ++counts[choices[at].Ink - 1];
            }
            const auto most = static_cast<std::size_t>(std::ranges::max_element(counts) - counts.begin());
            if (inks[most].Saturation < PaleSaturation || 2 * counts[most] <= std::reduce(counts.begin(), counts.end()))
                continue;
            for (const QPoint at : parts[part]) {
                if (choices[at].Ink != 0 && pale(at))
                    choices[at] = choices[at].Taking(most);
            }
            continue;
        }
        if (clickedInk[part] == Several) {
            const std::uint8_t here = clickedInks[part];
            std::uint8_t elsewhere = 0;
            for (const std::uint8_t other : clickedInks)
                elsewhere |= other;
            std::uint8_t ofTheirColours = here;
            for (std::size_t ink = 0; ink < inks.size(); ++ink) {
                if ((here >> ink & 1) != 0)
                    ofTheirColours |= sameColour[ink];
            }
            elsewhere &= static_cast<std::uint8_t>(~ofTheirColours);
            for (const QPoint at : parts[part]) {
                if (choices[at].Ink == 0 || (elsewhere >> (choices[at].Ink - 1) & 1) == 0 || !pale(at))
                    continue;
                std::size_t best = inks.size();
                double bestCost = 0;
                for (std::size_t ink = 0; ink < inks.size(); ++ink) {
                    if ((here >> ink & 1) != 0 && (best == inks.size() || cost(at, ink) < bestCost)) {
                        best = ink;
                        bestCost = cost(at, ink);
                    }
                }
                choices[at] = {static_cast<std::uint8_t>(best + 1), here, static_cast<float>(bestCost)};
            }
            continue;
        }
        if (clickedInk[part] < 0)
            continue;
        const auto ink = static_cast<std::size_t>(clickedInk[part]);
        for (const QPoint at : parts[part]) {
            if (choices[at].Ink == 0)
                continue;
            // Its own pixels are settled too, or an alike ink clicked on the same tube would grow through them.
            if (choices[at].Ink == ink + 1 || (sameColour[ink] >> (choices[at].Ink - 1) & 1) != 0) {
                choices[at] = choices[at].Taking(ink);
                continue;
            }
            const double own = cost(at, ink);
            if ((own < 1 && own - choices[at].Cost < ClickedTubeCost) || pale(at))
                choices[at] = choices[at].Taking(ink);
        }
    }
}

/// Where alike inks fit a pixel, its colour cannot tell them apart, and choosing pixel by pixel would split its tube
/// between them. The inks of the pixels that one ink alone fits, and of the clicks, grow along their tubes into such
/// pixels, each taken by the first ink that reaches it; they grow through the pixels that they fit nearly as well as
/// the best first, and then through all that they fit. A part of a tube that none reaches goes to the ink that fits it
/// best on the whole. The cost gives an ink's cost at a pixel.
template <class Cost>
void SettleAlikeInks(TRaster<TInkChoice>& choices, const std::vector<TNeonPhotoInk>& inks, Cost cost)
{
    if (std::ranges::all_of(choices.Cells, &TInkChoice::Settled))
        return;
    // A click lies on its tube, or a pixel off it in a reduced work image or beside a narrow tube.
    for (std::size_t ink = 0; ink < inks.size(); ++ink) {
        if (!inks[ink].ClickedAt)
            continue;
        std::optional<QPoint> found;
        ForWindow(choices, *inks[ink].ClickedAt, [&](QPoint at) {
            if (!found && !choices[at].Settled() && choices[at].Fits(ink))
                found = at;
        });
        if (found)
            choices[*found] = choices[*found].Taking(ink);
    }
    // First through the pixels that the growing ink fits nearly as well as the best, then through all that it fits.
    for (const double mostWorse : {NearlyAsWell, std::numeric_limits<double>::infinity()}) {
        std::vector<QPoint> queue;
        for (int y = 0; y < choices.Height; ++y) {
            for (int x = 0; x < choices.Width; ++x) {
                if (choices(x, y).Ink != 0 && choices(x, y).Settled())
                    queue.emplace_back(x, y);
            }
        }
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const std::size_t ink = choices[queue[next]].Ink - 1;
            ForNeighbours(choices, queue[next], [&](QPoint at) {
                if (!choices[at].Settled() && choices[at].Fits(ink) && cost(at, ink) - choices[at].Cost <= mostWorse) {
                    choices[at] = choices[at].Taking(ink);
                    queue.push_back(at);
                }
            });
        }
    }
    // What is left are parts of tubes where only alike inks fit, and that were not clicked.
    const TConnectedParts unsettled = ConnectedParts(choices, [&](QPoint at) { return !choices[at].Settled(); });
    for (const std::vector<QPoint>& part : unsettled.Pixels) {
        std::array<double, MaxNeonInks> sums{};
        for (const QPoint at : part) {
            for (std::size_t ink = 0; ink < inks.size(); ++ink)
                sums[ink] += choices[at].Fits(ink) ? cost(at, ink) : 1 + AlikeCost;
        }
        const auto best =
            static_cast<std::size_t>(std::min_element(sums.begin(), sums.begin() + inks.size()) - sums.begin());
        for (const QPoint at : part)
            choices[at] = choices[at].Taking(choices[at].Fits(best) ? best : choices[at].Ink - 1);
    }
}

/// A pixel of the work image, which has at most a thousand pixels a side, in half the room of a QPoint.
struct TWorkPixel {
    TWorkPixel() = default;
    TWorkPixel(QPoint at) : X(static_cast<std::int16_t>(at.x())), Y(static_cast<std::int16_t>(at.y())) {}
    operator QPoint() const { return {X, Y}; }

    std::int16_t X = 0;
    std::int16_t Y = 0;
};

/// What a pixel of a tube is taken to be: as bright as this, and of the colour around that pixel. The tracer keeps
/// one for every pixel of the work image, in six bytes.
struct TLitPixel {
    TLitPixel() = default;
    TLitPixel(int brightness, QPoint colourAt, bool asItsLeds = false, bool withinRims = false, bool amidHalo = false,
              bool pastLastLed = false)
        : ColourAt(colourAt), Brightness(static_cast<std::uint8_t>(brightness)), AsItsLeds(asItsLeds),
          WithinRims(withinRims), AmidHalo(amidHalo), PastLastLed(pastLastLed)
    {
    }

    TWorkPixel ColourAt;
    std::uint8_t Brightness = 0; ///< 0 for the background.
    /// A dip between LEDs that is judged as bright as its LEDs, where its tube is plain: its LEDs are spots, or its
    /// lit rims enclose it.
    bool AsItsLeds : 1 = false;
    bool WithinRims : 1 = false; ///< Such a dip whose tube's lit rims enclose it.
    /// Such a dip whose light fades into its tube's halo only beyond the tube's width.
    bool AmidHalo : 1 = false;
    bool PastLastLed : 1 = false; ///< Such a dip at the tube's end, with an LED on one side only.
};
static_assert(sizeof(TLitPixel) == 6);

/// Between two LEDs of an LED tube the light dips, to half the threshold at worst, and where a tube is brightly lit the
/// dip may stay above the threshold. Walking from such a pixel along the tube, a pixel bright enough, and brighter than
/// the dip by the contrast, comes on either side before the dark, and walking across it, the dark comes on either side
/// before any such pixel, or, under a strong glow, the tube's lit rims with the dark beyond them. Across a thin tube
/// the dark lies close on both sides, and along it an LED's brightest pixel may lie beside the way. The glow beside a
/// tube, and between two tubes, has a tube on one side across it, or stays level along them. The dip is taken as bright
/// as the dimmer of the two LEDs, and of its colour: its own is the more saturated colour of the tube's rim. Past a
/// tube's last LED its lit round end stands where the next LED would, and the dip is taken as bright as the LED.
TLitPixel DipBetweenLeds(const TRaster<std::uint8_t>& brightness, const TRaster<TNeonPixel>& pixels, QPoint at,
                         int threshold)
{
    const int own = brightness[at];
    const int deepest = threshold / 2;
    const bool aboveThreshold = own >= threshold;
    threshold = std::max(threshold, own + MinContrast);
    // How many steps of the length of (1, 0), (1, 1) or (2, 1) cover the distance.
    const auto steps = [](QPoint step, int distance) {
        const int length = std::abs(step.x()) + std::abs(step.y());
        return length == 1 ? distance : length == 2 ? distance * 7 / 10 : distance * 4 / 9;
    };
    // Most pixels lie farther from the raster's edge than most walks from them reach; the walk on to far LEDs may
    // reach farther.
    const bool farFromEdge = at.x() >= MaxHaloReach && at.y() >= MaxHaloReach &&
                             at.x() + MaxHaloReach < brightness.Width && at.y() + MaxHaloReach < brightness.Height;
    // The first pixel on the way that is bright enough or dark, if any. Along the tube the dark lies below the deepest
    // dip, so that the walk from a dip's slope passes its bottom; across it, the tube's edge falls off steeply.
    // The way ends at the raster's edge. The dark lies below the threshold, so that one comparison of the distance
    // above the dark tells both, as the walks from every dip ask it at every step.
    const auto firstMet = [&](QPoint step, int distance, int dark) -> std::optional<QPoint> {
        const int most = steps(step, distance);
        const int last = farFromEdge && most * std::max(std::abs(step.x()), std::abs(step.y())) <= MaxHaloReach
                             ? most
                             : brightness.StepsInside(at, step, most);
        const std::uint8_t* const from = &brightness[at];
        const std::ptrdiff_t stride = brightness.Stride(step);
        const auto within = static_cast<unsigned>(threshold - dark);
        for (int k = 1; k <= last; ++k) {
            if (static_cast<unsigned>(from[k * stride] - dark) >= within)
                return at + step * k;
        }
        return {};
    };
    // The same walk along a thin tube, which on a curve or a slant leaves the straight way within a few steps: the
    // brightest of each pixel on the way and the two beside it across the way is the one met.
    const auto firstMetBeside = [&](QPoint step, int distance, int dark) -> std::optional<QPoint> {
        const QPoint aside(step.y() > 0 ? 1 : step.y() < 0 ? -1 : 0, step.x() > 0 ? -1 : step.x() < 0 ? 1 : 0);
        for (int k = 1; k <= steps(step, distance); ++k) {
            QPoint cell = at + step * k;
            if (cell != brightness.Clamp(cell))
                return {};
            for (const QPoint beside : {cell + aside, cell - aside}) {
                if (beside == brightness.Clamp(beside) && brightness[beside] > brightness[cell])
                    cell = beside;
            }
            if (brightness[cell] >= threshold || brightness[cell] < dark)
                return cell;
        }
        return {};
    };
    const auto bright = [&](std::optional<QPoint> met) { return met && brightness[*met] >= threshold; };
    const auto dark = [&](std::optional<QPoint> met) { return met && brightness[*met] < threshold; };
    const int edge = 3 * own / 4 + 1;
    // The LEDs' brightest pixels lie on from where their light reaches the threshold.
    const auto climbed = [&](QPoint from, QPoint step) {
        for (int k = 0; k < MaxDipReach && from + step == brightness.Clamp(from + step) &&
                        brightness[from + step] > brightness[from];
             ++k)
            from += step;
        return from;
    };
    const auto ledsBeside = [&](QPoint ahead, QPoint behind, QPoint along, bool asItsLeds,
                                bool withinRims) -> TLitPixel {
        const QPoint first = climbed(ahead, along), second = climbed(behind, -along);
        const QPoint dimmer = brightness[first] <= brightness[second] ? first : second;
        return {brightness[dimmer], dimmer, asItsLeds, withinRims};
    };
    const auto reach = [&](QPoint cell) { return std::hypot(cell.x() - at.x(), cell.y() - at.y()); };
    // The colour around a pixel, by the mean of it and the eight around it, which noise and the camera's blocks hardly
    // move.
    const auto colourAround = [&](QPoint centre) {
        int red = 0, green = 0, blue = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const TNeonPixel pixel = pixels[pixels.Clamp(centre + QPoint(dx, dy))];
                red += pixel.Red;
                green += pixel.Green;
                blue += pixel.Blue;
            }
        }
        const THueSaturation colour = RgbToHueSaturation(red, green, blue);
        return Chroma(colour.Hue, colour.Saturation);
    };
    const auto alikeLeds = [&](QPoint one, QPoint other) {
        return PointDistance(colourAround(one), colourAround(other)) < FarLedsColourReach;
    };
    // Whether the light falls to the tube's edge on both sides across from an LED about as soon as it does from the
    // dip at the edges given, or within so many times as far: an LED is a spot on its tube, while the tubes beside the
    // glow between them run on along it, or slant away from it.
    const auto spot = [&](QPoint led, QPoint across, QPoint oneEdge, QPoint otherEdge, int stretch = 1) {
        for (const auto& [step, dipEdge] : {std::pair{across, oneEdge}, std::pair{-across, otherEdge}}) {
            const int within = std::abs(dipEdge.x() - at.x()) + std::abs(dipEdge.y() - at.y());
            bool ends = false;
            for (int k = 1; k * (std::abs(step.x()) + std::abs(step.y())) <= stretch * within + NearbyDark && !ends;
                 ++k) {
                const QPoint cell = led + step * k;
                if (cell != brightness.Clamp(cell))
                    return false;
                ends = brightness[cell] < edge;
            }
            if (!ends)
                return false;
        }
        return true;
    };
    // The brightest pixel on the way from a pixel, within the reach of a dip.
    const auto peak = [&](QPoint from, QPoint step) {
        int brightest = brightness[from];
        for (int k = 1; k < MaxDipReach && from + step * k == brightness.Clamp(from + step * k); ++k)
            brightest = std::max<int>(brightest, brightness[from + step * k]);
        return brightest;
    };
    // The tube's lit rim or its own glow, met across from a dip where it runs on along the tube beside the dip and the
    // dark lies beyond it. A walk along the glow between two close tubes meets a tube's edge, which does not run on.
    const auto rimBeside = [&](QPoint across, QPoint along) -> std::optional<QPoint> {
        const std::optional<QPoint> rim = firstMet(across, MaxTubeWidth, edge);
        if (!bright(rim))
            return {};
        for (const QPoint beside : {*rim + along, *rim - along, *rim + along * 2, *rim - along * 2}) {
            if (beside != brightness.Clamp(beside) || brightness[beside] < threshold)
                return {};
        }
        for (int k = 1; k <= steps(across, MaxHaloReach); ++k) {
            const QPoint cell = at + across * k;
            if (cell != brightness.Clamp(cell))
                return {};
            if (brightness[cell] < edge)
                return rim;
        }
        return {};
    };
    for (const QPoint along : {QPoint(1, 0), QPoint(2, 1), QPoint(1, 1), QPoint(1, 2), QPoint(0, 1), QPoint(-1, 2),
                               QPoint(-1, 1), QPoint(-2, 1)}) {
        const QPoint across(along.y(), -along.x());
        std::optional<QPoint> ahead = firstMet(along, MaxDipReach, deepest);
        std::optional<QPoint> behind = bright(ahead) ? firstMet(-along, MaxDipReach, deepest) : std::nullopt;
        // On a wide tube the LEDs may lie up to three of its widths apart, and the light between them stays under the
        // threshold for longer than a dip's reach: from a pixel on a dip's slope the far LED lies beyond it. Where a
        // way along met neither an LED nor the dark, it reaches on for twice the tube's width across the pixel. That
        // far, a way through the glow beside a tube, or where a tube's end meets another, comes upon tubes that run
        // on: the LEDs met must be spots. A deep dip's LEDs are far brighter than it, and at the level of its edge
        // their light reaches wider across than the dip's, but within twice as far. The way across from a dip's
        // middle meets the dark about as soon on both sides, while from a pixel on the tube's rim, along which the
        // light of close LEDs runs on under glow, it crosses the whole tube on one side only. The glow of a wall
        // between two tubes, or a lit stripe of it, ends at tubes of two colours, while a tube's LEDs are of one.
        // Where a tube slants about two pixels along for one across, the ways of (1, 0) and (1, 1) leave it within a
        // long dip before they meet its far LEDs, and only the way of (2, 1) follows it. From the tube's rim between
        // close LEDs, where that way runs along the rim, it meets the LEDs on either side within a dip's reach or a
        // little beyond: the dips it walks on from are long ones.
        if ((!bright(ahead) || !bright(behind)) && !dark(ahead) && !dark(behind)) {
            const std::optional<QPoint> oneSide = firstMet(across, MaxTubeWidth, edge);
            const std::optional<QPoint> otherSide =
                dark(oneSide) ? firstMet(-across, MaxTubeWidth, edge) : std::nullopt;
            const bool midway = dark(otherSide) && 2 * std::min(reach(*oneSide), reach(*otherSide)) >=
                                                       std::max(reach(*oneSide), reach(*otherSide));
            const int farReach = midway ? static_cast<int>(FarLedsReach * (reach(*oneSide) + reach(*otherSide))) : 0;
            const bool slant = std::abs(along.x()) + std::abs(along.y()) == 3;
            if (farReach > MaxDipReach) {
                const std::optional<QPoint> farAhead = firstMet(along, farReach, deepest);
                const std::optional<QPoint> farBehind =
                    bright(farAhead) ? firstMet(-along, farReach, deepest) : std::nullopt;
                const bool apart =
                    !slant || (bright(farBehind) && reach(*farAhead) + reach(*farBehind) >
                                                        FarLedsApart * (reach(*oneSide) + reach(*otherSide)));
                if (apart && bright(farBehind) && spot(*farAhead, across, *oneSide, *otherSide, FarLedsReach) &&
                    spot(*farBehind, across, *oneSide, *otherSide, FarLedsReach) && alikeLeds(*farAhead, *farBehind)) {
                    ahead = farAhead;
                    behind = farBehind;
                }
            }
        }
        if (!bright(ahead) || !bright(behind)) {
            // On a thin tube whose LEDs barely reach the threshold, an LED's brightest pixel may lie a row off the way
            // along a slant or a curve. A step of (2, 1) crosses from one thin tube to another close by past their
            // ends.
            if (std::abs(along.x()) + std::abs(along.y()) == 3)
                continue;
            const std::optional<QPoint> oneEdge = firstMet(across, ThinTubeReach, edge);
            if (!dark(oneEdge))
                continue;
            const std::optional<QPoint> otherEdge = firstMet(-across, ThinTubeReach, edge);
            if (!dark(otherEdge))
                continue;
            ahead = firstMetBeside(along, MaxDipReach, deepest);
            if (!bright(ahead))
                continue;
            behind = firstMetBeside(-along, MaxDipReach, deepest);
            if (!bright(behind))
                continue;
            return ledsBeside(*ahead, *behind, along,
                              spot(*ahead, across, *oneEdge, *otherEdge) && spot(*behind, across, *oneEdge, *otherEdge),
                              false);
        }
        // Where a dip lies between two spots of light, it is part of an LED tube, however its own light compares with
        // its surroundings.
        const std::optional<QPoint> oneEdge = firstMet(across, MaxTubeWidth, edge),
                                    otherEdge = firstMet(-across, MaxTubeWidth, edge);
        // Across a dip the light falls from the tube's middle to its edges, on one side at least; across a small
        // loop's hole it rises on both sides to the tube round it, about as high as along: the LEDs rise higher than
        // the light across, by the contrast.
        const auto brightestTo = [&](QPoint step, QPoint edgeMet) {
            int brightest = own;
            for (QPoint cell = at + step; cell != edgeMet; cell += step)
                brightest = std::max<int>(brightest, brightness[cell]);
            return brightest;
        };
        const auto risesAlong = [&](QPoint oneEnd, QPoint otherEnd) {
            return std::min(peak(*ahead, along), peak(*behind, -along)) >=
                   std::min(brightestTo(across, oneEnd), brightestTo(-across, otherEnd)) + MinContrast;
        };
        if (dark(oneEdge) && dark(otherEdge) && risesAlong(*oneEdge, *otherEdge))
            return ledsBeside(*ahead, *behind, along,
                              spot(*ahead, across, *oneEdge, *otherEdge) && spot(*behind, across, *oneEdge, *otherEdge),
                              false);
        // Under a strong halo the light across a wide tube's dip fades into the dark only beyond the tube's width, but
        // no sooner than across its LEDs, which are spots on it; the tubes beside the glow between them run on.
        const std::optional<QPoint> oneFade = firstMet(across, MaxHaloReach, edge),
                                    otherFade = firstMet(-across, MaxHaloReach, edge);
        if (dark(oneFade) && dark(otherFade) && risesAlong(*oneFade, *otherFade) &&
            spot(*ahead, across, *oneFade, *otherFade) && spot(*behind, across, *oneFade, *otherFade)) {
            TLitPixel dip = ledsBeside(*ahead, *behind, along, true, false);
            dip.AmidHalo = true;
            return dip;
        }
        // Under a strong glow the tube's rims are lit beside its dips, and enclose each: the dip reaches farther
        // across the tube than along it to its LEDs, which are brighter than the rims. A small loop's hole is ringed
        // by one tube, as bright every way. Where the camera burnt out both the LEDs and the rims, their light says
        // nothing: the dip must reach twice as far across as along, here and halfway to either rim, as a band
        // across the tube does and no part of a round hole. Rims that the camera's blocks or noise leave a few
        // levels under the burnt-out LEDs say no more; there the dip must also lie about midway between them, as
        // the middle of a band across the tube does, while a pixel at the edge of a loop's hole, whose chord along
        // that edge is short, lies close to one side of the ring. The dip's pocket is filled from such a middle.
        const std::optional<QPoint> oneRim = rimBeside(across, along), otherRim = rimBeside(-across, along);
        if (!oneRim || !otherRim)
            continue;
        const double acrossReach = reach(*oneRim) + reach(*otherRim), alongReach = reach(*ahead) + reach(*behind);
        const int leds = std::min(peak(*ahead, along), peak(*behind, -along)),
                  rims = std::max(peak(*oneRim, across), peak(*otherRim, -across));
        // How far apart the bright pixels on either side of a pixel lie along the tube, if within a dip's reach.
        const auto alongFrom = [&](QPoint from) {
            double apart = 0;
            for (const QPoint step : {along, -along}) {
                int k = 1;
                while (k <= steps(step, MaxDipReach) && from + step * k == brightness.Clamp(from + step * k) &&
                       brightness[from + step * k] < threshold)
                    ++k;
                if (k > steps(step, MaxDipReach) || from + step * k != brightness.Clamp(from + step * k))
                    return std::numeric_limits<double>::infinity();
                apart += std::hypot(step.x() * k, step.y() * k);
            }
            return apart;
        };
        // Neither rim lies more than twice as far from the dip as the other.
        const auto midway = [&] {
            const double one = reach(*oneRim), other = reach(*otherRim);
            return 2 * std::min(one, other) >= std::max(one, other);
        };
        const auto band = [&] {
            return acrossReach > 2 * alongReach && 2 * alongFrom((at + *oneRim) / 2) < acrossReach &&
                   2 * alongFrom((at + *otherRim) / 2) < acrossReach;
        };
        if ((acrossReach > alongReach && leds >= rims + MinContrast) ||
            (leds == BurntOut && (rims == BurntOut || midway()) && band()))
            return ledsBeside(*ahead, *behind, along, true, true);
        // Past a tube's last LED the dip reaches on to the tube's round end, whose lit rim runs on across the tube,
        // with the dark beyond it, as the rims beside the dip run on along it; the LED is brighter than all of them.
        // Such a dip reaches across the tube between its rims at least as far as along it: the glow between thin
        // tubes side by side reaches farther to the tubes on either side than along them. A thin loop's hole below
        // the threshold is ringed by its tube as an end by its rims, and the ring's light is uneven by the contrast:
        // there the LED must stand out by twice the contrast.
        for (const int side : {1, -1}) {
            const QPoint led = side > 0 ? *ahead : *behind;
            const int ledLight = peak(led, along * side), endLight = peak(side > 0 ? *behind : *ahead, -along * side);
            if (acrossReach >= alongReach &&
                ledLight >= std::max(rims, endLight) + (aboveThreshold ? 1 : 2) * MinContrast &&
                rimBeside(-along * side, across)) {
                const QPoint brightest = climbed(led, along * side);
                return {brightness[brightest], brightest, true, true, false, true};
            }
        }
    }
    return {};
}

/// An LED is a little wider than the tube's light between the LEDs, whose dimmer edges fail the tests of a dip: the
/// tube's outline would be notched at every dip, and its centre line would zigzag from LED to LED and come out longer.
/// A pixel beside a dip between two spots of light, with lit pixels on either side of it along the tube within half a
/// dip's reach, and the tube's lit pixels reaching across from it three quarters of a dip's reach, is taken as bright
/// as that dip, three times over, as deep as the notches go.
void FillDipNotches(TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& brightness, int threshold)
{
    const auto isDip = [&](QPoint cell) { return lit[cell].AsItsLeds && brightness[cell] < threshold; };
    TRaster<std::uint8_t> tube(lit.Width, lit.Height);
    std::ranges::transform(lit.Cells, tube.Cells.begin(), [](TLitPixel pixel) { return pixel.Brightness > 0; });
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<std::pair<QPoint, TLitPixel>> notches;
        for (int y = 1; y + 1 < lit.Height; ++y) {
            for (int x = 1; x + 1 < lit.Width; ++x) {
                const QPoint at(x, y);
                if (lit[at].Brightness > 0 || brightness[at] < threshold / 4)
                    continue;
                for (const QPoint towardsDip : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1), QPoint(-1, 0),
                                                QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1)}) {
                    if (!isDip(at + towardsDip))
                        continue;
                    const QPoint along(towardsDip.y(), -towardsDip.x());
                    // Lit before the light falls below a quarter of the threshold, as it does beside the tube.
                    const auto litWithin = [&](QPoint step) {
                        const int last = lit.StepsInside(at, step, MaxDipReach / 2);
                        for (int k = 1; k <= last; ++k) {
                            if (brightness[at + step * k] >= threshold)
                                return true;
                            if (brightness[at + step * k] < threshold / 4)
                                return false;
                        }
                        return false;
                    };
                    // A notch lies at the edge of a wide tube, whose lit pixels reach on across it; a thin tube
                    // has no notches, and the glow between it and another close by would be taken for them. A
                    // diagonal step is 1.4 pixels long.
                    const int reach =
                        towardsDip.x() != 0 && towardsDip.y() != 0 ? MaxDipReach * 3 / 4 * 7 / 10 : MaxDipReach * 3 / 4;
                    int across = 1;
                    while (across < reach && tube[tube.Clamp(at + towardsDip * (across + 1))])
                        ++across;
                    if (across >= reach && litWithin(along) && litWithin(-along)) {
                        notches.emplace_back(at, lit[at + towardsDip]);
                        break;
                    }
                }
            }
        }
        for (const auto& [at, dip] : notches)
            lit[at] = dip;
    }
}

/// Whether two lit pixels are joined by lit pixels, other than the one left out, within a few pixels of it.
bool JoinedNearby(const TRaster<TLitPixel>& lit, QPoint from, QPoint to, QPoint leftOut)
{
    constexpr int Reach = 3;
    const auto near = [&](QPoint cell) {
        return cell == lit.Clamp(cell) && std::abs(cell.x() - leftOut.x()) <= Reach &&
               std::abs(cell.y() - leftOut.y()) <= Reach;
    };
    std::vector<QPoint> seen{from}, open{from};
    while (!open.empty()) {
        const QPoint cell = open.back();
        open.pop_back();
        if (cell == to)
            return true;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint next = cell + QPoint(dx, dy);
                if (next != leftOut && near(next) && lit[next].Brightness > 0 &&
                    std::find(seen.begin(), seen.end(), next) == seen.end()) {
                    seen.push_back(next);
                    open.push_back(next);
                }
            }
        }
    }
    return false;
}

/// Where an LED tube's dips fall just short of the threshold, an LED is hardly brighter than them, and the pixels
/// between a dip and an LED fail the tests of a dip, which ask the LEDs to be brighter by the contrast: a crack across
/// the tube cuts it there. A pixel within the contrast of the threshold, with the tube's lit pixels on either side of
/// it within two pixels, one of them a dip and the other an LED, is taken as bright as that dip, twice over, as wide as
/// such cracks are. Between a dip and its LED the light climbs, so such a pixel is no dimmer than the dip; the dimmer
/// pixels at a tube's ragged rim or in its halo are left as they are. Only a crack that cuts is closed: where the dip
/// and the LED are joined around the pixel already, it is a hole that noise made in a whole tube. A dip whose LEDs
/// stand above the threshold by less than the contrast lies amid the noise of a plain tube at the threshold.
void CloseCracksAtDips(TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& brightness, int threshold)
{
    const auto isDip = [&](QPoint cell) {
        return lit[cell].AsItsLeds && !lit[cell].WithinRims && !lit[cell].AmidHalo && brightness[cell] < threshold;
    };
    const auto isLed = [&](QPoint cell) { return brightness[cell] >= threshold; };
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::pair<QPoint, TLitPixel>> cracks;
        for (int y = 0; y < lit.Height; ++y) {
            for (int x = 0; x < lit.Width; ++x) {
                const QPoint at(x, y);
                if (lit[at].Brightness > 0 || brightness[at] + MinContrast < threshold)
                    continue;
                for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, -1)}) {
                    // The first lit pixel on the way within two, past pixels as bright as this one may be.
                    const auto litMet = [&](QPoint way) -> std::optional<QPoint> {
                        for (int k = 1; k <= 2; ++k) {
                            const QPoint cell = at + way * k;
                            if (cell != lit.Clamp(cell) ||
                                (lit[cell].Brightness == 0 && brightness[cell] + MinContrast < threshold))
                                return {};
                            if (lit[cell].Brightness > 0)
                                return cell;
                        }
                        return {};
                    };
                    const std::optional<QPoint> one = litMet(step), other = one ? litMet(-step) : std::nullopt;
                    if (!other)
                        continue;
                    const std::optional<QPoint> dip = isDip(*one) && isLed(*other)   ? one
                                                      : isDip(*other) && isLed(*one) ? other
                                                                                     : std::nullopt;
                    if (!dip || brightness[at] < brightness[*dip] || lit[*dip].Brightness < threshold + MinContrast ||
                        JoinedNearby(lit, *one, *other, at))
                        continue;
                    cracks.emplace_back(at, lit[*dip]);
                    break;
                }
            }
        }
        for (const auto& [at, dip] : cracks)
            lit[at] = dip;
    }
}

/// Past the last LED of a wide LED tube its end is lit like the dips between its LEDs, but no LED lies beyond it, and
/// it fails their tests: the tube would stop at its last LED, short by its end. A pixel at least half the threshold
/// bright, from which the tube's light runs on along the tube to an LED, beyond which a dip and then the next LED
/// follow, is taken as bright as that dip where it lies no farther from the LED than the dip is long and is not
/// dimmer than the dip by the contrast, and no other LED lies behind the face of the one it meets. The glow beside a
/// plain tube has no dip beyond it.
void FillEndsPastLeds(TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& brightness, int threshold)
{
    // Whether a way along the tube meets an LED amid its width across, as along the tube's middle, where the LED
    // reaches on across for two pixels at least on either side, and no more than twice as far on one as on the other.
    // A way across the tube, or through the halo beside it, meets the LEDs at their sides. An LED is a spot, about as
    // wide as its tube: a way across thin tubes side by side meets a tube that runs on across it.
    const auto amidLed = [&](QPoint led, QPoint along) {
        const auto reach = [&](QPoint across) {
            int k = 0;
            while (k < MaxTubeWidth && led + across * (k + 1) == brightness.Clamp(led + across * (k + 1)) &&
                   brightness[led + across * (k + 1)] >= threshold)
                ++k;
            return k;
        };
        const int one = reach(QPoint(along.y(), -along.x())), other = reach(QPoint(-along.y(), along.x()));
        return std::min(one, other) >= 2 && 2 * std::min(one, other) >= std::max(one, other) &&
               one + other < MaxTubeWidth + NearbyDark;
    };
    // Past a tube's last LED the tube ends. Where a tube bends, a straight way from beside the bend meets an LED, a
    // dip and the next LED as well, while the tube runs on beside the way to the LED beyond the bend, behind the face
    // of the LED met: what the way found is a line across the halo, which traced as a spur. Such another LED stands
    // out from the threshold by the contrast; the LED met reaches behind its own face where the way meets it aslant,
    // and is left out. A pixel with an LED behind it along the way lies between two LEDs, in a crack across the tube,
    // and is judged as before.
    const auto besideBend = [&](QPoint at, QPoint led, QPoint along) {
        const int last = brightness.StepsInside(at, -along, MaxDipReach);
        for (int k = 1; k <= last; ++k) {
            if (brightness[at - along * k] >= threshold)
                return false;
        }
        // The lit pixels within the widest tube's width of the pixel, and those of them that the LED met holds.
        constexpr int Reach = MaxTubeWidth, Side = 2 * Reach + 1;
        const auto litNear = [&](QPoint cell) {
            const QPoint off = cell - at;
            return off.x() * off.x() + off.y() * off.y() <= Reach * Reach && cell == brightness.Clamp(cell) &&
                   brightness[cell] >= threshold;
        };
        const auto index = [&](QPoint cell) {
            return static_cast<std::size_t>((cell.y() - at.y() + Reach) * Side + cell.x() - at.x() + Reach);
        };
        std::vector<std::uint8_t> ofLed(Side * Side);
        std::vector<QPoint> open;
        if (litNear(led)) {
            ofLed[index(led)] = 1;
            open.push_back(led);
        }
        while (!open.empty()) {
            const QPoint cell = open.back();
            open.pop_back();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next = cell + step;
                if (litNear(next) && ofLed[index(next)] == 0) {
                    ofLed[index(next)] = 1;
                    open.push_back(next);
                }
            }
        }
        // Behind the face by more than the dark beside a tube's edge, measured along the way.
        const int face = (along.x() * along.x() + along.y() * along.y()) * NearbyDark;
        for (int dy = -Reach; dy <= Reach; ++dy) {
            for (int dx = -Reach; dx <= Reach; ++dx) {
                const QPoint cell = at + QPoint(dx, dy);
                if (!litNear(cell) || ofLed[index(cell)] != 0 || brightness[cell] < threshold + MinContrast)
                    continue;
                const QPoint fromLed = cell - led;
                if (fromLed.x() * along.x() + fromLed.y() * along.y() < -face)
                    return true;
            }
        }
        return false;
    };
    std::vector<std::pair<QPoint, TLitPixel>> ends;
    for (int y = 0; y < lit.Height; ++y) {
        for (int x = 0; x < lit.Width; ++x) {
            const QPoint at(x, y);
            const int own = brightness[at];
            if (lit[at].Brightness > 0 || own < threshold / 2 || own >= threshold)
                continue;
            for (const QPoint along : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1), QPoint(-1, 0),
                                       QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1)}) {
                // Walks the cell on while the light stays in the dips' range, or at the LEDs', for a dip's reach at
                // most: the steps taken, or more than a dip's reach where the way leaves the raster.
                QPoint cell = at;
                const auto run = [&](bool ledsLight) {
                    int k = 0;
                    while (k <= MaxDipReach) {
                        const QPoint next = cell + along;
                        if (next != brightness.Clamp(next))
                            return MaxDipReach + 1;
                        const int met = brightness[next];
                        if ((met >= threshold) != ledsLight || met < threshold / 2)
                            break;
                        cell = next;
                        ++k;
                    }
                    return k;
                };
                const int toLed = run(false) + 1;
                if (toLed > MaxDipReach || brightness[cell + along] < threshold)
                    continue;
                cell += along;
                if (!amidLed(cell, along))
                    continue;
                const QPoint led = cell;
                // The LED is longer than a thin tube is wide, which a way across thin tubes side by side meets.
                const int ledLength = run(true);
                if (ledLength < ThinTubeReach || ledLength > MaxDipReach)
                    continue;
                const QPoint dip = cell + along;
                if (!lit[dip].AsItsLeds || lit[dip].PastLastLed || brightness[dip] >= threshold)
                    continue;
                const int dipLength = run(false);
                if (dipLength > MaxDipReach || brightness[cell + along] < threshold || !amidLed(cell + along, along))
                    continue;
                int dimmest = brightness[dip];
                for (QPoint on = dip; on != cell + along; on += along)
                    dimmest = std::min<int>(dimmest, brightness[on]);
                if (toLed <= dipLength && own + MinContrast >= dimmest && !besideBend(at, led, along)) {
                    ends.emplace_back(at, lit[dip]);
                    break;
                }
            }
        }
    }
    for (const auto& [at, dip] : ends)
        lit[at] = dip;
}

/// A wide LED tube whose LEDs the camera burnt out may crack between them only 10-40 levels under them, and its noise
/// lifts single pixels of the crack as high as the LEDs, so that no way across the crack from its pixel meets the
/// dark before a pixel that passes for an LED. BetweenTubes finds such a crack as glow between tubes by the means of
/// each pixel and the eight around it, which noise hardly moves; in those means it is a dip between LEDs where the
/// LEDs on either side of it are spots on their tube, with the dark within the tube's width across it, or its lit
/// rims enclose it. The glow between two tubes that runs on along them is not asked. Under a strong halo the means
/// also find spots in the bends and junctions of plain letters, so a dip whose light fades only beyond the tube's
/// width is not taken from them.
TLitPixel DipAmidNoise(const TRaster<std::uint8_t>& smooth, const TRaster<TNeonPixel>& pixels, QPoint at, int threshold)
{
    const TLitPixel dip = DipBetweenLeds(smooth, pixels, at, threshold);
    return dip.AsItsLeds && !dip.AmidHalo ? dip : TLitPixel{};
}

/// The brightness of the work image as BetweenTubes compares it.
struct TGlowLevels {
    /// Each pixel's mean with the eight around it, which noise hardly moves.
    TRaster<std::uint8_t> Smooth;
    /// Where the tubes run on beside the glow between them, its brightness reaches the threshold.
    const TRaster<std::uint8_t>& Brightness;
    int Threshold = 0;
};

/// The glow between tubes found at a pixel, from none up.
enum TGlowKind : std::uint8_t { NoGlow, Between, RunningOn, PastEnds };

/// How the glow between close thin tubes was found in the least channel: there alone, or where the brightness dips
/// too, in a short piece that does not run on along the tubes.
enum TLeastGlow : std::uint8_t { NotInLeast, InLeastOnly, DipsInBrightness };

/// The ways across a tube in which BetweenTubes looks for brighter pixels on both sides.
constexpr std::array<QPoint, 4> AcrossTubes{QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1)};

/// How a pixel lies in the glow between two tubes.
struct TGlowBetweenTubes {
    QPoint TowardsEnds;  ///< The step towards the tubes' ends where they end beside the pixel, else a null step.
    bool RunsOn = false; ///< The glow runs on along the tubes farther than across the widest tube.
    int Across = 0;      ///< The way across the tubes, in AcrossTubes.
    bool InLeastChannel = false;   ///< Found in the least channel, where the brightness stays level.
    bool DipsInBrightness = false; ///< Found in the least channel where the brightness dips too, but not on along.
};

/// Whether a step runs along the tubes rather than across them: it lies nearer the way along than the way across, or,
/// where that is allowed, halfway between.
bool RunsAlong(QPoint step, QPoint across, bool orHalfway)
{
    const int towardsAcross = std::abs(step.x() * across.x() + step.y() * across.y());
    const int towardsAlong = std::abs(step.x() * across.y() - step.y() * across.x());
    return towardsAcross < towardsAlong || (orHalfway && towardsAcross == towardsAlong);
}

/// The glow between two tubes that run close by: brighter pixels come before dimmer ones on either side of the pixel
/// along one line, and the glow stays level close by along the tubes, on both sides or, where the tubes end beside
/// each other, on one, while on the other it fades into the dark and stays dark. On the inside of a tube's sharp bend
/// the dark lies close by along it and the bend on its other side, in the tip of a sharp corner the tip, along a dip
/// between two LEDs the dark on both sides, and across a loop's hole the loop comes again. With `alongValley`, where
/// the glow found there does not run on, it is also followed on along by its dimmest pixel beside each step.
std::optional<TGlowBetweenTubes> BetweenTubes(const TGlowLevels& levels, QPoint at, bool alongValley = false)
{
    const TRaster<std::uint8_t>& level = levels.Smooth;
    const auto steps = [](QPoint step, int distance) {
        return std::abs(step.x()) + std::abs(step.y()) == 1 ? distance : distance * 7 / 10;
    };
    // 1 when a mean brighter by the contrast comes first on the way, -1 when a dimmer one does, else 0.
    // The ways end at the raster's edge.
    const auto firstMet = [&](QPoint step, int distance) {
        const int last = level.StepsInside(at, step, steps(step, distance));
        const std::uint8_t* const from = &level[at];
        const std::ptrdiff_t stride = level.Stride(step);
        for (int k = 1; k <= last; ++k) {
            if (std::abs(from[k * stride] - *from) >= MinContrast)
                return from[k * stride] > *from ? 1 : -1;
        }
        return 0;
    };
    // How many steps apart the brighter means on either side are, across from a pixel, when on both sides a brighter
    // one comes before a dimmer one; with lit, the brighter ones must reach the threshold.
    const auto gapWidth = [&](QPoint from, QPoint across, bool lit) -> std::optional<int> {
        int width = 0;
        const std::uint8_t* const middle = &level[from];
        for (const QPoint step : {across, -across}) {
            const int last = level.StepsInside(from, step, steps(step, MaxDipReach));
            const std::ptrdiff_t stride = level.Stride(step);
            int k = 1;
            while (k <= last && std::abs(middle[k * stride] - *middle) < MinContrast)
                ++k;
            if (k <= last && middle[k * stride] < *middle)
                return {};
            if (k > last || (lit && levels.Brightness[from + step * k] < levels.Threshold))
                return {};
            width += k;
        }
        return width;
    };
    // Past the ends of two tubes side by side the glow between them fades into the dark and stays dark, and short of
    // them the tubes lie as far apart. Across a loop's hole the loop comes again, and the arms of a corner or a
    // crossing come closer towards its middle.
    const auto staysDark = [&](QPoint step) {
        for (int k = 1; k <= steps(step, MaxDipReach); ++k) {
            if (level[level.Clamp(at + step * k)] >= level[at])
                return false;
        }
        return true;
    };
    // Short of the tubes' ends the glow between them runs on along them, farther than across the widest tube, where
    // the dip between two LEDs ends at the tube's other rim, and lit tubes lie beside it; a wall's bricks are no
    // tubes. It is followed by its dimmest pixels.
    const auto runsOn = [&](QPoint towardsEnds, QPoint across) {
        QPoint on = at;
        for (int k = 1; k <= steps(towardsEnds, MaxTubeWidth); ++k) {
            const QPoint next = level.Clamp(on - towardsEnds);
            on = next;
            for (const QPoint beside : {next + across, next - across}) {
                if (beside == level.Clamp(beside) && level[beside] < level[on])
                    on = beside;
            }
        }
        return gapWidth(on, across, true).has_value();
    };
    // A gap of a pixel or two that slants across the rows of pixels moves over by a pixel every few steps along, and
    // its means fill in where it lies across two rows and deepen where it lies on one: there the glow stays level
    // along its dimmest pixel beside each step, within half the depth of the gap below the cores on either side.
    const auto levelAlongValley = [&](QPoint step, QPoint across) {
        int depth = BurntOut;
        for (const QPoint side : {across, -across}) {
            int peak = 0;
            for (int k = 1; k <= MaxThinGap; ++k) {
                if (const QPoint to = at + side * k; to == level.Clamp(to))
                    peak = std::max<int>(peak, level[to]);
            }
            depth = std::min(depth, peak - level[at]);
        }
        const int within = std::max(MinContrast, depth / 2);
        QPoint on = at;
        for (int k = 1; k <= steps(step, NearbyDark); ++k) {
            const QPoint next = on + step;
            if (next != level.Clamp(next))
                return true;
            on = next;
            for (const QPoint beside : {next + across, next - across}) {
                if (beside == level.Clamp(beside) && level[beside] < level[on])
                    on = beside;
            }
            if (std::abs(level[on] - level[at]) >= within)
                return false;
        }
        return true;
    };
    std::optional<TGlowBetweenTubes> levelOn;
    for (int way = 0; way < std::ssize(AcrossTubes); ++way) {
        const QPoint across = AcrossTubes[way], along(across.y(), -across.x());
        const std::optional<int> width = gapWidth(at, across, false);
        if (!width)
            continue;
        const int ahead = firstMet(along, NearbyDark), behind = firstMet(-along, NearbyDark);
        if (ahead == 0 && behind == 0) {
            levelOn = TGlowBetweenTubes{{}, runsOn(along, across) || runsOn(-along, across), way};
            break;
        }
        for (const QPoint towardsEnds : {along, -along}) {
            if ((towardsEnds == along ? behind : ahead) != 0 || (towardsEnds == along ? ahead : behind) != -1 ||
                !staysDark(towardsEnds))
                continue;
            const std::optional<int> shortOfEnds =
                gapWidth(level.Clamp(at - towardsEnds * steps(towardsEnds, NearbyDark)), across, false);
            if (shortOfEnds && *shortOfEnds >= *width - 1 && runsOn(towardsEnds, across))
                return TGlowBetweenTubes{towardsEnds, true, way};
        }
    }
    if (!alongValley || (levelOn && levelOn->RunsOn))
        return levelOn;
    for (int way = 0; way < std::ssize(AcrossTubes); ++way) {
        const QPoint across = AcrossTubes[way], along(across.y(), -across.x());
        if (gapWidth(at, across, false) && levelAlongValley(along, across) && levelAlongValley(-along, across) &&
            (runsOn(along, across) || runsOn(-along, across)))
            return TGlowBetweenTubes{{}, true, way};
    }
    return levelOn;
}

/// The glow between two tubes, found in the brightness or, without unlike samples, where close thin tubes burn out
/// white, in the least channel: their cores and the glow between them then reach the top of the brightness scale
/// alike, but the glow keeps the tubes' colour, and its least channel falls between their white cores. Samples of
/// unlike colours tell the tubes apart themselves. A wide tube's own coloured rims, and the rim of a tube beside a
/// darker gap, show such a fall too: the least channel is trusted only where the glow runs on along the tubes, no light
/// within the core on either side, as far as its least channel shows it and no farther than a thin tube's core, is
/// dimmer by the contrast (beyond a thin tube's core its own glow falls off), the cores on both sides are burnt out or
/// no wider than a thin tube's, one is no wider than a narrow tube's, and on the nearer side the light falls below the
/// threshold beyond the tube's edge but within that tube and its glow. A thin core has no coloured rims of its own
/// beside it, burnt out or not; and thin tubes that a strong glow lifts near the top of the camera's curve, short of
/// burning out, dip between them in the brightness by less than the contrast, squeezed by that curve, but by about
/// twice as much in their least channel, which lies lower on it. Narrow tubes a width and a half apart burn out white
/// as thin ones do, and the least channel shows their gap as it does a thin pair's. Wider tubes that burn out white
/// together, in every channel, are asked neither their core's width nor their light's reach: a coloured rim lies
/// between a white core and its own coloured glow, never between two white cores. A tube of a deep colour between two
/// paler ones burns out white with them, but its least channel stays low: the fall then spans its core and the glow on
/// both sides of it, and the least channel climbs by the contrast only in the paler cores beyond. The glow between two
/// neighbouring thin tubes spans no more than a thin core and a step, or their glows would fade between them and the
/// brightness would show the gap. Between thin tubes that the camera does not burn out, a gap of a pixel and a half
/// shows in the brightness only as short dips, where it happens to lie on one row of pixels, which do not run on along
/// the tubes; its least channel shows it all along. There the brightness already dips at the pixel itself, and the
/// light within a core beside it may be dimmer: the least channel is then trusted by its other tests, and the glow runs
/// on.
std::optional<TGlowBetweenTubes> GlowBetweenTubes(const TGlowLevels& levels, const TGlowLevels* leastLevels, QPoint at)
{
    // In steps across: the widest core on the narrower side, as of a tube of 8 px, which burns out white between its
    // rims as a thin one does; wider tubes keep their own coloured rims, which the least channel would take for gaps.
    constexpr int MaxNarrowCore = 8;
    // In steps across: the reach of the light above the threshold from the glow beside such a tube, past its far edge
    // and within its own glow, which stays as wide beyond its core.
    constexpr int MinThinLight = 4, MaxThinLight = MaxNarrowCore + 6;
    // In steps across: the widest fall of the least channel where the brightness dips too, as across a gap of a pixel
    // and a half between thin tubes; the glow between tubes farther apart shows in the brightness as it runs on.
    constexpr int MaxDipGap = 4;
    const std::optional<TGlowBetweenTubes> inBrightness = BetweenTubes(levels, at);
    if ((inBrightness && inBrightness->RunsOn) || !leastLevels)
        return inBrightness;
    std::optional<TGlowBetweenTubes> glow = BetweenTubes(*leastLevels, at, true);
    if (!glow || !glow->RunsOn)
        return inBrightness;
    glow->InLeastChannel = true;
    glow->DipsInBrightness = inBrightness.has_value();
    const TRaster<std::uint8_t>& least = leastLevels->Smooth;
    const TRaster<std::uint8_t>& brightness = levels.Brightness;
    const QPoint across = AcrossTubes[glow->Across];
    int thinCore = std::numeric_limits<int>::max(), nearerDark = std::numeric_limits<int>::max(), gapAcross = 0;
    int palerCore = BurntOut;
    for (const QPoint step : {across, -across}) {
        const int last = least.StepsInside(at, step, 2 * MaxTubeWidth);
        int k = 1;
        while (k <= last && least[at + step * k] < least[at] + MinContrast)
            ++k;
        const int core = k;
        gapAcross += core;
        // The core ends where its least channel falls by the contrast from its peak, into the glow or the next gap.
        int brightest = 0, peak = 0;
        for (; k <= last && least[at + step * k] >= std::max(least[at] + MinContrast, peak - MinContrast); ++k) {
            peak = std::max<int>(peak, least[at + step * k]);
            brightest = std::max<int>(brightest, brightness[at + step * k]);
        }
        palerCore = std::min(palerCore, peak);
        if (brightest < BurntOut - MinContrast && k - core > MaxThinCore)
            return inBrightness;
        for (int within = 1; within < std::min(k, MaxThinCore + 1); ++within) {
            if (!glow->DipsInBrightness && levels.Smooth[at + step * within] + MinContrast <= levels.Smooth[at])
                return inBrightness;
        }
        thinCore = std::min(thinCore, k - core);
        int dark = 1;
        while (dark <= last && brightness[at + step * dark] >= levels.Threshold)
            ++dark;
        nearerDark = std::min(nearerDark, dark);
    }
    // Cores white in every channel on both sides: no coloured rim lies beside the fall, whatever their width.
    const bool whiteCores = palerCore >= BurntOut - MinContrast;
    if ((thinCore > MaxNarrowCore && !whiteCores) || nearerDark < MinThinLight ||
        (nearerDark > MaxThinLight && !whiteCores) || gapAcross > MaxThinGap)
        return inBrightness;
    if (glow->DipsInBrightness && gapAcross > MaxDipGap)
        return inBrightness;
    return glow;
}

/// Whether a pixel lies in a run of glow at most two pixels wide across the tubes: on either side across, within two
/// steps, the values rise by the contrast above the pixel's at a cell that `risen` also accepts, and no lower value
/// comes first.
template <class Risen>
bool ValleyAcross(const TRaster<std::uint8_t>& values, QPoint at, QPoint across, Risen risen)
{
    constexpr int MaxGapWidth = 2;
    for (const QPoint step : {across, -across}) {
        bool higher = false;
        for (int k = 1; k <= MaxGapWidth && !higher; ++k) {
            const QPoint cell = at + step * k;
            if (cell != values.Clamp(cell) || values[cell] < values[at] - (k == 1 ? 0 : MinContrast))
                return false;
            higher = values[cell] >= values[at] + MinContrast && risen(cell);
        }
        if (!higher)
            return false;
    }
    return true;
}

/// From the glow found, follows its run on along the tubes, a step at a time within an eighth of a turn of their way,
/// through the lit pixels at their own brightness that `takes(to, from, across)` accepts, and leaves them out as glow
/// running on; with `throughDips`, also through the glow found between tubes that does not run on, which it then
/// runs on through. Returns the pixels taken.
template <class Takes>
std::vector<QPoint> FollowRunAlong(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                                   const TRaster<std::uint8_t>& brightness, std::vector<QPoint> open, Takes takes,
                                   bool throughDips = false)
{
    std::vector<QPoint> taken;
    while (!open.empty()) {
        const QPoint from = open.back();
        open.pop_back();
        const QPoint across = AcrossTubes[ways[from]];
        for (const QPoint step : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1), QPoint(-1, 0),
                                  QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1)}) {
            const QPoint to = from + step;
            if (to == lit.Clamp(to) && throughDips && between[to] == Between && RunsAlong(step, across, true) &&
                takes(to, from, across)) {
                between[to] = RunningOn;
                ways[to] = ways[from];
                taken.push_back(to);
                open.push_back(to);
                continue;
            }
            if (to != lit.Clamp(to) || !RunsAlong(step, across, true) || lit[to].Brightness == 0 ||
                between[to] != NoGlow || lit[to].Brightness != brightness[to] || !takes(to, from, across))
                continue;
            lit[to] = {};
            between[to] = RunningOn;
            ways[to] = ways[from];
            taken.push_back(to);
            open.push_back(to);
        }
    }
    return taken;
}

/// The glow between close thin tubes found in the least channel is a pixel or two wide, and where it lies between two
/// rows or columns of pixels, as it does at every step of a slanting gap, its means of 3 × 3 pixels are too shallow:
/// they find it in pieces, and the tubes would touch between them. From the glow found, its run is followed on along
/// the tubes through the lit pixels whose own least channel is lower by the contrast than a burnt-out pixel on either
/// side across within two steps, with no lower one first. A wide tube's coloured rims lie beside its own rims, which
/// are not burnt out. Its brightness may change from row to row by more than the contrast, as the gap lies on one row
/// or across two, where the cores beside it are burnt out and it is not. The run goes on through the short dips in the
/// brightness that such a gap leaves, found as glow that does not run on.
void FollowLeastGapRuns(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                        TRaster<std::uint8_t>& inLeast, const TRaster<std::uint8_t>& least,
                        const TRaster<std::uint8_t>& brightness)
{
    std::vector<QPoint> found;
    for (int y = 0; y < lit.Height; ++y) {
        for (int x = 0; x < lit.Width; ++x) {
            if (inLeast(x, y) != 0 && between(x, y) != NoGlow)
                found.emplace_back(x, y);
        }
    }
    const auto burntOut = [&](QPoint cell) { return brightness[cell] >= BurntOut - MinContrast; };
    const auto takes = [&](QPoint to, QPoint, QPoint across) { return ValleyAcross(least, to, across, burntOut); };
    const TRaster<std::uint8_t> before = between;
    for (const QPoint at : FollowRunAlong(lit, between, ways, brightness, std::move(found), takes, true))
        inLeast[at] = before[at] == Between ? DipsInBrightness : InLeastOnly;
}

/// Whether beyond the glow between tubes found at a pixel in the least channel, on either side, a second core follows
/// the first before the light falls below the threshold or meets the glow between the next tubes: the least channel
/// falls by the contrast from the first core and climbs by it again. A thin tube's light, of one colour, peaks once
/// across it; two tubes of different colours side by side show a narrow fall between them only in the pixels' own
/// light, which the means of 3 × 3 pixels blur away, and in the means of three pixels along the tube, which keep it
/// and hold the noise down. The glow would then leave the two merged on that side, and their line would run between
/// them.
bool LeavesTubesMerged(QPoint at, QPoint across, const TRaster<std::uint8_t>& between,
                       const TRaster<std::uint8_t>& least, const TRaster<std::uint8_t>& brightness, int threshold)
{
    const QPoint along(across.y(), -across.x());
    const auto alongMean = [&](QPoint cell) {
        return (least[least.Clamp(cell - along)] + least[cell] + least[least.Clamp(cell + along)]) / 3;
    };
    for (const QPoint step : {across, -across}) {
        int k = 1;
        while (k <= NearbyDark && at + step * k == least.Clamp(at + step * k) && between[at + step * k] != NoGlow)
            ++k;
        int peak = 0, low = BurntOut;
        bool fell = false;
        for (; k <= MaxTubeWidth; ++k) {
            const QPoint cell = at + step * k;
            if (cell != least.Clamp(cell) || brightness[cell] < threshold || between[cell] != NoGlow)
                break;
            const int value = alongMean(cell);
            if (!fell) {
                peak = std::max(peak, value);
                fell = value + MinContrast <= peak;
                low = value;
            } else {
                low = std::min(low, value);
                if (value >= low + MinContrast)
                    return true;
            }
        }
    }
    return false;
}

/// The ends of the runs of glow found in the least channel: each pixel of a run with no pixel of one ahead of it along
/// the tubes, or beside that, and the step ahead.
std::vector<std::pair<QPoint, QPoint>> LeastGapRunEnds(const TRaster<std::uint8_t>& between,
                                                       const TRaster<std::uint8_t>& ways,
                                                       const TRaster<std::uint8_t>& inLeast)
{
    const auto inRun = [&](QPoint at) { return at == between.Clamp(at) && inLeast[at] != 0 && between[at] != NoGlow; };
    std::vector<std::pair<QPoint, QPoint>> ends;
    for (int y = 0; y < between.Height; ++y) {
        for (int x = 0; x < between.Width; ++x) {
            const QPoint at(x, y);
            if (!inRun(at))
                continue;
            const QPoint across = AcrossTubes[ways[at]], along(across.y(), -across.x());
            for (const QPoint ahead : {along, -along}) {
                if (!inRun(at + ahead) && !inRun(at + ahead + across) && !inRun(at + ahead - across))
                    ends.emplace_back(at, ahead);
            }
        }
    }
    return ends;
}

/// The next step along the tubes from a pixel of the glow between them: the lowest in the least channel of the three
/// pixels ahead, but never aside twice running, so that the way keeps within an eighth of a turn of the tubes' own.
QPoint StepAlongGap(QPoint from, QPoint ahead, QPoint across, bool& aside, const TRaster<std::uint8_t>& least)
{
    QPoint to = from + ahead;
    const QPoint straight = to;
    for (const QPoint side : {from + ahead + across, from + ahead - across}) {
        if (!aside && side == least.Clamp(side) && (to != least.Clamp(to) || least[side] < least[to]))
            to = side;
    }
    aside = to != straight;
    return to;
}

/// Leaves the pixels out of the tubes as glow found between them in the least channel, running along them one way.
void LeaveOutAsGapRun(const std::vector<QPoint>& path, std::uint8_t way, TRaster<TLitPixel>& lit,
                      TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways, TRaster<std::uint8_t>& inLeast)
{
    for (const QPoint at : path) {
        lit[at] = {};
        between[at] = RunningOn;
        ways[at] = way;
        inLeast[at] = 1;
    }
}

/// Where the glow between close thin tubes found in the least channel lies across two rows or columns of pixels, or
/// where the two glows add up to burn it out, its fall shrinks to a few levels for a step or two along the tubes, and
/// its run breaks there: the two tubes touch through the break, and their lines merge along it. From each end of a
/// run, the way on along the tubes is followed through the lowest of the three pixels ahead, burnt out like the
/// cores on either side, and left out where it meets the run again within a break's reach, as the glow of one gap;
/// where it meets none it is left as it is.
void BridgeLeastGapBreaks(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                          TRaster<std::uint8_t>& inLeast, const TRaster<std::uint8_t>& least,
                          const TRaster<std::uint8_t>& brightness)
{
    // In steps along the tubes: the longest break in a run that is bridged.
    constexpr int MaxBreak = NearbyDark + 1;
    const auto inRun = [&](QPoint at) { return at == lit.Clamp(at) && inLeast[at] != 0 && between[at] != NoGlow; };
    const std::vector<std::pair<QPoint, QPoint>> ends = LeastGapRunEnds(between, ways, inLeast);
    std::vector<QPoint> path;
    for (auto [from, ahead] : ends) {
        const QPoint across = AcrossTubes[ways[from]];
        const std::uint8_t way = ways[from];
        path.clear();
        bool met = false, aside = false;
        for (int k = 1; k <= MaxBreak + 1; ++k) {
            const QPoint to = StepAlongGap(from, ahead, across, aside, least);
            if (to != lit.Clamp(to))
                break;
            met = inRun(to) && std::abs(ways[to] - way) != 2;
            if (met)
                break;
            if (lit[to].Brightness == 0 || between[to] != NoGlow || brightness[to] < BurntOut - MinContrast)
                break;
            path.push_back(to);
            from = to;
        }
        if (met && path.size() <= static_cast<std::size_t>(MaxBreak))
            LeaveOutAsGapRun(path, way, lit, between, ways, inLeast);
    }
}

/// Where two thin tubes end beside each other, the glow between them found in the least channel stops short of their
/// ends, where their cores round off, and the light past the ends joins them. From each end of its run the glow is
/// followed on, up to the widest tube's width, through the lowest of the three pixels ahead while its least channel
/// does not climb by the contrast above the lowest on the way, as it does on to a tube; the way ahead lies within an
/// eighth of a turn of the tubes' own, so it never steps aside twice running. Single pixels that noise left below the
/// threshold are passed over. The way is left out only where it reaches the dark, past both tubes' ends: short of
/// them, as where a run stops within a wide tube, it never does.
void ExtendLeastGapPastEnds(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                            TRaster<std::uint8_t>& inLeast, const TRaster<std::uint8_t>& least,
                            const TGlowLevels& levels)
{
    const TRaster<std::uint8_t>& brightness = levels.Brightness;
    const std::vector<std::pair<QPoint, QPoint>> ends = LeastGapRunEnds(between, ways, inLeast);
    std::vector<QPoint> path;
    for (auto [from, ahead] : ends) {
        const QPoint across = AcrossTubes[ways[from]];
        const std::uint8_t way = ways[from];
        int lowest = least[from];
        path.clear();
        bool dark = false, aside = false;
        for (int k = 1; k <= MaxTubeWidth; ++k) {
            const QPoint to = StepAlongGap(from, ahead, across, aside, least);
            dark = to != lit.Clamp(to) || (lit[to].Brightness == 0 && levels.Smooth[to] < levels.Threshold);
            if (dark || between[to] != NoGlow || least[to] >= lowest + MinContrast)
                break;
            // Noise leaves single pixels below the threshold in the glow, which are left out already.
            if (lit[to].Brightness != 0 && lit[to].Brightness != brightness[to])
                break;
            lowest = std::min<int>(lowest, least[to]);
            if (lit[to].Brightness != 0)
                path.push_back(to);
            from = to;
        }
        // Short of both tubes' ends the way ahead never reaches the dark.
        if (dark)
            LeaveOutAsGapRun(path, way, lit, between, ways, inLeast);
    }
}

/// The glow between two close tubes of different colours. Each tube's glow fades away from it; where the two meet,
/// one tube's colour fills the channels that the other's leaves low, and the brightness, led by the two largest
/// channels, rises again in the middle of the gap almost to the tubes' cores: it shows the gap only as two shallow dips
/// with the mixed middle between them, too shallow for BetweenTubes and too wide for its reach. The light itself only
/// adds up there, and the mean of each pixel's channels falls between the tubes as between any two tubes. Such glow is
/// found where that mean runs on between tubes as BetweenTubes finds it, and across it, between the nearest peak of
/// the brightness on either side that rises by half the contrast, a tube's core, the brightness rises again by half the
/// contrast above its dimmest on both sides and stays half the contrast below either core. A single valley, as
/// between tubes of one colour, has no such middle, and a tube's own rims fall into the dark beyond it.
std::optional<TGlowBetweenTubes> MixedGlowBetweenTubes(const TGlowLevels& levels, const TGlowLevels& meanLevels,
                                                       QPoint at)
{
    constexpr int Rise = MinContrast / 2;
    std::optional<TGlowBetweenTubes> glow = BetweenTubes(meanLevels, at);
    if (!glow || !glow->RunsOn || !glow->TowardsEnds.isNull())
        return {};
    const TRaster<std::uint8_t>& level = levels.Smooth;
    const QPoint across = AcrossTubes[glow->Across], along(across.y(), -across.x());
    // The mixed middle runs on along the tubes, and noise does not: the brightness is taken as its mean over this many
    // steps along them on either side, which averages out most of what noise leaves in the means of 3 × 3 pixels.
    constexpr int AlongReach = 2;
    const auto alongMean = [&](QPoint from) {
        int sum = 0;
        for (int j = -AlongReach; j <= AlongReach; ++j)
            sum += level[level.Clamp(from + along * j)];
        return sum / (2 * AlongReach + 1);
    };
    // The brightness across the pixel, which lies in the middle, out to the core on either side.
    std::array<int, 2 * MaxDipReach + 1> line{};
    line[MaxDipReach] = alongMean(at);
    int first = MaxDipReach, last = MaxDipReach;
    for (const int side : {-1, 1}) {
        const QPoint step = across * side;
        const int reach = level.StepsInside(at, step, MaxDipReach);
        int core = 0;
        for (int k = 1; k <= reach && core == 0; ++k) {
            const int index = MaxDipReach + side * k;
            line[index] = alongMean(at + step * k);
            if (line[index] >= line[MaxDipReach] + Rise &&
                (k == reach || alongMean(at + step * (k + 1)) <= line[index]))
                core = k;
        }
        if (core == 0)
            return {};
        (side < 0 ? first : last) = MaxDipReach + side * core;
    }
    const int cores = std::min(line[first], line[last]);
    for (int i = first + 1; i < last; ++i) {
        const int before = *std::min_element(line.begin() + first, line.begin() + i);
        const int after = *std::min_element(line.begin() + i + 1, line.begin() + last + 1);
        if (line[i] >= std::max(before, after) + Rise && line[i] + Rise <= cores)
            return glow;
    }
    return {};
}

/// Under a strong glow an LED tube's lit rims and its LEDs enclose each dip between them, and its pixels pass the tests
/// of a dip only in places: the rims that bound it are ragged. A pocket that such a dip's pixels touch, which brighter
/// pixels enclose within the reach of a dip across the widest tube and which nowhere falls below half the threshold,
/// as no dip does, is taken as bright as that dip's LEDs: first a pocket of unlit pixels, which the rims enclose, and
/// then one of the pixels dimmer than the LEDs by the contrast, which a burnt-out tube's rims and LEDs enclose. A small
/// loop's hole has no such dip in it, and the dark around a tube, or the glow of a tube whose rims are dimmer than its
/// LEDs, is no pocket. Last, the lit pixels within two of a dip that are dimmer than its LEDs, the LEDs' slopes, are
/// judged as bright as them too: they are dimmer than the tube around them and would leave a crack across it.
void FillDipPockets(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, const TRaster<std::uint8_t>& brightness,
                    int threshold)
{
    constexpr std::size_t MaxPocket = 2 * MaxDipReach * MaxTubeWidth;
    enum : std::uint8_t { Unseen, InPocket, Open };
    const auto onEdge = [&](QPoint at) {
        return at.x() == 0 || at.y() == 0 || at.x() == lit.Width - 1 || at.y() == lit.Height - 1;
    };
    // A dip is a band across its tube, longer across than along: a pocket as wide every way, and wider than a dip
    // reaches along, is a loop's hole. It is told by the spread of its pixels about their middle along its two axes.
    const auto roundHole = [](const std::vector<QPoint>& pocket) {
        if (pocket.size() <= static_cast<std::size_t>(MaxDipReach * MaxDipReach))
            return false;
        double meanX = 0, meanY = 0;
        for (const QPoint at : pocket) {
            meanX += at.x();
            meanY += at.y();
        }
        meanX /= pocket.size();
        meanY /= pocket.size();
        double xx = 0, xy = 0, yy = 0;
        for (const QPoint at : pocket) {
            xx += (at.x() - meanX) * (at.x() - meanX);
            xy += (at.x() - meanX) * (at.y() - meanY);
            yy += (at.y() - meanY) * (at.y() - meanY);
        }
        const double half = (xx + yy) / 2, spread = std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
        // The longer axis is less than a quarter longer than the shorter: their spreads lie within 25/16.
        return 16 * (half + spread) < 25 * (half - spread);
    };
    const auto fill = [&](auto inPocket) {
        TRaster<std::uint8_t> seen(lit.Width, lit.Height);
        for (int y = 0; y < lit.Height; ++y) {
            for (int x = 0; x < lit.Width; ++x) {
                if (!lit(x, y).WithinRims)
                    continue;
                const TLitPixel dip = lit(x, y);
                ForNeighbours(lit, {x, y}, [&](QPoint start) {
                    if (!inPocket(start, dip) || seen[start] != Unseen)
                        return;
                    std::vector<QPoint> pocket{start};
                    seen[start] = InPocket;
                    bool open = false;
                    for (std::size_t next = 0; next < pocket.size() && !open; ++next) {
                        const QPoint at = pocket[next];
                        open = onEdge(at) || brightness[at] < threshold / 2 || pocket.size() > MaxPocket;
                        // The pixels around enclose a pocket where they touch at their corners.
                        for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
                            const QPoint cell = at + step;
                            if (cell != lit.Clamp(cell) || !inPocket(cell, dip))
                                continue;
                            if (seen[cell] == Open)
                                open = true;
                            else if (seen[cell] == Unseen) {
                                seen[cell] = InPocket;
                                pocket.push_back(cell);
                            }
                        }
                    }
                    open = open || roundHole(pocket);
                    for (const QPoint at : pocket) {
                        seen[at] = open ? Open : InPocket;
                        if (!open) {
                            lit[at] = dip;
                            between[at] = NoGlow;
                        }
                    }
                });
            }
        }
    };
    fill([&](QPoint at, const TLitPixel&) { return lit[at].Brightness == 0; });
    fill([&](QPoint at, const TLitPixel& dip) { return lit[at].Brightness + MinContrast <= dip.Brightness; });
    for (int step = 0; step < 2; ++step) {
        std::vector<std::pair<QPoint, int>> slopes;
        for (int y = 0; y < lit.Height; ++y) {
            for (int x = 0; x < lit.Width; ++x) {
                if (lit(x, y).Brightness == 0 || lit(x, y).AsItsLeds)
                    continue;
                int leds = 0;
                ForNeighbours(lit, {x, y}, [&](QPoint at) {
                    if (lit[at].AsItsLeds && brightness(x, y) < lit[at].Brightness)
                        leds = std::max<int>(leds, lit[at].Brightness);
                });
                if (leds > 0)
                    slopes.emplace_back(QPoint(x, y), leds);
            }
        }
        // A slope keeps the colour around itself, which its ink is chosen by.
        for (const auto& [at, leds] : slopes)
            lit[at] = {leds, lit[at].ColourAt, true};
    }
}

/// Where two tubes end beside each other, the glow between them runs on past their ends, still above the threshold,
/// but no tube is brighter on either side of it any more, and it would join the tubes. From the glow between tubes
/// next to the tubes' ends, the pixels on towards them are left out too, up to the widest tube's width, until the light
/// falls below the threshold or grows brighter by the contrast than the dimmest on the way, as it does on to a tube: a
/// strong glow reaches farther past the ends than the dark beside a tube's end, and noise moves it up and down.
void ExtendGapPastEnds(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                       const TRaster<std::uint8_t>& brightness, QPoint from, QPoint towardsEnds)
{
    int dimmest = brightness[from];
    for (int k = 1; k <= MaxTubeWidth; ++k) {
        const QPoint to = from + towardsEnds;
        // A dip between LEDs is taken as bright as its LEDs, and never left out here.
        if (to != between.Clamp(to) || lit[to].Brightness != brightness[to] || brightness[to] >= dimmest + MinContrast)
            return;
        dimmest = std::min<int>(dimmest, brightness[to]);
        lit[to] = {};
        between[to] = RunningOn;
        ways[to] = ways[from];
        from = to;
    }
}

/// Where the glow between two tubes runs at a slant of one pixel across for two along, its pixels lie a knight's move
/// apart, and the two lit pixels between them, one of either tube, touch along a side, which would join the tubes. Of
/// those two, the dimmer is left out; a dip between two LEDs is taken as bright as its LEDs, and never left out here.
void CloseGapSteps(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, const TRaster<std::uint8_t>& ways,
                   const TRaster<std::uint8_t>& brightness)
{
    const auto litOwn = [&](QPoint at) {
        return lit[at].Brightness > 0 && lit[at].Brightness == brightness[at] && between[at] == NoGlow;
    };
    std::vector<QPoint> closed;
    for (int y = 0; y < lit.Height; ++y) {
        for (int x = 0; x < lit.Width; ++x) {
            const QPoint first(x, y);
            if (between[first] == NoGlow)
                continue;
            for (const QPoint step : {QPoint(2, 1), QPoint(2, -1), QPoint(1, 2), QPoint(-1, 2)}) {
                const QPoint second = first + step, half(step.x() / 2, step.y() / 2);
                const QPoint one = first + half, other = first + step - half;
                if (second != between.Clamp(second) || between[second] == NoGlow || ways[second] != ways[first] ||
                    std::max(between[first], between[second]) < RunningOn ||
                    !RunsAlong(step, AcrossTubes[ways[first]], false) || !litOwn(one) || !litOwn(other))
                    continue;
                closed.push_back(lit[one].Brightness <= lit[other].Brightness ? one : other);
            }
        }
    }
    for (const QPoint at : closed) {
        lit[at] = {};
        between[at] = RunningOn;
    }
}

/// Where the glow between two thin tubes lies between two rows or columns of pixels, both rows take light from the
/// tubes and the glow is shallow in the means of 3 × 3 pixels, which find it only where it lies on one row. From the
/// glow found, its run is followed on along the tubes through the pixels that are dimmer by the contrast than a pixel
/// on either side across within two steps, and no dimmer pixel comes first: the glow's run is a pixel wide. Between
/// thin tubes of different colours that a glow burns out, the brightness, led by the two largest channels, hardly dips
/// there, as each tube's glow fills the other's largest channel: only a channel that neither tube's colour fills falls
/// between them, and not the same one all along, as each core burns out more or less. Where the channels are given,
/// as without samples, whose colours tell such tubes apart themselves, the run is also followed through the pixels
/// where one channel falls so, between thin cores: on either side the channel climbs by the contrast and falls again
/// by it from its peak within half that glow and a thin core. The channels of a wide tube's coloured core, and its
/// rims and the dips between its LEDs, fall only past that reach.
void FollowGapRuns(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                   const TRaster<std::uint8_t>& brightness, const std::array<TRaster<std::uint8_t>, 3>* channels)
{
    const auto runningOn = [&] {
        std::vector<QPoint> found;
        for (int y = 0; y < lit.Height; ++y) {
            for (int x = 0; x < lit.Width; ++x) {
                if (between(x, y) >= RunningOn)
                    found.emplace_back(x, y);
            }
        }
        return found;
    };
    constexpr int ThinCoreReach = MaxThinGap / 2 + MaxThinCore;
    const auto anywhere = [](QPoint) { return true; };
    const auto betweenThinCores = [&](const TRaster<std::uint8_t>& channel, QPoint at, QPoint across) {
        if (!ValleyAcross(channel, at, across, anywhere))
            return false;
        for (const QPoint step : {across, -across}) {
            const int last = channel.StepsInside(at, step, ThinCoreReach);
            int peak = channel[at];
            bool fell = false;
            for (int k = 1; k <= last && !fell; ++k) {
                peak = std::max<int>(peak, channel[at + step * k]);
                fell = peak >= channel[at] + MinContrast && channel[at + step * k] + MinContrast <= peak;
            }
            if (!fell)
                return false;
        }
        return true;
    };
    const auto takes = [&](QPoint to, QPoint, QPoint across) { return ValleyAcross(brightness, to, across, anywhere); };
    FollowRunAlong(lit, between, ways, brightness, runningOn(), takes);
    if (!channels)
        return;
    const auto takesInChannels = [&](QPoint to, QPoint from, QPoint across) {
        return takes(to, from, across) || std::ranges::any_of(*channels, [&](const TRaster<std::uint8_t>& channel) {
                   return betweenThinCores(channel, to, across);
               });
    };
    const std::vector<QPoint> taken = FollowRunAlong(lit, between, ways, brightness, runningOn(), takesInChannels);
    if (taken.empty())
        return;
    // Noise opens such dips for a short way between tubes that stay merged on either side, as between a deep-coloured
    // tube and a paler core beside it: cut out of the tubes' light, the stretch left a hole, which became a loop. The
    // pixels taken in the channels are taken back from a run of glow that reaches along less than twice the widest
    // tube's width, as far as the glow between tubes runs on beyond a tube's own width.
    const TConnectedParts runs = ConnectedParts(between, [&](QPoint at) { return between[at] != NoGlow; });
    for (const QPoint at : taken) {
        const std::vector<QPoint>& run = runs.Pixels[runs.PartOf[at]];
        if (PartExtent(run) < 2 * MaxTubeWidth) {
            lit[at] = {brightness[at], at};
            between[at] = NoGlow;
        }
    }
}

/// Where two wide tubes end beside each other under a strong glow, their halo past the ends is as bright as the glow
/// between them, which is found only as far as the tubes lie on both sides of it, and the halo joined the tubes' ends
/// into one. From the last pixel of the glow's valley between two wide tubes that run on side by side, the valley is
/// followed on towards the ends through its dimmest pixels, and left out, where it fades below the threshold within the
/// widest tube's width without growing brighter than where it began; where it climbs first, on to a tube that closes
/// the gap as at a bend or a letter's stroke, nothing is left out. The arms beside a crossing or a corner close in
/// towards it, and are left as they are.
void FadePastWideEnds(TRaster<TLitPixel>& lit, TRaster<std::uint8_t>& between, TRaster<std::uint8_t>& ways,
                      const TGlowLevels& levels)
{
    // In pixels: the brighter means across the valley lie this far apart at least, and each tube beside it stays
    // brighter across this far, as only a tube from about 10 pixels wide does; thin tubes are left as they are.
    constexpr double MinWideGap = 6;
    constexpr double MinWideTube = 8;
    // In steps: how far back from the valley's end the tubes are seen to run on side by side.
    constexpr int MinRunBack = 8;
    const TRaster<std::uint8_t>& level = levels.Smooth;
    const TRaster<std::uint8_t>& brightness = levels.Brightness;
    // How far apart the brighter means on either side across the valley lie, in pixels, where both tubes beside it are
    // wide, else 0.
    const auto wideGap = [&](QPoint at, QPoint across) {
        double width = 0;
        for (const QPoint step : {across, -across}) {
            const int last = level.StepsInside(at, step, 2 * MaxTubeWidth);
            int k = 1;
            while (k <= last && level[at + step * k] < level[at] + MinContrast)
                ++k;
            int farSide = k;
            while (farSide <= last && level[at + step * farSide] >= level[at] + MinContrast)
                ++farSide;
            const double length = std::hypot(step.x(), step.y());
            if (k > last || (farSide - k) * length < MinWideTube)
                return 0.0;
            width += k * length;
        }
        return width >= MinWideGap ? width : 0.0;
    };
    // The valley's pixel that far back from a pixel along it: the dimmest within the dark's reach across.
    const auto valleyBack = [&](QPoint at, QPoint across, QPoint towardsEnds, int back) {
        QPoint valley = level.Clamp(at - towardsEnds * back);
        const QPoint middle = valley;
        for (const QPoint step : {across, -across}) {
            for (int k = 1; k <= NearbyDark; ++k) {
                const QPoint beside = level.Clamp(middle + step * k);
                if (level[beside] < level[valley])
                    valley = beside;
            }
        }
        return valley;
    };
    // Short of their ends, tubes side by side run on as far apart at two places along the valley.
    const auto sideBySide = [&](QPoint at, QPoint across, QPoint towardsEnds) {
        if (wideGap(at, across) == 0)
            return false;
        const double nearer = wideGap(valleyBack(at, across, towardsEnds, MinRunBack), across),
                     farther = wideGap(valleyBack(at, across, towardsEnds, 2 * MinRunBack), across);
        return nearer > 0 && farther > 0 && std::abs(nearer - farther) <= NearbyDark;
    };
    std::vector<std::pair<QPoint, QPoint>> starts;
    for (int y = 0; y < lit.Height; ++y) {
        for (int x = 0; x < lit.Width; ++x) {
            const QPoint at(x, y);
            if (between[at] != RunningOn)
                continue;
            const QPoint across = AcrossTubes[ways[at]], along(across.y(), -across.x());
            if (level[level.Clamp(at + across)] < level[at] || level[level.Clamp(at - across)] < level[at])
                continue;
            for (const QPoint towardsEnds : {along, -along}) {
                const QPoint next = at + towardsEnds;
                if (next == lit.Clamp(next) && between[next] == NoGlow && lit[next].Brightness > 0 &&
                    sideBySide(at, across, towardsEnds))
                    starts.emplace_back(at, towardsEnds);
            }
        }
    }
    for (const auto& [start, towardsEnds] : starts) {
        const QPoint across = AcrossTubes[ways[start]];
        std::vector<QPoint> way;
        int dimmest = brightness[start];
        bool faded = false;
        for (QPoint on = start; !faded && std::ssize(way) < MaxTubeWidth;) {
            QPoint next = on + towardsEnds;
            if (next != level.Clamp(next))
                break;
            for (const QPoint beside : {next + across, next - across}) {
                if (beside == level.Clamp(beside) && level[beside] < level[next])
                    next = beside;
            }
            if (brightness[next] >= dimmest + MinContrast || level[next] > level[start])
                break;
            faded = brightness[next] < levels.Threshold;
            dimmest = std::min<int>(dimmest, brightness[next]);
            way.push_back(next);
            on = next;
        }
        if (!faded)
            continue;
        for (const QPoint at : way) {
            // A dip between LEDs is taken as bright as its LEDs, and never left out here.
            if (lit[at].Brightness != brightness[at] || between[at] != NoGlow)
                continue;
            lit[at] = {};
            between[at] = RunningOn;
            ways[at] = ways[start];
        }
    }
}

/// Where the glow between two tubes runs at a slant, it steps from one row or column to the next, and the two tubes'
/// pixels beside a step touch at their corners, which would join the tubes. Of two lit pixels that touch only at their
/// corners across the glow that runs on between tubes, the dimmer is left out; a dip between two LEDs ends at the
/// tube's rims, and its corners hold the tube together.
void CloseGapCorners(TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& between)
{
    const auto isLit = [&](int x, int y) { return lit(x, y).Brightness > 0; };
    for (int y = 0; y + 1 < lit.Height; ++y) {
        for (int x = 0; x + 1 < lit.Width; ++x) {
            for (const bool falling : {true, false}) {
                // The two corners that touch, and the two cells between them.
                const QPoint first(x, falling ? y : y + 1), second(x + 1, falling ? y + 1 : y);
                const QPoint third(x + 1, first.y()), fourth(x, second.y());
                // The glow is looked at first: it is rarer than lit pixels.
                if ((between[third] < RunningOn && between[fourth] < RunningOn) || !isLit(first.x(), first.y()) ||
                    !isLit(second.x(), second.y()) || isLit(third.x(), third.y()) || isLit(fourth.x(), fourth.y()))
                    continue;
                TLitPixel& dimmer = lit[first].Brightness <= lit[second].Brightness ? lit[first] : lit[second];
                dimmer = {};
            }
        }
    }
}

/// Where two thin tubes run close by at a slant and the dark between them stays below the threshold, it steps from one
/// row or column to the next, and the two tubes' pixels beside a step touch at their corners, which would join the
/// tubes. Of two lit pixels that touch only at their corners, the dimmer is left out where both cells between them lie
/// in such a gap: below the threshold, dimmer by the contrast than either tube at its brightest within a gap's width,
/// with lit pixels within two steps on either side across some way, and touching another unlit pixel, as the gap runs
/// on; and where each of the two lies in a thin tube, whose lit run away from the other ends within a thin tube's
/// width. The ragged edge of a tube is no dimmer than the tube beside it, two holes that noise made touch no other, a
/// wide tube's lit run goes on, and beside a dip between LEDs, which is taken as bright as its LEDs, nothing is left
/// out.
void CloseDarkGapCorners(TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& brightness, int threshold)
{
    constexpr int MaxGapWidth = 2, MaxThinTube = 10;
    const auto isLit = [&](QPoint at) { return at == lit.Clamp(at) && lit[at].Brightness > 0; };
    const auto inValley = [&](QPoint at) {
        for (const QPoint across : AcrossTubes) {
            const auto litWithin = [&](QPoint step) {
                for (int k = 1; k <= MaxGapWidth; ++k) {
                    if (isLit(at + step * k))
                        return true;
                }
                return false;
            };
            if (litWithin(across) && litWithin(-across))
                return true;
        }
        return false;
    };
    const auto inGap = [&](QPoint cell, QPoint other) {
        if (brightness[cell] >= threshold || !inValley(cell))
            return false;
        bool runsOn = false;
        ForNeighbours(lit, cell, [&](QPoint beside) { runsOn = runsOn || (beside != other && !isLit(beside)); });
        return runsOn;
    };
    const auto inThinTube = [&](QPoint from, QPoint away) {
        int k = 1;
        while (k <= MaxThinTube && isLit(from + away * k))
            ++k;
        return k <= MaxThinTube;
    };
    const auto ownLight = [&](QPoint at) {
        bool leds = false;
        ForWindow(lit, at, [&](QPoint near) { leds = leds || lit[near].AsItsLeds; });
        return !leds && lit[at].Brightness == brightness[at];
    };
    const auto dimmerBetween = [&](QPoint first, QPoint second, QPoint third, QPoint fourth) {
        const auto brightest = [&](QPoint from, QPoint away) {
            int most = brightness[from];
            for (int k = 1; k <= MaxGapWidth && isLit(from + away * k); ++k)
                most = std::max<int>(most, brightness[from + away * k]);
            return most;
        };
        return std::max(brightness[third], brightness[fourth]) + MinContrast <=
               std::min(brightest(first, first - second), brightest(second, second - first));
    };
    std::vector<QPoint> closed;
    for (int y = 0; y + 1 < lit.Height; ++y) {
        for (int x = 0; x + 1 < lit.Width; ++x) {
            for (const bool falling : {true, false}) {
                const QPoint first(x, falling ? y : y + 1), second(x + 1, falling ? y + 1 : y);
                const QPoint third(x + 1, first.y()), fourth(x, second.y());
                if (!isLit(first) || !isLit(second) || isLit(third) || isLit(fourth) || !ownLight(first) ||
                    !ownLight(second) || !dimmerBetween(first, second, third, fourth) || !inGap(third, fourth) ||
                    !inGap(fourth, third) || !inThinTube(first, first - second) || !inThinTube(second, second - first))
                    continue;
                closed.push_back(lit[first].Brightness <= lit[second].Brightness ? first : second);
            }
        }
    }
    for (const QPoint at : closed)
        lit[at] = {};
}

/// The highest value within the radius of each cell along its row. The row is cut into blocks of the window's width,
/// so that a window spans one block or two: its highest value is then the higher of that from the window's first cell
/// to its block's end and that from its last cell's block's start, each made once for every cell.
TRaster<std::uint8_t> RowPeaks(const TRaster<std::uint8_t>& values, int radius)
{
    const int width = values.Width, block = 2 * radius + 1;
    TRaster<std::uint8_t> peaks(width, values.Height);
    std::vector<int> blockStart(width);
    for (int x = 0; x < width; ++x)
        blockStart[x] = x - x % block;
    std::vector<std::uint8_t> fromStart(width), toEnd(width);
    for (int y = 0; y < values.Height; ++y) {
        const std::uint8_t* row = &values.Cells[static_cast<std::size_t>(y) * width];
        for (int start = 0; start < width; start += block) {
            const int end = std::min(start + block, width);
            fromStart[start] = row[start];
            for (int x = start + 1; x < end; ++x)
                fromStart[x] = std::max(fromStart[x - 1], row[x]);
            toEnd[end - 1] = row[end - 1];
            for (int x = end - 2; x >= start; --x)
                toEnd[x] = std::max(toEnd[x + 1], row[x]);
        }
        std::uint8_t* peak = &peaks.Cells[static_cast<std::size_t>(y) * width];
        // A whole window within one block starts at its start and ends at its end, where either part is the block's.
        for (int x = radius; x + radius < width; ++x)
            peak[x] = std::max(toEnd[x - radius], fromStart[x + radius]);
        // A window cut short by the row's start starts a block; one cut short by its end alone may lie within one.
        const auto cutShort = [&](int x) {
            const int first = std::max(0, x - radius), last = std::min(width - 1, x + radius);
            peak[x] = blockStart[first] != blockStart[last] ? std::max(toEnd[first], fromStart[last])
                      : blockStart[first] == first          ? fromStart[last]
                                                            : toEnd[first];
        };
        for (int x = 0; x < std::min(radius, width); ++x)
            cutShort(x);
        for (int x = std::max(radius, width - radius); x < width; ++x)
            cutShort(x);
    }
    return peaks;
}

/// Whether a pixel lit in its colour lies between two LEDs of its tube rather than in the halo round a tube burnt out
/// nearby: across some way its largest channel falls to the dark on both sides within a wide tube's half-width, before
/// any light brighter than its own by the contrast, and along the way square to it the light rises by the contrast on
/// both sides. Beside its tube a halo meets the tube's light first on the tube's side, and past a tube's end or outside
/// its bend it rises towards the tube along that way but not away from it. The brightness, not the largest channel,
/// tells the brighter light: a red halo's is burnt out too. The pixel's own brightness is its own, not its mean: a
/// pixel that noise left dimmer amid its tube's brighter light is no dip.
bool DipInItsColour(const TRaster<std::uint8_t>& largest, const TRaster<std::uint8_t>& brightness, QPoint at, int own,
                    int dark)
{
    const auto reach = [&](QPoint step) {
        constexpr int Reach = MaxTubeWidth / 2 + NearbyDark;
        return largest.StepsInside(at, step, std::abs(step.x()) + std::abs(step.y()) == 1 ? Reach : Reach * 7 / 10);
    };
    const auto fallsToDark = [&](QPoint step) {
        for (int k = 1; k <= reach(step); ++k) {
            if (largest[at + step * k] < dark)
                return true;
            if (brightness[at + step * k] >= own + MinContrast)
                return false;
        }
        return false;
    };
    // Whether the light along the way rises by the contrast before it falls by it.
    const auto rises = [&](QPoint step) {
        for (int k = 1; k <= reach(step); ++k) {
            const int met = brightness[at + step * k];
            if (met >= own + MinContrast)
                return true;
            if (met + MinContrast <= own)
                return false;
        }
        return false;
    };
    for (const QPoint across : AcrossTubes) {
        const QPoint along(across.y(), -across.x());
        if (fallsToDark(across) && fallsToDark(-across) && rises(along) && rises(-along))
            return true;
    }
    return false;
}

/// The highest value of a cell and the eight around it that lie in the raster.
int BrightestAround(const TRaster<std::uint8_t>& values, QPoint at)
{
    int brightest = values[at];
    ForNeighbours(values, at, [&](QPoint next) { brightest = std::max<int>(brightest, values[next]); });
    return brightest;
}

/// Each cell's mean with the eight around it that lie in the raster, rounded down: the sums of three cells down each
/// column, added three columns at a time.
TRaster<std::uint8_t> BoxMeans(const TRaster<std::uint8_t>& values)
{
    const int width = values.Width, height = values.Height;
    TRaster<std::uint8_t> means(width, height);
    std::vector<std::uint16_t> columns(width);
    for (int y = 0; y < height; ++y) {
        const int top = std::max(y - 1, 0), bottom = std::min(y + 1, height - 1), rows = bottom - top + 1;
        std::ranges::fill(columns, 0);
        for (int v = top; v <= bottom; ++v) {
            const std::uint8_t* row = &values.Cells[static_cast<std::size_t>(v) * width];
            for (int x = 0; x < width; ++x)
                columns[x] = static_cast<std::uint16_t>(columns[x] + row[x]);
        }
        std::uint8_t* mean = &means.Cells[static_cast<std::size_t>(y) * width];
        if (width == 1) {
            mean[0] = static_cast<std::uint8_t>(columns[0] / rows);
            continue;
        }
        mean[0] = static_cast<std::uint8_t>((columns[0] + columns[1]) / (2 * rows));
        mean[width - 1] = static_cast<std::uint8_t>((columns[width - 2] + columns[width - 1]) / (2 * rows));
        if (rows < 3) {
            for (int x = 1; x + 1 < width; ++x)
                mean[x] = static_cast<std::uint8_t>((columns[x - 1] + columns[x] + columns[x + 1]) / (3 * rows));
            continue;
        }
        // Nine cells: a sum of at most 9 × 255 times 7282 / 65536 exceeds a ninth by less than 0.008, so that its
        // whole part is the ninth's, found for many cells at once.
        for (int x = 1; x + 1 < width; ++x) {
            const auto sum = static_cast<std::uint32_t>(columns[x - 1] + columns[x] + columns[x + 1]);
            mean[x] = static_cast<std::uint8_t>(sum * 7282 >> 16);
        }
    }
    return means;
}

/// How far the sensor's noise moves a pixel's brightness from its 3 × 3 mean: three times the median of that distance
/// over the photo, most of which is wall or flat light; a wall's grain counts too. Nothing on a clean, flat photo.
int NoiseReach(const TRaster<std::uint8_t>& brightnesses, const TRaster<std::uint8_t>& means)
{
    std::array<int, 256> counts{};
    for (std::size_t i = 0; i < brightnesses.Cells.size(); ++i)
        ++counts[std::abs(brightnesses.Cells[i] - means.Cells[i])];
    const std::size_t half = brightnesses.Cells.size() / 2;
    std::size_t seen = 0;
    int median = 0;
    while (median < 255 && (seen += counts[median]) <= half)
        ++median;
    return 3 * median;
}

/// Whether a pixel below the threshold lies in light that is at the threshold once the noise is averaged out: its
/// mean is within the noise's reach below the threshold, and no mean nearby lies beyond that reach above it, as a
/// tube's does beside the halo that it lights: that halo is no tube.
bool AtThresholdAmidNoise(const TRaster<std::uint8_t>& means, QPoint at, int threshold, int noiseReach)
{
    if (noiseReach == 0 || means[at] + noiseReach < threshold)
        return false;
    for (int y = std::max(0, at.y() - LitHaloReach); y <= std::min(means.Height - 1, at.y() + LitHaloReach); ++y) {
        for (int x = std::max(0, at.x() - LitHaloReach); x <= std::min(means.Width - 1, at.x() + LitHaloReach); ++x) {
            if (means(x, y) > threshold + noiseReach)
                return false;
        }
    }
    return true;
}

/// The parts of the class map as the halo's islands are judged. A wide tube's part is its core, the cells that the
/// class map holds with the two rings around them, with the cells within two of it; the thin rim of a strong halo
/// touches the tube only at its edge, and is a part of its own. The other cells' 8-connected parts are parts of their
/// own, but for those that join two or more: the narrow necks of light between an LED tube's spots hold it together.
TConnectedParts CoreParts(const TRaster<std::uint8_t>& classes)
{
    constexpr int CoreReach = 2, CoreSide = 2 * CoreReach + 1;
    // By runs of cells in the class map: along each row, where five cells end the middle one's row is whole, and down
    // the columns of such cells the same.
    TRaster<std::uint8_t> cores(classes.Width, classes.Height);
    std::vector<std::uint8_t> wholeRow(classes.Width);
    std::vector<int> runs(classes.Width);
    for (int y = 0; y < classes.Height; ++y) {
        std::ranges::fill(wholeRow, 0);
        for (int x = 0, run = 0; x < classes.Width; ++x) {
            run = classes(x, y) != 0 ? run + 1 : 0;
            if (run >= CoreSide)
                wholeRow[x - CoreReach] = 1;
        }
        for (int x = 0; x < classes.Width; ++x) {
            runs[x] = wholeRow[x] != 0 ? runs[x] + 1 : 0;
            if (runs[x] >= CoreSide)
                cores(x, y - CoreReach) = 1;
        }
    }
    // The class map's cells in row order, which the passes below take in turn: most of a photo is the wall.
    std::vector<QPoint> held;
    for (int y = 0; y < classes.Height; ++y) {
        const std::uint8_t* row = &classes.Cells[static_cast<std::size_t>(y) * classes.Width];
        for (int x = 0; x < classes.Width; ++x) {
            if (row[x] != 0)
                held.emplace_back(x, y);
        }
    }
    TConnectedParts coreParts{{}, TRaster<int>(classes.Width, classes.Height, -1)};
    for (const QPoint at : held) {
        if (cores[at] != 0 && coreParts.PartOf[at] < 0)
            AddConnectedPart(cores, coreParts, at, [&](QPoint cell) { return cores[cell] != 0; });
    }
    const int cored = static_cast<int>(coreParts.Pixels.size());
    // The cores' cells keep their parts' numbers, which the cells near them take.
    TRaster<int> partOf = std::move(coreParts.PartOf);
    for (const QPoint at : held) {
        if (cores[at] != 0)
            continue;
        const int x = at.x(), y = at.y();
        const int right = std::min(x + CoreReach, classes.Width - 1),
                  bottom = std::min(y + CoreReach, classes.Height - 1);
        for (int v = std::max(y - CoreReach, 0); v <= bottom && partOf(x, y) < 0; ++v) {
            for (int u = std::max(x - CoreReach, 0); u <= right && partOf(x, y) < 0; ++u) {
                if (cores(u, v) != 0)
                    partOf(x, y) = partOf(u, v);
            }
        }
    }
    // The other cells' parts are numbered on from the cores' in place.
    std::vector<std::vector<QPoint>> rest;
    for (const QPoint at : held) {
        if (partOf[at] < 0)
            rest.push_back(FloodPart(classes, partOf, at, cored + static_cast<int>(rest.size()),
                                     [&](QPoint cell) { return classes[cell] != 0; }));
    }
    std::vector<int> parent(cored + rest.size());
    std::iota(parent.begin(), parent.end(), 0);
    const std::function<int(int)> root = [&](int part) {
        return parent[part] == part ? part : parent[part] = root(parent[part]);
    };
    for (int part = 0; part < std::ssize(rest); ++part) {
        std::vector<int> touched;
        for (const QPoint at : rest[part]) {
            ForNeighbours(classes, at, [&](QPoint next) {
                if (partOf[next] >= 0 && partOf[next] < cored &&
                    std::ranges::find(touched, partOf[next]) == touched.end())
                    touched.push_back(partOf[next]);
            });
        }
        if (touched.size() < 2)
            continue;
        for (const int joined : touched)
            parent[root(joined)] = root(cored + part);
    }
    // Numbered anew in place, in the order in which the parts are first met.
    TConnectedParts parts{{}, std::move(partOf)};
    std::vector<int> numbers(parent.size(), -1);
    for (const QPoint at : held) {
        int& label = parts.PartOf[at];
        int& number = numbers[root(label)];
        if (number < 0) {
            number = static_cast<int>(parts.Pixels.size());
            parts.Pixels.emplace_back();
        }
        label = number;
        parts.Pixels[number].push_back(at);
    }
    return parts;
}

/// The cells beside the part's that pass the test.
template <class Test>
std::vector<QPoint> Contacts(const TRaster<std::uint8_t>& classes, const TConnectedParts& parts, int label, Test test)
{
    std::vector<QPoint> contacts;
    for (const QPoint at : parts.Pixels[label]) {
        ForNeighbours(classes, at, [&](QPoint next) {
            if (classes[next] != 0 && test(next) && std::ranges::find(contacts, next) == contacts.end())
                contacts.push_back(next);
        });
    }
    return contacts;
}

/// Whether the part is a neck of the tube that it touches at those cells: they are joined only through it within the
/// window, as across a narrow stretch of a ring, and not along the tube's edge, as beside a halo's rim.
bool IsNeck(const TRaster<std::uint8_t>& classes, const TConnectedParts& parts, int label,
            const std::vector<QPoint>& contacts, const QRect& window)
{
    if (contacts.size() < 2)
        return false;
    // By cells of the window.
    TRaster<std::uint8_t> reached(window.width(), window.height());
    const auto mark = [&](QPoint at) -> std::uint8_t& {
        return reached(at.x() - window.left(), at.y() - window.top());
    };
    std::vector<QPoint> queue{contacts.front()};
    mark(contacts.front()) = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        ForNeighbours(classes, queue[next], [&](QPoint at) {
            if (window.contains(at) && !mark(at) && classes[at] != 0 && parts.PartOf[at] != label) {
                mark(at) = 1;
                queue.push_back(at);
            }
        });
    }
    return !std::ranges::all_of(contacts, [&](QPoint at) { return mark(at) != 0; });
}

/// The glow around a tube that the camera burnt out white, where it burnt the glow out as brightly in the tube's own
/// colour: the brightness, led by the two largest channels, then stays at the top of its scale from the tube's core far
/// out into the glow, which stands out from its surroundings as the tube does and would widen the tube's lines to the
/// glow's. The mean of the channels tells them apart: it falls from the white core into the glow, whose colour is
/// saturated, its brightness above that mean by twice the contrast.
///
/// From every lit pixel burnt out white in all its channels, the lit pixels are followed as long as neither their mean
/// nor their brightness rises by more than half the contrast above the least met on the way, as the light falls away
/// from a tube and not towards another beside it. Those that are saturated and whose mean lies below that of the white
/// pixel the way started from by twice the contrast are the glow, and so are the pixels passed on the way that the glow
/// cuts off from every white one, and small specks that a rise of the wall's light kept the ways out of, amid the glow
/// and the dark. A part of the glow counts only where it reaches out MinGlowReach steps: a tube's own rim, a narrow
/// band beside its core in its colour, does not. A tube of a deep colour, or a pale one whose core keeps a little of
/// its colour, has no white core, and the glow of a white tube is pale: they keep their light. 1 marks the glow; empty
/// where no pixel is burnt out white. Levels and means are smoothed.
TRaster<std::uint8_t> HaloOfWhiteCores(const TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& levels,
                                       const TRaster<std::uint8_t>& means)
{
    std::vector<QPoint> queue;
    for (int y = 0; y < lit.Height; ++y) {
        for (int x = 0; x < lit.Width; ++x) {
            if (lit(x, y).Brightness > 0 && means(x, y) >= BurntOut - MinContrast / 2)
                queue.emplace_back(x, y);
        }
    }
    if (queue.empty())
        return {};
    enum : std::uint8_t { Unreached, Glow, White, Passed, JoinedToWhite, InSpeck, TooLarge, Counted, FarOut };
    TRaster<std::uint8_t> reached(lit.Width, lit.Height);
    // Along each way: the mean of the white pixel it started from, the least mean and level met, and its steps.
    TRaster<std::uint8_t> whiteMeans(lit.Width, lit.Height), leastMeans(lit.Width, lit.Height),
        leastLevels(lit.Width, lit.Height), steps(lit.Width, lit.Height);
    for (const QPoint at : queue) {
        reached[at] = White;
        whiteMeans[at] = leastMeans[at] = means[at];
        leastLevels[at] = levels[at];
    }
    const std::size_t whites = queue.size();
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const QPoint from = queue[next];
        ForNeighbours(reached, from, [&](QPoint at) {
            if (reached[at] != Unreached || lit[at].Brightness == 0 || means[at] > leastMeans[from] + MinContrast / 2 ||
                levels[at] > leastLevels[from] + MinContrast / 2)
                return;
            const bool glow =
                levels[at] >= means[at] + 2 * MinContrast && means[at] + 2 * MinContrast <= whiteMeans[from];
            reached[at] = glow ? Glow : Passed;
            whiteMeans[at] = whiteMeans[from];
            leastMeans[at] = std::min(leastMeans[from], means[at]);
            leastLevels[at] = std::min(leastLevels[from], levels[at]);
            steps[at] = static_cast<std::uint8_t>(std::min(steps[from] + 1, 255));
            queue.push_back(at);
        });
    }
    std::vector<QPoint> joined(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(whites));
    for (std::size_t next = 0; next < joined.size(); ++next) {
        ForNeighbours(reached, joined[next], [&](QPoint at) {
            if (reached[at] == Passed) {
                reached[at] = JoinedToWhite;
                joined.push_back(at);
            }
        });
    }
    // The specks beside the glow, each flooded until it shows itself larger than a tube is wide, or to touch a lit
    // pixel out of the glow.
    const auto inGlow = [&](QPoint at) { return reached[at] == Glow || reached[at] == Passed; };
    for (std::size_t next = whites; next < queue.size(); ++next) {
        if (reached[queue[next]] != Glow)
            continue;
        ForNeighbours(reached, queue[next], [&](QPoint start) {
            if (reached[start] != Unreached || lit[start].Brightness == 0)
                return;
            std::vector<QPoint> speck{start};
            reached[start] = InSpeck;
            QRect box(start, start);
            bool amidGlow = true;
            for (std::size_t k = 0; k < speck.size() && amidGlow; ++k) {
                const QPoint at = speck[k];
                amidGlow = at.x() > 0 && at.y() > 0 && at.x() + 1 < lit.Width && at.y() + 1 < lit.Height &&
                           std::max(box.width(), box.height()) <= MaxTubeWidth;
                ForNeighbours(reached, at, [&](QPoint near) {
                    if (reached[near] == Unreached && lit[near].Brightness > 0) {
                        reached[near] = InSpeck;
                        speck.push_back(near);
                        box |= QRect(near, near);
                    } else if (reached[near] == TooLarge ||
                               (lit[near].Brightness > 0 && !inGlow(near) && reached[near] != InSpeck)) {
                        amidGlow = false;
                    }
                });
            }
            const bool small = amidGlow && std::max(box.width(), box.height()) <= MaxTubeWidth;
            for (const QPoint at : speck)
                reached[at] = small ? Passed : TooLarge;
        });
    }
    for (std::size_t next = whites; next < queue.size(); ++next) {
        if (!inGlow(queue[next]))
            continue;
        std::vector<QPoint> part{queue[next]};
        bool farOut = false;
        reached[part.front()] = Counted;
        for (std::size_t k = 0; k < part.size(); ++k) {
            farOut = farOut || steps[part[k]] >= MinGlowReach;
            ForNeighbours(reached, part[k], [&](QPoint at) {
                if (inGlow(at)) {
                    reached[at] = Counted;
                    part.push_back(at);
                }
            });
        }
        if (farOut) {
            for (const QPoint at : part)
                reached[at] = FarOut;
        }
    }
    std::ranges::transform(reached.Cells, reached.Cells.begin(),
                           [](std::uint8_t how) { return static_cast<std::uint8_t>(how == FarOut); });
    return reached;
}

/// Drops the halo's islands: small parts of the pixels within a tube's width of a part many times larger and brighter
/// by the contrast at its brightest, that stand out only from the wider surroundings, or that the halo's light joins to
/// that part without falling on the way below their own by the contrast. A strong halo is a flat band near the
/// threshold around its tube, whose specks and rims beyond the tube's ends noise leaves apart from it, and whose outer
/// rim stands out from the dark beyond it as a thin tube would; a piece of a thin or LED tube stands out from its
/// nearer surroundings too, and the light dips between it and another tube, or between its LEDs.
void DropHaloIslands(TRaster<std::uint8_t>& classes, const TRaster<TLitPixel>& lit, const TRaster<std::uint8_t>& clear,
                     const TRaster<std::uint8_t>& levels)
{
    const TConnectedParts parts = CoreParts(classes);
    const TRaster<int>& labels = parts.PartOf;
    std::vector<int> peaks, areas, meanLevels;
    std::vector<bool> clearParts;
    std::vector<QRect> boxes;
    for (const std::vector<QPoint>& part : parts.Pixels) {
        int peak = 0;
        std::int64_t levelSum = 0;
        bool standsClear = false;
        QRect box(part.front(), part.front());
        for (const QPoint at : part) {
            peak = std::max<int>(peak, lit[at].Brightness);
            levelSum += levels[at];
            standsClear = standsClear || clear[at];
            box |= QRect(at, at);
        }
        peaks.push_back(peak);
        meanLevels.push_back(static_cast<int>(levelSum / std::ssize(part)));
        clearParts.push_back(standsClear);
        areas.push_back(static_cast<int>(part.size()));
        boxes.push_back(box);
    }
    const QRect image(0, 0, classes.Width, classes.Height);
    const int largest = areas.empty() ? 0 : std::ranges::max(areas);
    const auto isTube = [&](int other, int label) {
        return other >= 0 && other != label && peaks[other] >= peaks[label] + MinContrast &&
               areas[other] >= HaloIslandShare * areas[label];
    };
    std::vector<int> byArea(areas.size());
    std::iota(byArea.begin(), byArea.end(), 0);
    std::ranges::sort(byArea, std::greater{}, [&](int part) { return areas[part]; });
    TRaster<int> reachedBy; // Made when first needed.
    // Whether the light from a part reaches such a tube, brighter by twice the contrast, within the window without
    // falling below its own mean level by the contrast, and reaches no other. A halo is much dimmer than its tube,
    // while noise leaves a piece of a tube apart from it about as bright, or between two stretches of it. The halo's
    // other islands that the light passes on its way, far smaller than the largest part it reaches, are no tubes of
    // their own: a strong halo holds many, and the light of a speck amid it reaches some of them.
    const auto joinedByHalo = [&](int label, const QRect& around) {
        const int floor = meanLevels[label] - MinContrast;
        if (reachedBy.Cells.empty())
            reachedBy = TRaster<int>(classes.Width, classes.Height, -1);
        std::vector<QPoint> queue = parts.Pixels[label];
        for (const QPoint at : queue)
            reachedBy[at] = label;
        std::vector<int> tubes;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int other = labels[queue[next]];
            if (other != label && other >= 0 && isTube(other, label) && std::ranges::find(tubes, other) == tubes.end())
                tubes.push_back(other);
            ForNeighbours(classes, queue[next], [&](QPoint at) {
                if (reachedBy[at] != label && InRect(around, at) && levels[at] >= floor) {
                    reachedBy[at] = label;
                    queue.push_back(at);
                }
            });
        }
        if (tubes.empty())
            return false;
        const int widest = std::ranges::max(tubes, {}, [&](int part) { return areas[part]; });
        std::erase_if(tubes, [&](int part) { return PassedIslandShare * areas[part] < areas[widest]; });
        return tubes.size() == 1 && peaks[widest] >= peaks[label] + 2 * MinContrast;
    };
    for (int label = 0; label < std::ssize(peaks); ++label) {
        if (HaloIslandShare * areas[label] > largest)
            continue;
        const QRect around = boxes[label].adjusted(-MaxTubeWidth, -MaxTubeWidth, MaxTubeWidth, MaxTubeWidth) & image;
        // Only the few parts large enough to be its tube are looked for, where their boxes meet the window.
        bool besideTube = false;
        for (auto other = byArea.begin(); other != byArea.end() && !besideTube; ++other) {
            if (areas[*other] < HaloIslandShare * areas[label])
                break;
            if (!isTube(*other, label) || !boxes[*other].intersects(around))
                continue;
            const QRect overlap = boxes[*other] & around;
            for (int y = overlap.top(); y <= overlap.bottom() && !besideTube; ++y) {
                for (int x = overlap.left(); x <= overlap.right() && !besideTube; ++x)
                    besideTube = labels(x, y) == *other;
            }
        }
        if (!besideTube || (clearParts[label] && !joinedByHalo(label, around)))
            continue;
        // A bit of a wide tube's ragged edge is too short to leave a line of its own, and leaving it out would notch
        // the tube.
        const std::vector<QPoint> contacts =
            Contacts(classes, parts, label, [&](QPoint at) { return labels[at] != label; });
        if (!contacts.empty() && (std::max(boxes[label].width(), boxes[label].height()) < MaxTubeWidth / 2 ||
                                  IsNeck(classes, parts, label, contacts, around)))
            continue;
        for (int y = boxes[label].top(); y <= boxes[label].bottom(); ++y) {
            for (int x = boxes[label].left(); x <= boxes[label].right(); ++x) {
                if (labels(x, y) == label)
                    classes(x, y) = 0;
            }
        }
    }
}

/// The pockets of lit pixels that did not stand out (judged 2) where those that did (judged 1) enclose them, and whose
/// light is on average as bright, within the contrast, as the brightest within half the widest tube's width: the
/// middle of a wide tube that the camera burnt out, where its halo is as bright as its face and fills its surroundings.
/// The glow in a loop's hole, or between a tube's arms, is dimmer than the tube around it. Pockets of at most
/// smallHole pixels are left out. Levels are smoothed.
std::vector<std::vector<QPoint>> FacesAmidHalo(const TRaster<std::uint8_t>& judged, const TRaster<std::uint8_t>& levels,
                                               int smallHole)
{
    const std::array<QPoint, 4> steps{QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};
    TMask reached(judged.Width, judged.Height);
    std::vector<std::vector<QPoint>> faces;
    std::vector<QPoint> pocket;
    for (int y = 0; y < judged.Height; ++y) {
        const std::uint8_t *judgedRow = &judged(0, y), *end = judgedRow + judged.Width;
        for (const std::uint8_t* found = std::find(judgedRow, end, 2); found != end;
             found = std::find(found + 1, end, 2)) {
            const auto x = static_cast<int>(found - judgedRow);
            if (reached(x, y))
                continue;
            pocket = {{x, y}};
            reached(x, y) = 1;
            bool enclosed = true;
            std::int64_t levelSum = 0;
            int left = x, top = y, right = x, bottom = y;
            for (std::size_t next = 0; next < pocket.size(); ++next) {
                const QPoint at = pocket[next];
                levelSum += levels[at];
                left = std::min(left, at.x());
                right = std::max(right, at.x());
                top = std::min(top, at.y());
                bottom = std::max(bottom, at.y());
                for (const QPoint step : steps) {
                    const QPoint cell = at + step;
                    if (cell != judged.Clamp(cell) || judged[cell] == 0)
                        enclosed = false;
                    else if (judged[cell] == 2 && !std::exchange(reached[cell], 1))
                        pocket.push_back(cell);
                }
            }
            if (!enclosed || std::ssize(pocket) <= smallHole)
                continue;
            const QRect around =
                QRect(QPoint(left, top), QPoint(right, bottom))
                    .adjusted(-MaxTubeWidth / 2, -MaxTubeWidth / 2, MaxTubeWidth / 2, MaxTubeWidth / 2) &
                QRect(0, 0, judged.Width, judged.Height);
            int brightest = 0;
            for (int v = around.top(); v <= around.bottom(); ++v) {
                const std::uint8_t* row = &levels(around.left(), v);
                brightest = std::max<int>(brightest, *std::max_element(row, row + around.width()));
            }
            if (levelSum + MinContrast * std::ssize(pocket) >= brightest * std::ssize(pocket))
                faces.push_back(pocket);
        }
    }
    return faces;
}

/// The colour at the edges of a tube around a pale sample's click. Walking from the click in each of the eight
/// directions, an edge is the last pixel bright enough before the light falls below the threshold, within the widest
/// tube's width and without growing brighter by the contrast on the way, as it would on to another tube, with the dark
/// beyond it reaching as far again. The 3 × 3 pixels of the edges give the colour where the walk the opposite way
/// finds an edge too: across a tube that no other tube's glow tints. Where none is found, as between close tubes,
/// there is none.
std::optional<THueSaturation> RimAround(const TSummedArea& sums, const TRaster<std::uint8_t>& brightness, QPoint click,
                                        int threshold, const QImage& image)
{
    if (brightness[click] < threshold)
        return {};
    const auto darkBeyond = [&](QPoint edge, QPoint step, int reach) {
        for (QPoint cell = edge + step; cell == brightness.Clamp(cell) && reach > 0; cell += step, --reach) {
            if (brightness[cell] >= threshold)
                return false;
        }
        return true;
    };
    const auto edgeOn = [&](QPoint step) -> std::optional<QPoint> {
        int dimmest = brightness[click];
        for (int k = 1; k <= MaxTubeWidth && click + step * k == brightness.Clamp(click + step * k); ++k) {
            const QPoint cell = click + step * k;
            if (brightness[cell] > dimmest + MinContrast)
                return {};
            if (brightness[cell] < threshold) {
                if (!darkBeyond(cell, step, k))
                    return {};
                return cell - step;
            }
            dimmest = std::min<int>(dimmest, brightness[cell]);
        }
        return {};
    };
    TColorIntegral edges;
    bool found = false;
    for (const QPoint step : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1)}) {
        const std::optional<QPoint> one = edgeOn(step), other = edgeOn(-step);
        if (one && other) {
            edges = edges + sums.Over(WindowAround(*one, 1, image.size())) +
                    sums.Over(WindowAround(*other, 1, image.size()));
            found = true;
        }
    }
    if (!found)
        return {};
    return RgbToHueSaturation(edges.Red, edges.Green, edges.Blue);
}

} // namespace

TNeonPhotoInk SampleNeonInk(const QImage& bitmap, QPoint at)
{
    TColorIntegral weighted;
    int weight = 0, count = 0, peak = 0;
    for (const TNeonPixel pixel : PixelsOf(bitmap.copy(WindowAround(at, SampleRadius, bitmap.size()))).Cells) {
        const TColorIntegral colour = TColorIntegral::Of(pixel);
        peak = std::max(peak, colour.Brightness);
        if (colour.Brightness >= MinSamplePixelBrightness) {
            weighted = weighted + colour * colour.Brightness;
            weight += colour.Brightness;
            ++count;
        }
    }
    if (count == 0 || weight / count < MinSampleMeanBrightness)
        throw EGeometryError("Neonun parlak çizgisine tıklayın.");
    const auto [hue, saturation] = RgbToHueSaturation(weighted.Red, weighted.Green, weighted.Blue);
    return {hue, saturation, peak, qRgb(weighted.Red / weight, weighted.Green / weight, weighted.Blue / weight), at};
}

TPixelClasses ClassifyPixels(const QImage& workImage, const std::vector<TNeonPhotoInk>& samples, int sensitivity,
                             bool tubeCentre)
{
    const TRaster<TNeonPixel> pixels = PixelsOf(workImage);
    const QSize size = workImage.size();
    const int threshold = 239 - sensitivity * 113 / 100;
    const int surroundingsRadius = std::max(MinSurroundingsRadius, std::max(pixels.Width, pixels.Height) / 55);
    TPixelClasses result{{pixels.Width, pixels.Height}, {}, {pixels.Width, pixels.Height}};
    result.Brightness = TRaster<std::uint8_t>(pixels.Width, pixels.Height);
    std::ranges::transform(pixels.Cells, result.Brightness.Cells.begin(), PixelBrightness);
    // In bytes, which keep the walks from a pixel in the cache.
    const TRaster<std::uint8_t>& brightnesses = result.Brightness;
    const TSummedArea sums(pixels, brightnesses);
    // A rim tells more than the sample where it shows a colour that a burnt-out core hid, of the sample's hue where the
    // sample shows one, or where it is pale too around a white sample: then the tube is white.
    std::vector<TNeonPhotoInk> inks = samples;
    for (TNeonPhotoInk& ink : inks) {
        if (ink.Saturation >= PaleSaturation || !ink.ClickedAt || !workImage.rect().contains(*ink.ClickedAt))
            continue;
        const std::optional<THueSaturation> rim = RimAround(sums, brightnesses, *ink.ClickedAt, threshold, workImage);
        const bool white = rim && rim->Saturation < PaleSaturation && ink.Saturation < SameColourReach;
        const bool coloured = rim && rim->Saturation >= PaleSaturation && rim->Saturation >= 2 * ink.Saturation &&
                              (ink.Saturation < SameColourReach || HueDistance(ink, *rim) < sensitivity / 180.0 + 0.5);
        if (white || coloured)
            ink.Rim = rim;
    }
    // How bright each pixel is taken to be, and where its colour is measured: itself where it reaches the threshold,
    // the LEDs beside it in a dip between them, else nothing. A dip falls to half the threshold at worst. The glow
    // between two close tubes can be brighter than the threshold, but not than the tubes; a dip between two LEDs
    // that looks like it along the tube is told apart across it.
    TRaster<TLitPixel> lit(pixels.Width, pixels.Height);
    TGlowLevels levels{BoxMeans(brightnesses), brightnesses, threshold};
    // Without samples, close tubes that burn out white are told apart by the least of their channels. So are they where
    // two samples are alike, each fitting the other's ink about as well as its own: their colours cannot tell those
    // tubes apart, as two samples taken on white cores side by side show, and pixel by pixel the inks would split them.
    const bool alikeSamples = std::ranges::any_of(inks, [&](const TNeonPhotoInk& ink) {
        return std::ranges::any_of(inks, [&](const TNeonPhotoInk& other) {
            return &other != &ink && InkCost(ink, {other.Hue, other.Saturation}, sensitivity) < AlikeCost &&
                   InkCost(other, {ink.Hue, ink.Saturation}, sensitivity) < AlikeCost;
        });
    });
    std::optional<TGlowLevels> leastLevels;
    TRaster<std::uint8_t> leastChannels;
    if (samples.empty() || alikeSamples) {
        leastChannels = TRaster<std::uint8_t>(pixels.Width, pixels.Height);
        std::ranges::transform(pixels.Cells, leastChannels.Cells.begin(),
                               [](TNeonPixel pixel) { return static_cast<std::uint8_t>(LeastChannel(pixel)); });
        leastLevels.emplace(BoxMeans(leastChannels), brightnesses, threshold);
    }
    const TGlowLevels* const paleLevels = leastLevels ? &*leastLevels : nullptr;
    // Between tubes of different colours the glows mix, which the mean of the channels tells apart.
    TRaster<std::uint8_t> channelMeans(pixels.Width, pixels.Height);
    std::ranges::transform(pixels.Cells, channelMeans.Cells.begin(), [](TNeonPixel pixel) {
        return static_cast<std::uint8_t>((pixel.Red + pixel.Green + pixel.Blue) / 3);
    });
    const TGlowLevels meanLevels{BoxMeans(channelMeans), brightnesses, threshold};
    const auto glowAt = [&](QPoint at) {
        const std::optional<TGlowBetweenTubes> glow = GlowBetweenTubes(levels, paleLevels, at);
        return glow ? glow : MixedGlowBetweenTubes(levels, meanLevels, at);
    };
    // A tube whose light is at the threshold is lit whole where noise scatters its pixels on both sides of it.
    const int noiseReach = NoiseReach(brightnesses, levels.Smooth);
    // A tube of a deep colour that the camera shows rightly, not burnt out: the brightness weighs in the lesser
    // channels, so a deep blue or red whose own channel is lit near its top stays under the threshold that a white tube
    // as lit passes. It is lit where its largest channel reaches the threshold, as a white tube's light does, but not
    // within a halo's reach of light above the threshold by the contrast: the halo round a tube that the camera burnt
    // out is of a deep colour too. The highest means along the rows are made when first wanted, by whichever band of
    // rows first wants them.
    TRaster<std::uint8_t> hotAlongRows;
    std::once_flag hotAlongRowsMade;
    const auto litInItsColour = [&](QPoint at) {
        const TNeonPixel pixel = pixels[at];
        if (LargestChannel(pixel) < threshold)
            return false;
        std::call_once(hotAlongRowsMade, [&] { hotAlongRows = RowPeaks(levels.Smooth, MaxHaloReach); });
        for (int y = std::max(0, at.y() - MaxHaloReach); y <= std::min(pixels.Height - 1, at.y() + MaxHaloReach); ++y) {
            if (hotAlongRows(at.x(), y) >= threshold + MinContrast)
                return false;
        }
        return true;
    };
    // Within that reach an LED tube of such a colour is still lit between its LEDs, where they are brighter than the
    // threshold by the contrast and its colour falls to the dark across it, under half the threshold as a dip does at
    // worst: its own LEDs are that light. It is asked only where no dip between LEDs lit the pixel by its brightness,
    // which then keeps its LEDs' brightness. The means of the largest channels are made when first wanted.
    TRaster<std::uint8_t> largestChannels;
    std::once_flag largestChannelsMade;
    const auto dipInItsColour = [&](QPoint at) {
        const TNeonPixel pixel = pixels[at];
        if (LargestChannel(pixel) < threshold)
            return false;
        std::call_once(largestChannelsMade, [&] {
            TRaster<std::uint8_t> largest(pixels.Width, pixels.Height);
            std::ranges::transform(pixels.Cells, largest.Cells.begin(),
                                   [](TNeonPixel cell) { return static_cast<std::uint8_t>(LargestChannel(cell)); });
            largestChannels = BoxMeans(largest);
        });
        return DipInItsColour(largestChannels, levels.Smooth, at, brightnesses[at], threshold / 2);
    };
    TRaster<std::uint8_t> between(pixels.Width, pixels.Height), ways(pixels.Width, pixels.Height);
    TRaster<std::uint8_t> inLeast(leastLevels ? pixels.Width : 0, leastLevels ? pixels.Height : 0);
    // Most photos show no LED tube and no glow running on between tubes, whose passes are then left out. Each pixel is
    // judged by itself, so the rows are shared out among the cores.
    bool dips = false;
    TGlowKind mostGlow = NoGlow;
    std::mutex summing;
    ForRowBands(pixels.Height, [&](int firstRow, int endRow) {
        bool bandDips = false;
        TGlowKind bandGlow = NoGlow;
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < pixels.Width; ++x) {
                const int own = brightnesses(x, y);
                // Most of a photo is the dark, which none of the tests below lights and which stays unlit.
                if (own < threshold / 2 && own + 2 * noiseReach < threshold && LargestChannel(pixels(x, y)) < threshold)
                    continue;
                if (own < threshold && own + 2 * noiseReach >= threshold &&
                    AtThresholdAmidNoise(levels.Smooth, {x, y}, threshold, noiseReach))
                    lit(x, y) = {own, {x, y}};
                else if (own < threshold && litInItsColour({x, y}))
                    lit(x, y) = {own, {x, y}};
                else if (own < threshold) {
                    lit(x, y) =
                        own >= threshold / 2 ? DipBetweenLeds(brightnesses, pixels, {x, y}, threshold) : TLitPixel{};
                    if (lit(x, y).Brightness == 0 && dipInItsColour({x, y}))
                        lit(x, y) = {own, {x, y}};
                } else if (const std::optional<TGlowBetweenTubes> glow = glowAt({x, y})) {
                    lit(x, y) = DipBetweenLeds(brightnesses, pixels, {x, y}, threshold);
                    if (lit(x, y).Brightness == 0 && !glow->RunsOn)
                        lit(x, y) = DipAmidNoise(levels.Smooth, pixels, {x, y}, threshold);
                    if (lit(x, y).Brightness == 0) {
                        const TGlowKind kind = !glow->TowardsEnds.isNull() ? PastEnds
                                               : glow->RunsOn              ? RunningOn
                                                                           : Between;
                        between(x, y) = kind;
                        ways(x, y) = static_cast<std::uint8_t>(glow->Across);
                        if (glow->InLeastChannel)
                            inLeast(x, y) = glow->DipsInBrightness ? DipsInBrightness : InLeastOnly;
                        bandGlow = std::max(bandGlow, kind);
                    } else if (glow->InLeastChannel) {
                        lit(x, y) = {own, {x, y}};
                    }
                } else {
                    lit(x, y) = {own, {x, y}};
                }
                bandDips = bandDips || lit(x, y).AsItsLeds;
            }
        }
        const std::scoped_lock lock(summing);
        dips = dips || bandDips;
        mostGlow = std::max(mostGlow, bandGlow);
    });
    // The glow between two close tubes runs on along them from end to end. In noise the least channel shows it only in
    // pieces, which would cut the tubes' pixels into pieces too, and a run of pieces that stops short of the lit band's
    // far ends forks one tube into the other where it stops: the pixels of such a run are taken back, after it was
    // followed through its pieces, and so are those of a run that at most of its pixels would leave two tubes merged on
    // one side. Where the brightness shows the same gap in between, as glow that runs on, the gap goes on there, and
    // the run is measured with it to the band's ends. The short dips in the brightness that a run went through are left
    // as the dips they were when it is taken back, so that taking a run back leaves the light as it was before: lit,
    // they would fill the dips that part a deep coloured tube from two pale ones beside it, and join those two around
    // its ends. Pieces closer than the glow beside a thin tube make one run; the glow beside the next tube lies
    // farther. The runs kept are then carried on past the tubes' ends.
    if (leastLevels) {
        FollowLeastGapRuns(lit, between, ways, inLeast, leastChannels, brightnesses);
        BridgeLeastGapBreaks(lit, between, ways, inLeast, leastChannels, brightnesses);
        constexpr int PieceReach = 2;
        TRaster<std::uint8_t> nearLeast(pixels.Width, pixels.Height);
        for (int y = 0; y < pixels.Height; ++y) {
            for (int x = 0; x < pixels.Width; ++x) {
                if (inLeast(x, y) == 0 && between(x, y) < RunningOn)
                    continue;
                for (int dy = std::max(0, y - PieceReach); dy <= std::min(pixels.Height - 1, y + PieceReach); ++dy) {
                    for (int dx = std::max(0, x - PieceReach); dx <= std::min(pixels.Width - 1, x + PieceReach); ++dx)
                        nearLeast(dx, dy) = 1;
                }
            }
        }
        const TConnectedParts runs = ConnectedParts(nearLeast, [&](QPoint at) { return nearLeast[at] != 0; });
        const TConnectedParts bands =
            ConnectedParts(between, [&](QPoint at) { return between[at] != NoGlow || lit[at].Brightness > 0; });
        for (const std::vector<QPoint>& near : runs.Pixels) {
            std::vector<QPoint> run;
            std::ranges::copy_if(near, std::back_inserter(run), [&](QPoint at) { return inLeast[at] != 0; });
            if (run.empty())
                continue;
            std::vector<QPoint> gap;
            std::ranges::copy_if(near, std::back_inserter(gap),
                                 [&](QPoint at) { return inLeast[at] != 0 || between[at] >= RunningOn; });
            const std::vector<QPoint>& band = bands.Pixels[bands.PartOf[run.front()]];
            const auto merged = std::ranges::count_if(run, [&](QPoint at) {
                return LeavesTubesMerged(at, AcrossTubes[ways[at]], between, leastChannels, brightnesses, threshold);
            });
            if (std::ssize(run) >= MinLeastGlowRun && PartExtent(gap) + 2 * MaxTubeWidth >= PartExtent(band) &&
                2 * merged < std::ssize(run))
                continue;
            for (const QPoint at : run) {
                if (inLeast[at] == DipsInBrightness) {
                    between[at] = Between;
                    inLeast[at] = NotInLeast;
                    continue;
                }
                lit[at] = {brightnesses[at], at};
                between[at] = NoGlow;
            }
        }
        ExtendLeastGapPastEnds(lit, between, ways, inLeast, leastChannels, levels);
        // The passes for the glow left out are left out as before.
        mostGlow = between.Cells.empty() ? NoGlow : static_cast<TGlowKind>(std::ranges::max(between.Cells));
    }
    if (dips) {
        FillDipNotches(lit, brightnesses, threshold);
        CloseCracksAtDips(lit, brightnesses, threshold);
        FillEndsPastLeds(lit, brightnesses, threshold);
        FillDipPockets(lit, between, brightnesses, threshold);
    }
    if (mostGlow == PastEnds) {
        for (int y = 0; y < pixels.Height; ++y) {
            for (int x = 0; x < pixels.Width; ++x) {
                if (between(x, y) == PastEnds)
                    ExtendGapPastEnds(lit, between, ways, brightnesses, {x, y}, glowAt({x, y})->TowardsEnds);
            }
        }
    }
    // Each of these works only from the glow that runs on, or from two lit pixels beside it.
    if (mostGlow >= RunningOn) {
        std::optional<std::array<TRaster<std::uint8_t>, 3>> channels;
        if (samples.empty()) {
            channels.emplace();
            for (std::size_t channel = 0; channel < channels->size(); ++channel) {
                (*channels)[channel] = TRaster<std::uint8_t>(pixels.Width, pixels.Height);
                std::ranges::transform(pixels.Cells, (*channels)[channel].Cells.begin(), [channel](TNeonPixel pixel) {
                    return channel == 0 ? pixel.Red : channel == 1 ? pixel.Green : pixel.Blue;
                });
            }
        }
        FollowGapRuns(lit, between, ways, brightnesses, channels ? &*channels : nullptr);
        CloseGapSteps(lit, between, ways, brightnesses);
        FadePastWideEnds(lit, between, ways, levels);
        CloseGapCorners(lit, between);
        CloseDarkGapCorners(lit, brightnesses, threshold);
    }
    TRaster<std::uint8_t> spots(pixels.Width, pixels.Height);
    // The brightest light within half the widest tube of a pixel, looked for only where the tube-centre trace asks.
    TRaster<std::uint8_t> rowPeaks;
    const auto brightestNear = [&](QPoint at) {
        int brightest = 0;
        for (int y = std::max(0, at.y() - MaxTubeWidth / 2);
             y <= std::min(rowPeaks.Height - 1, at.y() + MaxTubeWidth / 2); ++y)
            brightest = std::max<int>(brightest, rowPeaks(at.x(), y));
        return brightest;
    };
    if (tubeCentre) {
        rowPeaks = RowPeaks(levels.Smooth, MaxTubeWidth / 2);
        TRaster<std::uint8_t> wanted(pixels.Width, pixels.Height);
        std::ranges::transform(lit.Cells, wanted.Cells.begin(), [](TLitPixel pixel) { return pixel.Brightness > 0; });
        result.Ridges = DetectRidges(pixels, wanted, &spots);
    }

    // Brighter by the contrast than the mean of the surroundings; a pixel in the middle of a wide tube on its bright
    // glow is at least as bright as the mean of its surroundings, and brighter than that of wider ones. The glow
    // between two arms of a tube is dimmer than the mean of its surroundings. A dip between LEDs that stays above the
    // threshold, or that lies plainly in its tube, is judged as bright as its LEDs: in the middle of a wide LED tube
    // the LEDs fill its surroundings.
    const auto above = [&](QPoint at, int brightness, int radius, int contrast) {
        const QRect window = WindowAround(at, radius, size);
        return (brightness - contrast) * window.width() * window.height() >= sums.Over(window).Brightness;
    };
    const auto standsOut = [&](QPoint at, int brightness) {
        return above(at, brightness, surroundingsRadius, MinContrast) ||
               (above(at, brightness, surroundingsRadius, 0) &&
                above(at, brightness, WideSurroundings * surroundingsRadius, MinContrast));
    };
    // A tube between two others close by lies in their light: it need not stand out from its surroundings, but it does
    // from the glow between it and either of them. Across it, within the widest tube's width on either side, that glow
    // comes before the dark, lying across the tubes that way or the next, as along a curve, and where it is dimmest it
    // is dimmer than the pixel's mean by the contrast. The glow in the wedges beside a crossing lies across the other
    // way.
    const auto betweenGlows = [&](QPoint at) {
        if (mostGlow == NoGlow)
            return false;
        // The ways across lie 45 degrees apart, the first next to the last.
        const auto nearWay = [](int one, int other) { return std::abs(one - other) != 2; };
        const auto glowMet = [&](QPoint step, int way) {
            // The glow between tubes is as wide as the reach of a dip at most.
            const int last = between.StepsInside(at, step, MaxTubeWidth + MaxDipReach);
            int k = 1;
            for (; k <= last && between[at + step * k] == NoGlow; ++k) {
                if (lit[at + step * k].Brightness == 0 || k == MaxTubeWidth)
                    return false;
            }
            int dimmest = BurntOut;
            for (; k <= last && between[at + step * k] != NoGlow && nearWay(ways[at + step * k], way); ++k)
                dimmest = std::min<int>(dimmest, levels.Smooth[at + step * k]);
            return dimmest + MinContrast <= levels.Smooth[at];
        };
        for (int way = 0; way < std::ssize(AcrossTubes); ++way) {
            if (glowMet(AcrossTubes[way], way) && glowMet(-AcrossTubes[way], way))
                return true;
        }
        return false;
    };
    // By both methods, as the samples are taken: two samples of the glow beside a tube lie on another tube where one
    // runs close by, and where the wall tints a faint glow, and gave the pixel to another ink.
    const auto colourAt = [&](QPoint at) {
        const TColorIntegral sum = sums.Over(WindowAround(at, SampleRadius, size));
        return RgbToHueSaturation(sum.Red, sum.Green, sum.Blue);
    };
    // An ink is chosen by the brightest of a pixel and the eight beside it. Between two LEDs the middle of an LED tube
    // is much dimmer than an LED's burnt-out core, where a sample's peak lies, but a brighter pixel lies beside it; the
    // glow beside a tube fades away from its edge.
    TRaster<TInkChoice> choices =
        inks.empty() ? TRaster<TInkChoice>() : TRaster<TInkChoice>(pixels.Width, pixels.Height);
    // A pixel that dips between two LEDs of a plain tube is as bright as the brightest light around the dimmer of
    // them, else as its own peak; the glow beside a tube, and between two tubes, is not such a dip. A pixel already
    // taken for such a dip, or filled as one between the LEDs, is its tube's: an LED's core burns out where the
    // sample is taken while the light between the LEDs and on their slopes does not, and the climb towards an LED
    // that gave the dip its light stops short of its core wherever noise or the camera's blocks leave a bump on
    // its slope.
    const auto ledsLight = [&](QPoint at, int peak) {
        if (lit[at].AsItsLeds)
            return BurntOut;
        const TLitPixel dip = DipBetweenLeds(brightnesses, pixels, at, threshold);
        return dip.AsItsLeds ? std::max(peak, BrightestAround(brightnesses, dip.ColourAt)) : peak;
    };
    // Where a pixel stands out from its nearer surroundings by the contrast, not only from the wider ones.
    TRaster<std::uint8_t> clear(pixels.Width, pixels.Height);
    std::array<std::uint8_t, MaxNeonInks> sameColour{};
    for (std::size_t i = 0; i < inks.size(); ++i) {
        for (std::size_t k = 0; k < inks.size(); ++k)
            sameColour[i] |= static_cast<std::uint8_t>(SameTubeColour(inks[i], inks[k], sensitivity) << k);
    }
    // A pixel taken for a tube: by the tube-centre method one without a ridge is lit, else it gets its ink.
    const auto take = [&](QPoint at) {
        if (tubeCentre && result.Ridges[at].Score == 0) {
            const bool asBright = levels.Smooth[at] + MinContrast > brightestNear(at);
            result.Lit[at] = (spots[at] ? LitSpot : LitFlat) | (asBright ? LitAsBright : 0);
            // The flat middle of a tube between two others has no ridge of its own in their light, nor has a dip
            // between LEDs of a plain tube: its light dips along the tube, and the ridges beside it run across the
            // tube, along its LEDs. Left out, such dips would hole a wide LED tube at every dip.
            if (!lit[at].AsItsLeds && (!asBright || !betweenGlows(at)))
                return;
        }
        const QPoint measuredAt = lit[at].ColourAt;
        if (inks.empty())
            result.Classes[at] = 1;
        else {
            const int peak = BrightestAround(brightnesses, measuredAt);
            choices[at] = ChooseInk(inks, sameColour, peak, colourAt(measuredAt), sensitivity,
                                    [&] { return ledsLight(at, peak); });
        }
    };
    // By the bright areas, the glow of a tube that burnt out white is left out where the camera burnt it out as
    // brightly in the tube's colour; the tube-centre method takes a tube's middle from its ridges. An LED tube burnt
    // out white at its LEDs shows its own colour between them, burnt out too, as such a glow would: where the photo
    // shows LED dips, every glow keeps its light.
    const TRaster<std::uint8_t> whiteCoresHalo =
        tubeCentre || dips ? TRaster<std::uint8_t>() : HaloOfWhiteCores(lit, levels.Smooth, meanLevels.Smooth);
    // 1 where a lit pixel stood out, 2 where it did not.
    TRaster<std::uint8_t> judged(pixels.Width, pixels.Height);
    ForRowBands(pixels.Height, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < pixels.Width; ++x) {
                if (lit(x, y).Brightness == 0 || (!whiteCoresHalo.Cells.empty() && whiteCoresHalo(x, y) != 0))
                    continue;
                const int brightness =
                    brightnesses(x, y) >= threshold || lit(x, y).AsItsLeds ? lit(x, y).Brightness : brightnesses(x, y);
                if (!standsOut({x, y}, brightness) && !betweenGlows({x, y})) {
                    judged(x, y) = 2;
                    continue;
                }
                judged(x, y) = 1;
                clear(x, y) = above({x, y}, brightness, surroundingsRadius, MinContrast);
                take({x, y});
            }
        }
    });
    // The bright areas' mask fills its small holes later, but for a small loop's hole, which it keeps; the tube-centre
    // method takes a pocket's lit pixels only where the tube's cells enclose them, and a small hole left among them
    // would open a wide tube's flat middle.
    const int smallHole = tubeCentre ? 0 : std::max(2, std::max(pixels.Width, pixels.Height) / 45);
    for (const std::vector<QPoint>& face : FacesAmidHalo(judged, levels.Smooth, smallHole))
        std::ranges::for_each(face, take);
    if (inks.empty()) {
        DropHaloIslands(result.Classes, lit, clear, levels.Smooth);
        return result;
    }
    const auto cost = [&](QPoint at, std::size_t ink) {
        return InkCost(inks[ink], colourAt(lit[at].ColourAt), sensitivity);
    };
    TakeClickedTubes(choices, result.Lit, brightnesses, pixels, inks, sameColour, sensitivity, cost);
    SettleAlikeInks(choices, inks, cost);
    std::ranges::transform(choices.Cells, result.Classes.Cells.begin(), [](TInkChoice choice) { return choice.Ink; });
    DropHaloIslands(result.Classes, lit, clear, levels.Smooth);
    return result;
}
