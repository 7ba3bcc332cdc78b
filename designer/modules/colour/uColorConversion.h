#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

struct TRgbValue {
    std::uint8_t R = 0, G = 0, B = 0;

    bool operator==(const TRgbValue&) const = default;
};

/// In percent.
struct TCmykValue {
    double C = 0, M = 0, Y = 0, K = 0;
};

struct TRalColor {
    int Code = 0;
    QString EnglishName;
    TRgbValue Rgb;
};

struct TRalMatch {
    TRalColor Color;
    double DeltaE = 0; ///< CIE76.
};

QString RgbToHex(TRgbValue rgb);
/// Six hexadecimal digits, with a leading "#" or without.
std::optional<TRgbValue> TryHexToRgb(const QString& text);

// Simple device-independent formulas, without a colour profile.
TCmykValue RgbToCmyk(TRgbValue rgb);
TRgbValue CmykToRgb(const TCmykValue& cmyk);

/// The RAL Classic colours by ascending code.
std::span<const TRalColor> RalColors();
std::optional<TRalColor> FindRalColor(int code);
/// Of two colours at the same distance, the one with the lower code.
TRalMatch NearestRalColor(TRgbValue rgb);

QString RalCaption(const TRalColor& color);
/// Reads a whole caption, or a code with "RAL" in front or without.
std::optional<TRalColor> TryTextToRal(const QString& text);
