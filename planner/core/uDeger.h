#pragma once

#include <QString>

#include <cstdint>
#include <variant>

/// A stored value: none (NULL), a whole number or a text.
using TDeger = std::variant<std::monostate, std::int64_t, QString>;

inline bool DegerYok(const TDeger& deger)
{
    return std::holds_alternative<std::monostate>(deger);
}

/// Empty for no value.
QString DegerMetni(const TDeger& deger);
/// 0 for no value, and for a text that is no whole number.
std::int64_t DegerSayisi(const TDeger& deger);
