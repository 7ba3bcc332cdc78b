#pragma once

#include "designer/modules/neon/uNeonRidges.h"

#include <QImage>

#include <optional>

constexpr std::size_t MaxNeonInks = 8;

/// One colour sample, taken on a tube.
struct TNeonPhotoInk {
    double Hue = 0;
    double Saturation = 0;
    int Peak = 0; ///< The highest brightness in the sample.
    QRgb Color = 0;
    /// The pixel clicked, in the bitmap's pixels: it lies on the sampled tube.
    std::optional<QPoint> ClickedAt;
    /// The colour at the sampled tube's edge around the click, which the tracer finds for a pale sample: a burnt-out
    /// core shows no colour, and its tube's rim and glow show the tube's own.
    std::optional<THueSaturation> Rim;
};

/// Samples the 9 × 9 pixels around a click. Raises EGeometryError when they are dark.
TNeonPhotoInk SampleNeonInk(const QImage& bitmap, QPoint at);

struct TPixelClasses {
    /// 0 for the background, else the ink's number counted from 1; without inks every neon pixel is 1.
    TRaster<std::uint8_t> Classes;
    TRaster<TPhotoRidge> Ridges; ///< By the tube-centre method only.
    /// By the tube-centre method, where a pixel without a ridge is bright enough and stands out from its surroundings:
    /// LitSpot where its light curves down in every direction, as at the tip of a tight bend, else LitFlat, as in the
    /// flat middle of a wide tube that the camera burnt out; with LitAsBright where it is about as bright as the
    /// brightest light within half the widest tube's width, as in the middle of a crossing, where the light of both
    /// tubes falls, but not in the glow beside a tube or in a small loop's hole.
    TRaster<std::uint8_t> Lit;
    TRaster<std::uint8_t> Brightness; ///< Of each pixel, 0 to 255.
};

/// Decides which pixels of a work image belong to a tube, and to which ink. The sensitivity runs from 0 to 100. Where
/// the inks were clicked is given in the work image's pixels.
TPixelClasses ClassifyPixels(const QImage& workImage, const std::vector<TNeonPhotoInk>& inks, int sensitivity,
                             bool tubeCentre);
