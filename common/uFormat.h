#pragma once

#include "common/uNumbers.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

// Numbers as people read them: the user's decimal mark, no grouping, and halves rounded away from zero on the value
// taken to 15 significant digits. A file format passes '.' as the mark.

/// Rounds to maxDecimals and drops trailing zeros down to minDecimals.
QString DecimalText(const TDecimal& value, int minDecimals, int maxDecimals, QChar decimalMark);

/// A pattern such as "0.00" or "0.##": after the point, "0" is a decimal always shown and "#" one shown when needed.
QString FormatFloat(std::string_view pattern, double value, QChar decimalMark = DecimalMark());

/// Up to 15 significant digits, as "%g" gives.
QString FormatGeneral(double value, QChar decimalMark = DecimalMark());

/// The shortest text that reads back as the same double, with a point: for files.
QString FormatExact(double value);

namespace format_detail {

using TArgument = std::variant<TInt128, double, QString>;

template <class T>
constexpr bool IsWhole = std::is_integral_v<T> || std::is_same_v<T, TInt128>;

template <class T>
TArgument Argument(const T& value)
{
    if constexpr (IsWhole<T>)
        return static_cast<TInt128>(value);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(value);
    else
        return QString(value);
}

/// A format text whose placeholders were checked against the argument types at compile time.
template <class... TArgs>
struct TCheckedText {
    std::string_view Text;

    consteval TCheckedText(const char* text) : Text(text)
    {
        const std::array<std::string_view, sizeof...(TArgs)> accepted{(IsWhole<TArgs>                    ? "dx"
                                                                       : std::is_floating_point_v<TArgs> ? "fg"
                                                                                                         : "s")...};
        std::size_t next = 0;
        for (auto at = Text.find('%'); at != Text.npos; at = Text.find('%', at + 1)) {
            at = Text.find_first_not_of(".0123456789", at + 1);
            if (Text.at(at) != '%' && accepted.at(next++).find(Text[at]) == Text.npos)
                throw "a placeholder does not fit its argument";
        }
        if (next != accepted.size())
            throw "more arguments than placeholders";
    }
};

QString Fill(std::string_view text, std::span<const TArgument> arguments);

} // namespace format_detail

/// Fills "%s" (a text), "%d" and "%x" (an integer; "%.5d" pads with zeros, hexadecimal is upper case), "%.1f" and "%g"
/// (a double); "%%" is a percent sign. A placeholder that does not fit its argument does not compile.
template <class... TArgs>
QString Format(format_detail::TCheckedText<std::type_identity_t<TArgs>...> text, const TArgs&... arguments)
{
    const std::array<format_detail::TArgument, sizeof...(TArgs)> values{format_detail::Argument(arguments)...};
    return format_detail::Fill(text.Text, values);
}
