/*
 * Computes order prices from one exact total that stays multiplied by FullRate, and rounds each
 * result at the end, so cost roundings do not pile up. The same code reads and prints the amounts.
 */
#include "designer/modules/pricing/uSalesPricing.h"

#include "designer/modules/pricing/uPriceMath.h"

TSalesPrice CalculateSalesPrice(const TSalesOrder& order)
{
    // Both costs are kept multiplied by FullRate, so that the waste is not rounded.
    const TInt128 directUnitCost =
        Product(Wide(order.Material), FullRate + Wide(order.WasteRate)) + Wide(order.Labour) * FullRate;
    const TInt128 totalCost = Product(directUnitCost, order.Quantity) + Wide(order.Extra) * FullRate;

    TSalesPrice price;
    price.TotalCost = RoundToCent(totalCost, FullRate);
    price.UnitCost = RoundToCent(totalCost, FullRate * order.Quantity);
    // Markup adds a second FullRate to the divisor: 10 lira for 3 units without markup is 3,333…,
    // raised to 3,34.
    price.UnitNet =
        RoundUpToCent(Product(totalCost, FullRate + Wide(order.MarkupRate)), FullRate * FullRate * order.Quantity);
    // Gross starts from the rounded net: 3,34 with 20 % VAT is 4,008, so 4,01, and 3 units cost
    // 12,03.
    price.UnitGross = RoundToCent(Product(Wide(price.UnitNet), FullRate + Wide(order.VatRate)), FullRate);
    price.OrderNet = Narrow(Wide(price.UnitNet) * order.Quantity);
    price.OrderGross = Narrow(Wide(price.UnitGross) * order.Quantity);
    return price;
}

std::optional<TCurrency> TryParseMoneyInput(const QString& text, bool allowPercent)
{
    const auto value = ParseCurrency(allowPercent ? WithoutPercentSign(text) : text);
    return value && value->TenThousandths >= 0 ? value : std::nullopt;
}

QString FormatMoney(TCurrency amount)
{
    return MoneyText(static_cast<std::int64_t>(DivideRounded(Wide(amount), Cent))) + " ₺";
}
