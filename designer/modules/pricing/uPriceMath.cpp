/*
 * Rounds 128-bit amounts to whole cents and raises EArgumentError when a result doesn't fit.
 */
#include "designer/modules/pricing/uPriceMath.h"

#include "common/uErrors.h"

#include <limits>

namespace {

[[noreturn]] void FailTooLarge()
{
    throw EArgumentError("Sonuç hesaplanamayacak kadar büyük. Girdiğiniz değerleri kontrol edin.");
}

} // namespace

TCurrency Narrow(TInt128 tenThousandths)
{
    constexpr TInt128 largest = std::numeric_limits<std::int64_t>::max();
    // The limits are symmetric, so a result can always be negated.
    if (tenThousandths > largest || tenThousandths < -largest)
        FailTooLarge();
    return {static_cast<std::int64_t>(tenThousandths)};
}

TInt128 Product(TInt128 first, TInt128 second)
{
    // Expects non-negative factors; dividing first finds an overflow before it happens.
    constexpr TInt128 largest = TInt128(1) << 126;
    if (second != 0 && first > largest / second)
        FailTooLarge();
    return first * second;
}

TCurrency RoundToCent(TInt128 tenThousandths, TInt128 divisor)
{
    return Narrow(DivideRounded(tenThousandths, divisor * Cent) * Cent);
}

TCurrency RoundUpToCent(TInt128 tenThousandths, TInt128 divisor)
{
    constexpr TInt128 tolerancesPerUnit = 1'000'000'000 / TCurrency::One;
    const TInt128 nearest = Wide(RoundToCent(tenThousandths, divisor));
    // Ignores a tiny excess, but a positive amount never becomes zero. 12.344 rounds to 12.34 and
    // goes up to 12.35; 12.346 is already there.
    const bool exceeds = tenThousandths - nearest * divisor > divisor / tolerancesPerUnit;
    return Narrow(exceeds || (nearest == 0 && tenThousandths > 0) ? nearest + Cent : nearest);
}
