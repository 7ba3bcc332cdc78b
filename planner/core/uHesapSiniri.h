#pragma once

#include "common/uErrors.h"
#include "common/uNumbers.h"

/// The most pieces, rows or cuts in one list. No workshop comes near it, but a catalog length of kilometres could ask
/// for more than can be held, drawn and printed.
constexpr std::int64_t EnCokParca = 500'000;

/// Refuses a calculation before it exhausts memory or time.
inline void SiniriDenetle(TInt128 miktar, std::int64_t sinir = EnCokParca)
{
    if (miktar > sinir)
        throw EArgumentError(
            "Hesap bu ölçülerle yapılamayacak kadar büyük. Ölçüleri, adedi ve LED ayarlarını kontrol edin.");
}
