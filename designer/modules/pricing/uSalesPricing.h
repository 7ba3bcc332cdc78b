#pragma once

#include "common/uCurrency.h"

/// The quantity is positive and nothing is negative; rates are in percent.
struct TSalesOrder {
    std::int64_t Quantity = 1;
    TCurrency Material;  ///< Per unit.
    TCurrency WasteRate; ///< Applies to the material only.
    TCurrency Labour;    ///< Per unit.
    TCurrency Extra;     ///< Once per order.
    TCurrency MarkupRate;
    TCurrency VatRate;
};

/// In whole kuruş; "gross" includes VAT.
struct TSalesPrice {
    TCurrency TotalCost, UnitCost, UnitNet, UnitGross, OrderNet, OrderGross;
};

/// Raises EArgumentError when a result is too large.
TSalesPrice CalculateSalesPrice(const TSalesOrder& order);

/// A number in the user's format that is not negative; with `allowPercent`, a "%" may stand before or after it.
std::optional<TCurrency> TryParseMoneyInput(const QString& text, bool allowPercent);

/// "1.234,50 ₺".
QString FormatMoney(TCurrency amount);
