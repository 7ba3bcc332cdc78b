#pragma once

#include "common/uCurrency.h"

// Prices are worked out exactly, as fractions of wide integers in TCurrency's unit, and rounded once. Whatever does not
// fit raises EArgumentError.

/// One kuruş, and a rate of 100 %, in ten-thousandths.
constexpr TInt128 Cent = TCurrency::One / 100;
constexpr TInt128 FullRate = 100 * TCurrency::One;

inline TInt128 Wide(TCurrency value)
{
    return value.TenThousandths;
}

TCurrency Narrow(TInt128 tenThousandths);

/// Neither factor is negative. The product leaves room for adding an amount to it.
TInt128 Product(TInt128 first, TInt128 second);

/// The quotient to the nearest kuruş, halves away from zero.
TCurrency RoundToCent(TInt128 tenThousandths, TInt128 divisor = 1);

/// The quotient up to the next kuruş. An excess of at most 1e-9 lira is dropped, but a positive price is never 0.
TCurrency RoundUpToCent(TInt128 tenThousandths, TInt128 divisor = 1);
