#pragma once

#include "designer/modules/neon/uRaster.h"

// What the tracer measures in a photo's pixels: brightness, colour, and the bright ridge in the middle of a tube.

struct TNeonPixel {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

struct THueSaturation {
    double Hue = 0;        ///< Radians, -π to π.
    double Saturation = 0; ///< 0 to 1.
};

/// The best ridge response at a pixel; all 0 where there is none.
struct TPhotoRidge {
    float Score = 0;
    float OffsetX = 0; ///< From the pixel to the ridge's centre.
    float OffsetY = 0;
    float NormalX = 0; ///< The unit vector across the ridge.
    float NormalY = 0;
    float Sigma = 0; ///< The scale that gave the response.
};

/// A pixel's least and largest channels, asked of every pixel: by pairs, which the compiler does without branches.
inline int LeastChannel(TNeonPixel pixel)
{
    return std::min(std::min(pixel.Red, pixel.Green), pixel.Blue);
}
inline int LargestChannel(TNeonPixel pixel)
{
    return std::max(std::max(pixel.Red, pixel.Green), pixel.Blue);
}

/// 0 to 255: three parts of the largest channel and two of the middle one.
inline int PixelBrightness(TNeonPixel pixel)
{
    return (LargestChannel(pixel) + 2 * (pixel.Red + pixel.Green + pixel.Blue - LeastChannel(pixel))) / 5;
}

/// The channels may be sums: their common scale does not matter.
THueSaturation RgbToHueSaturation(double red, double green, double blue);

/// Finds bright lines of many widths. The outermost rows and columns never get a ridge. Spots, when given, is set to 1
/// where the brightness curves down in every direction: at bright spots and in the middles of crossings.
TRaster<TPhotoRidge> DetectRidges(const TRaster<TNeonPixel>& pixels, int minBrightness,
                                  TRaster<std::uint8_t>* spots = nullptr);
/// The same at the pixels marked 1 only.
TRaster<TPhotoRidge> DetectRidges(const TRaster<TNeonPixel>& pixels, const TRaster<std::uint8_t>& wanted,
                                  TRaster<std::uint8_t>* spots = nullptr);
