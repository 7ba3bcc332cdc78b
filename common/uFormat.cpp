/*
 * Builds user-facing and file texts from numbers and fills placeholders. Doubles shown to people
 * become a TDecimal first and are then written digit by digit by DecimalText, so halves round as
 * decimals; infinities and NaN bypass that path through FormatExact. Fill walks a format text and
 * hands each placeholder's value to ArgumentText.
 */
#include "common/uFormat.h"

#include <algorithm>
#include <charconv>

namespace {

QString FixedText(double value, int minDecimals, int maxDecimals, QChar decimalMark)
{
    if (!std::isfinite(value))
        return FormatExact(value);
    return DecimalText(TDecimal::Of(value), minDecimals, maxDecimals, decimalMark);
}

// Takes digits from the right by remainder. Making each remainder positive, not the whole value,
// keeps the lowest 128-bit value from overflowing. -26 in base 16 with four digits gives "-001A".
QString WholeText(TInt128 value, int base, int minDigits)
{
    QString digits;
    for (TInt128 rest = value; rest != 0 || digits.size() < std::max(minDigits, 1); rest /= base)
        digits.prepend(QLatin1Char("0123456789ABCDEF"[std::abs(static_cast<int>(rest % base))]));
    return value < 0 ? u'-' + digits : digits;
}

QString ArgumentText(const format_detail::TArgument& argument, char kind, int precision)
{
    switch (kind) {
    case 'd':
        return WholeText(std::get<TInt128>(argument), 10, precision);
    case 'x':
        return WholeText(std::get<TInt128>(argument), 16, precision);
    case 'f':
        return FixedText(std::get<double>(argument), precision, precision, DecimalMark());
    case 'g':
        return FormatGeneral(std::get<double>(argument));
    default:
        return std::get<QString>(argument);
    }
}

} // namespace

QString DecimalText(const TDecimal& value, int minDecimals, int maxDecimals, QChar decimalMark)
{
    const TDecimal rounded = value.Rounded(maxDecimals);
    const int point = rounded.Exponent;
    const int end = std::max(static_cast<int>(rounded.Digits.size()), point + minDecimals);
    QString text = rounded.Negative ? "-" : "";
    // Starts before the point so that small values get leading zeros: 0.05 has Digits "5" and
    // Exponent -1, so positions -2 to 0 write "0", the mark, "0" and "5".
    for (int position = std::min(0, point - 1); position < end; ++position) {
        if (position == point)
            text += decimalMark;
        text += QLatin1Char(rounded.DigitAt(position));
    }
    return text;
}

QString FormatFloat(std::string_view pattern, double value, QChar decimalMark)
{
    const auto point = pattern.find('.');
    const std::string_view decimals = point == pattern.npos ? "" : pattern.substr(point + 1);
    return FixedText(value, static_cast<int>(std::ranges::count(decimals, '0')), static_cast<int>(decimals.size()),
                     decimalMark);
}

QString FormatGeneral(double value, QChar decimalMark)
{
    if (!std::isfinite(value))
        return FormatExact(value);
    // Enough for power -5 with 15 digits, which needs 19 decimals.
    constexpr int allDecimals = 20;
    TDecimal number = TDecimal::Of(value);
    const int power = number.Exponent - 1;
    if (power >= -5 && power < 15)
        return DecimalText(number, 0, allDecimals, decimalMark);
    // Moves the mark behind the first digit; power carries the real size.
    number.Exponent = 1;
    return DecimalText(number, 0, allDecimals, decimalMark) + u'E' + QString::number(power);
}

QString FormatExact(double value)
{
    char text[32];
    const auto end = std::to_chars(text, std::end(text), value).ptr;
    return QString::fromLatin1(text, end - text);
}

QString format_detail::Fill(std::string_view text, std::span<const TArgument> arguments)
{
    // Inserted values go to the result, not into the scanned text, so a percent sign in an
    // argument is not read as a placeholder.
    QString result;
    auto argument = arguments.begin();
    for (auto at = text.find('%'); at != text.npos; at = text.find('%')) {
        result += QString::fromUtf8(text.data(), at);
        int precision = 0;
        if (text[++at] == '.')
            at = std::from_chars(&text[at + 1], text.data() + text.size(), precision).ptr - text.data();
        result += text[at] == '%' ? "%" : ArgumentText(*argument++, text[at], precision);
        text.remove_prefix(at + 1);
    }
    return result + QString::fromUtf8(text.data(), text.size());
}
