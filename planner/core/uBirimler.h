#pragma once

#include <cstdint>

// From the whole units that are stored to the units that people read.

constexpr double Santimetre(auto milimetre)
{
    return static_cast<double>(milimetre) / 10;
}

constexpr double Metre(std::int64_t milimetre)
{
    return static_cast<double>(milimetre) / 1000;
}

constexpr double Watt(std::int64_t miliwatt)
{
    return static_cast<double>(miliwatt) / 1000;
}

constexpr double Amper(std::int64_t miliamper)
{
    return static_cast<double>(miliamper) / 1000;
}

/// The quotient rounded up to a whole unit; neither number is negative.
constexpr std::int64_t YukariBol(std::int64_t bolunen, std::int64_t bolen)
{
    return (bolunen + bolen - 1) / bolen;
}
