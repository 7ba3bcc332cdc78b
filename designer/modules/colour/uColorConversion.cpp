/*
 * Converts colours between RGB, HEX and CMYK and finds the RAL colour for a code, a caption or an
 * RGB value. The nearest RAL colour is sought in Lab space, where distance follows the eye better
 * than in RGB. Reading functions return no value for text they cannot use, so the caller decides
 * on the message.
 */
#include "designer/modules/colour/uColorConversion.h"

#include "common/uFormat.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

struct TLabValue {
    double L = 0, A = 0, B = 0;
};

// Undoes the sRGB gamma. Channel 10 is 0.0392, below the limit, and is divided to give 0.0030;
// from 11 (0.0431) on the power curve applies.
double Linearised(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The cube root with a straight line near zero. Both parts meet at the limit, where each gives
// 6/29. A ratio of 0 gives 16/116, which makes L exactly 0 for black.
double LabCurve(double ratio)
{
    return ratio > 216.0 / 24389 ? std::cbrt(ratio) : (ratio * 24389 / 27 + 16) / 116;
}

/// From sRGB through XYZ, with the D65 white point.
TLabValue RgbToLab(TRgbValue rgb)
{
    const double r = Linearised(rgb.R), g = Linearised(rgb.G), b = Linearised(rgb.B);
    // Each sum is divided by the white point's value, which is 1 for Y. White therefore comes out
    // near L 100, A 0, B 0.
    const double x = LabCurve((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047);
    const double y = LabCurve(0.2126729 * r + 0.7151522 * g + 0.0721750 * b);
    const double z = LabCurve((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Leaves out the root, which does not change which colour is nearest.
double SquaredDistance(const TLabValue& first, const TLabValue& second)
{
    const double l = first.L - second.L, a = first.A - second.A, b = first.B - second.B;
    return l * l + a * a + b * b;
}

} // namespace

QString RgbToHex(TRgbValue rgb)
{
    return Format("#%.2x%.2x%.2x", rgb.R, rgb.G, rgb.B);
}

std::optional<TRgbValue> TryHexToRgb(const QString& text)
{
    static const QRegularExpression pattern("^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$");
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Group 0 would be the whole match, so the channels are groups 1 to 3.
    const auto channel = [&](int group) { return static_cast<std::uint8_t>(match.captured(group).toInt(nullptr, 16)); };
    return TRgbValue{channel(1), channel(2), channel(3)};
}

// Black comes from the brightest channel, the inks from the distance to it. 56, 62, 66 gives K 100
// * 189 / 255 = 74.12, C 100 * 10 / 66 = 15.15, M 6.06 and Y 0. Pure black would divide by zero,
// so its inks are 0 and K is 100.
TCmykValue RgbToCmyk(TRgbValue rgb)
{
    const int brightest = std::max({rgb.R, rgb.G, rgb.B});
    const auto ink = [&](int channel) { return brightest == 0 ? 0 : 100.0 * (brightest - channel) / brightest; };
    return {ink(rgb.R), ink(rgb.G), ink(rgb.B), 100.0 * (255 - brightest) / 255};
}

TRgbValue CmykToRgb(const TCmykValue& cmyk)
{
    const auto channel = [&](double ink) {
        // Dividing by 10'000 cancels the two percentages: C 15.15 with K 74.12 gives 55.996, so
        // 56. Inputs from 0 to 100 keep the result within a byte.
        return static_cast<std::uint8_t>(TDecimal::Of(255 * (100 - cmyk.K) * (100 - ink) / 10'000).Scaled(0).value());
    };
    return {channel(cmyk.C), channel(cmyk.M), channel(cmyk.Y)};
}

std::optional<TRalColor> FindRalColor(int code)
{
    const auto colors = RalColors();
    const auto found = std::ranges::find(colors, code, &TRalColor::Code);
    return found == colors.end() ? std::nullopt : std::optional(*found);
}

TRalMatch NearestRalColor(TRgbValue rgb)
{
    const TLabValue wanted = RgbToLab(rgb);
    const auto distance = [&](const TRalColor& color) { return SquaredDistance(wanted, RgbToLab(color.Rgb)); };
    // min returns the first of equal colours, which gives the lower code as the list ascends. The
    // list must not be empty.
    const TRalColor nearest = std::ranges::min(RalColors(), {}, distance);
    return {nearest, std::sqrt(distance(nearest))};
}

QString RalCaption(const TRalColor& color)
{
    return Format("RAL %d · %s", color.Code, color.EnglishName);
}

// Tries the full caption first, then a four-digit code: "7016" and "ral7016" both work, "701" does
// not. A well-formed code that is not in the list gives no value.
std::optional<TRalColor> TryTextToRal(const QString& text)
{
    for (const TRalColor& color : RalColors()) {
        if (text.compare(RalCaption(color), Qt::CaseInsensitive) == 0)
            return color;
    }
    static const QRegularExpression pattern(R"(^(?:RAL\s*)?([0-9]{4})$)", QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.trimmed());
    return match.hasMatch() ? FindRalColor(match.captured(1).toInt()) : std::nullopt;
}
