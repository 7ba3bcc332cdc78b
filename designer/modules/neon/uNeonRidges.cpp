#include "designer/modules/neon/uNeonRidges.h"

#include <array>
#include <limits>
#include <numbers>
#include <numeric>

namespace {

constexpr double RidgeScales[] = {0.85, 1.4, 2.2, 3.5, 5.5, 8.0};
constexpr double MinRidgeStrength = 16;
/// A wide tube that the camera burnt out is flat across its middle, and a bright halo blows it wider than the widest
/// scale sees whole: there its light curves down across it by less than a ridge's least strength, only its rims have
/// ridges, and the tube centres followed those. Where a pixel is burnt out this far, this share of that strength at
/// the widest scale makes its ridge.
constexpr int FlatTopBrightness = 245;
constexpr double FlatTopStrengthShare = 0.5;
/// More curvature along the ridge than this share of that across it makes a blob, not a line.
constexpr double MaxCurvatureAlong = 0.7;

std::vector<float> GaussianKernel(double sigma)
{
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> weights;
    for (int tap = -radius; tap <= radius; ++tap)
        weights.push_back(static_cast<float>(std::exp(-0.5 * (tap / sigma) * (tap / sigma))));
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

/// Each sum is that of weights[tap] × rows[tap][i] over the taps, added in the taps' order. Sixteen sums at a time
/// stay in vector registers over all the taps, rather than going to memory and back at each.
void WeightedSums(float* sums, const std::vector<const float*>& rows, const std::vector<float>& weights, int count)
{
    constexpr int Block = 16;
    const std::size_t taps = weights.size();
    int i = 0;
    for (; i + Block <= count; i += Block) {
        std::array<float, Block> block{};
        for (std::size_t tap = 0; tap < taps; ++tap) {
            const float* values = rows[tap] + i;
            for (int k = 0; k < Block; ++k)
                block[k] += weights[tap] * values[k];
        }
        std::ranges::copy(block, sums + i);
    }
    for (; i < count; ++i) {
        float sum = 0;
        for (std::size_t tap = 0; tap < taps; ++tap)
            sum += weights[tap] * rows[tap][i];
        sums[i] = sum;
    }
}

/// The columns of a row from First to Last; none where Last < First.
struct TColumns {
    int First = std::numeric_limits<int>::max();
    int Last = -1;

    void Add(int first, int last)
    {
        First = std::min(First, first);
        Last = std::max(Last, last);
    }
    int Count() const { return Last - First + 1; }
};

/// Blurs the image into blurred, by way of alongRows, in the columns of each row that needed gives: the rest of both
/// is left as it was.
void Blur(const TRaster<float>& image, double sigma, const std::vector<TColumns>& needed, TRaster<float>& alongRows,
          TRaster<float>& blurred)
{
    const std::vector<float> kernel = GaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2), width = image.Width, height = image.Height;
    std::vector<TColumns> neededAlongRows(height);
    for (int y = 0; y < height; ++y) {
        for (int tap = 0; tap <= 2 * radius && needed[y].Count() > 0; ++tap)
            neededAlongRows[std::clamp(y + tap - radius, 0, height - 1)].Add(needed[y].First, needed[y].Last);
    }
    std::vector<float> padded(width + 2 * radius);
    std::vector<const float*> rows(kernel.size());
    for (int y = 0; y < height; ++y) {
        const TColumns columns = neededAlongRows[y];
        if (columns.Count() <= 0)
            continue;
        const float* row = &image(0, y);
        for (int x = columns.First - radius; x <= columns.Last + radius; ++x)
            padded[x + radius] = row[std::clamp(x, 0, width - 1)];
        for (int tap = 0; tap <= 2 * radius; ++tap)
            rows[tap] = &padded[columns.First + tap];
        WeightedSums(&alongRows(columns.First, y), rows, kernel, columns.Count());
    }
    for (int y = 0; y < height; ++y) {
        const TColumns columns = needed[y];
        if (columns.Count() <= 0)
            continue;
        for (int tap = 0; tap <= 2 * radius; ++tap)
            rows[tap] = &alongRows(columns.First, std::clamp(y + tap - radius, 0, height - 1));
        WeightedSums(&blurred(columns.First, y), rows, kernel, columns.Count());
    }
}

/// Replaces the ridge when this scale answers more strongly, by the eigenvalues of the Hessian, where the light curves
/// down across the ridge by at least the least strength. Returns whether the brightness curves down strongly in every
/// direction there, as at a bright spot or in the middle of a crossing.
bool ImproveRidge(TPhotoRidge& ridge, const TRaster<float>& smooth, int x, int y, double sigma, double minStrength)
{
    const auto at = [&](int dx, int dy) -> double { return smooth(x + dx, y + dy); };
    const double dxx = at(-1, 0) + at(1, 0) - 2 * at(0, 0);
    const double dyy = at(0, -1) + at(0, 1) - 2 * at(0, 0);
    const double dxy = (at(1, 1) - at(-1, 1) - at(1, -1) + at(-1, -1)) / 4;
    const double spread = std::sqrt((dxx - dyy) * (dxx - dyy) + 4 * dxy * dxy);
    const double across = (dxx + dyy - spread) / 2, along = (dxx + dyy + spread) / 2;
    // The score picks the scale that fits the tube best. Whether there is a tube at all is judged by its strength
    // normalised by the square of the scale, which does not fall with the tube's width as the score does.
    const double score = -across * sigma * std::sqrt(sigma);
    if (-across * sigma * sigma < minStrength)
        return false;
    if (std::abs(along) > MaxCurvatureAlong * -across)
        return along < 0;
    if (score <= ridge.Score)
        return false;

    // The normal turns by half the angle of (dxx - dyy, 2 dxy), taken by the half-angle formulas; its sign does not
    // matter.
    const double doubleCosine = spread > 0 ? (dxx - dyy) / spread : 1;
    const TPointD normal{-std::copysign(std::sqrt(std::max(0.0, (1 - doubleCosine) / 2)), dxy),
                         std::sqrt(std::max(0.0, (1 + doubleCosine) / 2))};
    const TPointD gradient{(at(1, 0) - at(-1, 0)) / 2, (at(0, 1) - at(0, -1)) / 2};
    const TPointD offset = normal * (-DotProduct(gradient, normal) / across);
    ridge = {float(score), float(offset.X), float(offset.Y), float(normal.X), float(normal.Y), float(sigma)};
    return false;
}

} // namespace

THueSaturation RgbToHueSaturation(double red, double green, double blue)
{
    const auto [least, largest] = std::minmax({red, green, blue});
    if (largest == 0)
        return {};
    return {std::atan2(std::numbers::sqrt3 * (green - blue), 2 * red - green - blue), (largest - least) / largest};
}

TRaster<TPhotoRidge> DetectRidges(const TRaster<TNeonPixel>& pixels, int minBrightness, TRaster<std::uint8_t>* spots)
{
    TRaster<std::uint8_t> wanted(pixels.Width, pixels.Height);
    std::ranges::transform(pixels.Cells, wanted.Cells.begin(),
                           [&](TNeonPixel pixel) { return PixelBrightness(pixel) >= minBrightness; });
    return DetectRidges(pixels, wanted, spots);
}

TRaster<TPhotoRidge> DetectRidges(const TRaster<TNeonPixel>& pixels, const TRaster<std::uint8_t>& wanted,
                                  TRaster<std::uint8_t>* spots)
{
    TRaster<float> brightness(pixels.Width, pixels.Height);
    std::ranges::transform(pixels.Cells, brightness.Cells.begin(), PixelBrightness);
    TRaster<TPhotoRidge> ridges(pixels.Width, pixels.Height);
    // The Hessian at a wanted pixel takes the blurred brightness of the pixels around it, and of those alone.
    std::vector<TColumns> needed(pixels.Height);
    std::vector<QPoint> wantedPixels;
    for (int y = 1; y < pixels.Height - 1; ++y) {
        for (int x = 1; x < pixels.Width - 1; ++x) {
            if (wanted(x, y)) {
                wantedPixels.emplace_back(x, y);
                for (int row = y - 1; row <= y + 1; ++row)
                    needed[row].Add(x - 1, x + 1);
            }
        }
    }
    TRaster<float> alongRows(pixels.Width, pixels.Height), smooth(pixels.Width, pixels.Height);
    for (const double sigma : RidgeScales) {
        Blur(brightness, sigma, needed, alongRows, smooth);
        const bool widest = sigma == RidgeScales[std::size(RidgeScales) - 1];
        for (const QPoint at : wantedPixels) {
            const double minStrength = widest && brightness[at] >= FlatTopBrightness
                                           ? FlatTopStrengthShare * MinRidgeStrength
                                           : MinRidgeStrength;
            if (ImproveRidge(ridges[at], smooth, at.x(), at.y(), sigma, minStrength) && spots)
                (*spots)[at] = 1;
        }
    }
    return ridges;
}
