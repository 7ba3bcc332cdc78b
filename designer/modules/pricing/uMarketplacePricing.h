#pragma once

#include "common/uCurrency.h"

/// Nothing is negative, and the rates are percentages up to 100.
struct TMarketplaceCosts {
    TCurrency Cost;
    TCurrency Shipping;
    TCurrency PlatformFee;
    TCurrency VatRate;
    TCurrency WithholdingRate; ///< On the price without VAT.
    TCurrency CommissionRate;  ///< On the price with VAT.
};

struct TMarketplaceBreakdown {
    TCurrency Sale; ///< With VAT.
    TCurrency SaleVat;
    TCurrency Withholding;
    TCurrency Commission;
    TCurrency Payout;    ///< What the platform pays out.
    TCurrency Remaining; ///< What remains for the seller.
};

/// Rounds every line to the kuruş. Raises EArgumentError when a result is too large.
TMarketplaceBreakdown CalculateBreakdown(const TMarketplaceCosts& costs, TCurrency salePrice);

/// The lowest price in whole kuruş at which the seller loses nothing; nothing when there is none up to 1e12 lira.
std::optional<TCurrency> SolveSalePrice(const TMarketplaceCosts& costs);
