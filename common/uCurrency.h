#pragma once

#include "common/uNumbers.h"

#include <compare>

/// A fixed-point number with four decimals: an amount of money, a percentage or a catalog value.
struct TCurrency {
    static constexpr int Decimals = 4;
    static constexpr std::int64_t One = 10'000;

    std::int64_t TenThousandths = 0;

    auto operator<=>(const TCurrency&) const = default;
};

/// Reads a number, with an exponent or without, and rounds it to four decimals; nothing when it does not fit.
std::optional<TCurrency> ParseCurrency(const QString& text, QChar decimalMark = DecimalMark());

/// An amount in kuruş as lira with two decimals, its thousands grouped as the user's region does: 1.234,56.
QString MoneyText(std::int64_t hundredths);
