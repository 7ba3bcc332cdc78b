#include "designer/modules/pricing/uMarketplacePricing.h"

#include "designer/modules/pricing/uPriceMath.h"

namespace {

constexpr TCurrency HighestPrice{1'000'000'000'000 * TCurrency::One};
constexpr int SearchSteps = 1000;
/// The most that rounding the three deductions can shift the remainder by.
constexpr TInt128 RoundingSlack = 3 * Cent / 2;

TInt128 FixedCosts(const TMarketplaceCosts& costs)
{
    return Wide(costs.Cost) + Wide(costs.Shipping) + Wide(costs.PlatformFee);
}

/// The price of which the amount survives VAT, withholding and commission; nothing when there is none in range.
std::optional<TCurrency> PriceLeaving(const TMarketplaceCosts& costs, TInt128 amount)
{
    // Of each lira, kept / whole survives.
    const TInt128 withVat = FullRate + Wide(costs.VatRate);
    const TInt128 whole = withVat * FullRate;
    const TInt128 kept = (FullRate - Wide(costs.WithholdingRate)) * FullRate - Wide(costs.CommissionRate) * withVat;
    if (kept <= 0 || amount * whole > Wide(HighestPrice) * kept)
        return std::nullopt;
    return RoundUpToCent(amount * whole, kept);
}

bool CoversCosts(const TMarketplaceCosts& costs, TCurrency price)
{
    return CalculateBreakdown(costs, price).Remaining >= TCurrency{};
}

} // namespace

TMarketplaceBreakdown CalculateBreakdown(const TMarketplaceCosts& costs, TCurrency salePrice)
{
    TMarketplaceBreakdown result;
    result.Sale = RoundToCent(Wide(salePrice));
    const TInt128 sale = Wide(result.Sale);
    result.SaleVat = RoundToCent(sale * Wide(costs.VatRate), FullRate + Wide(costs.VatRate));
    result.Withholding = RoundToCent((sale - Wide(result.SaleVat)) * Wide(costs.WithholdingRate), FullRate);
    result.Commission = RoundToCent(sale * Wide(costs.CommissionRate), FullRate);
    result.Payout = Narrow(sale - Wide(costs.Shipping) - Wide(costs.PlatformFee) - Wide(result.Withholding) -
                           Wide(result.Commission));
    result.Remaining = Narrow(Wide(result.Payout) - Wide(result.SaleVat) - Wide(costs.Cost));
    return result;
}

std::optional<TCurrency> SolveSalePrice(const TMarketplaceCosts& costs)
{
    const TInt128 fixedCosts = FixedCosts(costs);
    if (fixedCosts == 0)
        return TCurrency{};

    // Rounding makes the remainder jitter, so prices are tried one by one from just below the exact break-even.
    const auto start = PriceLeaving(costs, fixedCosts > RoundingSlack ? fixedCosts - RoundingSlack : 0);
    if (!start)
        return std::nullopt;
    for (int step = 0; step < SearchSteps; ++step) {
        const TCurrency price = Narrow(Wide(*start) + step * Cent);
        if (price > HighestPrice)
            return std::nullopt;
        if (CoversCosts(costs, price))
            return price;
    }
    const TCurrency safePrice = PriceLeaving(costs, fixedCosts + RoundingSlack).value_or(HighestPrice);
    return CoversCosts(costs, safePrice) ? std::optional(safePrice) : std::nullopt;
}
