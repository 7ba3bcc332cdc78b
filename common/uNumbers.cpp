/*
 * Reads numbers as decimal digits and rounds them without binary fractions. Parse and Of both end
 * in a normalised TDecimal, whose digit string Rounded and Scaled work on; ParseFloat turns one
 * back into a double. The Take helpers cut what they read off the front, so leftover text means a
 * refusal.
 */
#include "common/uNumbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

/// Far beyond any double, and far from overflowing an int.
constexpr int ExponentLimit = 1'000'000;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// Drops a leading sign and tells whether it was a minus.
bool TakeSign(QStringView& text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    return negative;
}

std::string TakeDigits(QStringView& text)
{
    std::string digits;
    for (; !text.isEmpty() && IsDigit(text.front()); text = text.sliced(1))
        digits += text.front().toLatin1();
    return digits;
}

// Nothing for an empty text or a value that T cannot hold. Characters left over after the number
// go unnoticed, so callers check them first.
template <class T>
std::optional<T> FromChars(const std::string& text)
{
    T value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// Zero loses its sign here, so no negative zero comes out. Each leading zero dropped lowers the
// exponent: "0050" with Exponent 4 becomes "5" with Exponent 2.
TDecimal Normalised(TDecimal value)
{
    const auto zeros = value.Digits.find_first_not_of('0');
    if (zeros == std::string::npos)
        return {};
    value.Digits.erase(value.Digits.find_last_not_of('0') + 1).erase(0, zeros);
    value.Exponent -= static_cast<int>(zeros);
    return value;
}

} // namespace

TInt128 DivideRounded(TInt128 dividend, TInt128 divisor)
{
    // Half a divisor is added away from zero before the truncating division: -7 / 2 becomes -8 / 2
    // = -4.
    return (dividend + (dividend < 0 ? -divisor : divisor) / 2) / divisor;
}

TDecimal TDecimal::Of(double value)
{
    char text[32];
    // One digit before the point and 14 after. The value must be finite, or Parse finds no digits
    // and value() throws.
    const auto end = std::to_chars(text, std::end(text), value, std::chars_format::scientific, 14).ptr;
    return Parse(QString::fromLatin1(text, end - text), u'.').value();
}

std::optional<TDecimal> TDecimal::Parse(const QString& text, QChar decimalMark)
{
    QStringView rest = QStringView(text).trimmed();
    TDecimal value;
    value.Negative = TakeSign(rest);
    value.Digits = TakeDigits(rest);
    value.Exponent = static_cast<int>(value.Digits.size());
    if (rest.startsWith(decimalMark)) {
        rest = rest.sliced(1);
        value.Digits += TakeDigits(rest);
    }
    if (value.Digits.empty())
        return std::nullopt;

    if (rest.startsWith(u'e') || rest.startsWith(u'E')) {
        rest = rest.sliced(1);
        const int sign = TakeSign(rest) ? -1 : 1;
        const auto exponent = FromChars<int>(TakeDigits(rest));
        if (!exponent)
            return std::nullopt;
        value.Exponent += sign * std::min(*exponent, ExponentLimit);
    }
    if (!rest.isEmpty())
        return std::nullopt;
    return Normalised(std::move(value));
}

TDecimal TDecimal::Rounded(int decimals) const
{
    const int kept = Exponent + decimals;
    if (kept < 0)
        return {};
    // The extra zero in front takes a carry out of the first digit.
    TDecimal result{Negative, '0' + Digits.substr(0, kept), Exponent + 1};
    if (DigitAt(kept) >= '5') {
        // Trailing nines drop out and the digit before them takes the carry: 9.96 to one decimal
        // goes from "099" to "1" with Exponent 2, which is 10.
        result.Digits.erase(result.Digits.find_last_not_of('9') + 1);
        ++result.Digits.back();
    }
    return Normalised(std::move(result));
}

char TDecimal::DigitAt(int position) const
{
    return position >= 0 && position < std::ssize(Digits) ? Digits[position] : '0';
}

std::optional<std::int64_t> TDecimal::Scaled(int decimals) const
{
    TDecimal rounded = Rounded(decimals);
    // Pads to a whole number: 12.5 with four decimals becomes "125000". The zero added in front
    // below keeps the text readable when there are no digits.
    rounded.Digits.resize(rounded.Exponent + decimals, '0');
    return FromChars<std::int64_t>((rounded.Negative ? "-0" : "0") + rounded.Digits);
}

QChar DecimalMark()
{
    const QString mark = QLocale().decimalPoint();
    return mark.isEmpty() ? QChar(u'.') : mark.front();
}

QString WithoutPercentSign(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'%'))
        return trimmed.sliced(1);
    return trimmed.endsWith(u'%') ? trimmed.chopped(1) : trimmed;
}

std::optional<std::int64_t> ParseInteger(const QString& text)
{
    QStringView rest = QStringView(text).trimmed();
    const std::string sign = TakeSign(rest) ? "-" : "";
    const std::string digits = TakeDigits(rest);
    return rest.isEmpty() ? FromChars<std::int64_t>(sign + digits) : std::nullopt;
}

std::optional<double> ParseFloat(const QString& text, QChar decimalMark)
{
    const auto value = TDecimal::Parse(text, decimalMark);
    if (!value)
        return std::nullopt;
    const auto number =
        FromChars<double>((value->Negative ? "-0." : "0.") + value->Digits + "e" + std::to_string(value->Exponent));
    // Too small becomes zero, too large gives nothing; the exponent's sign tells them apart.
    const bool underflow = !number && value->Exponent < 0;
    return underflow ? 0.0 : number;
}

std::optional<double> ParseFloatAnyMark(const QString& text)
{
    // Two marks, as in "1.234,5", leave text over and are refused.
    return ParseFloat(QString(text).replace(u',', u'.'), u'.');
}
