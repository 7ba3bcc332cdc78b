#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

/// Holds the product of two 64-bit integers.
__extension__ using TInt128 = __int128;

/// The nearest integer, halves to even.
inline std::int64_t Round(double value)
{
    return std::llrint(value);
}

/// The nearest integer to the quotient, halves away from zero. The divisor is positive.
TInt128 DivideRounded(TInt128 dividend, TInt128 divisor);

/// A finite number as decimal digits, so that a half is a half: the value is 0.Digits × 10^Exponent.
struct TDecimal {
    bool Negative = false;
    std::string Digits; ///< No leading or trailing zero; empty for zero.
    int Exponent = 0;

    /// The value taken to 15 significant digits.
    static TDecimal Of(double value);
    /// Reads an optional sign, digits with at most one decimal mark and an optional exponent, between blanks.
    static std::optional<TDecimal> Parse(const QString& text, QChar decimalMark);

    /// Halves go away from zero.
    TDecimal Rounded(int decimals) const;
    /// How many digits the value has after the decimal mark: 0 for a whole number, 2 for 12.5e-1.
    int Decimals() const { return std::max(0, static_cast<int>(Digits.size()) - Exponent); }
    /// The digit at a position counted from the first of Digits; '0' before and after them.
    char DigitAt(int position) const;
    /// The value × 10^decimals, rounded; nothing when that does not fit.
    std::optional<std::int64_t> Scaled(int decimals) const;
};

/// The decimal mark of the user's regional settings.
QChar DecimalMark();

/// The text without the one "%" that may stand before or after a percentage.
QString WithoutPercentSign(const QString& text);

// None of the readers accepts a thousands separator, and all of them ignore surrounding blanks.

std::optional<std::int64_t> ParseInteger(const QString& text);
/// A finite number with the given decimal mark; files use '.'.
std::optional<double> ParseFloat(const QString& text, QChar decimalMark = DecimalMark());
/// A finite number in which "," and "." both stand for the decimal mark.
std::optional<double> ParseFloatAnyMark(const QString& text);
