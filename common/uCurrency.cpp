#include "common/uCurrency.h"

#include "common/uFormat.h"

#include <QLocale>

namespace {

TDecimal Unscaled(std::int64_t scaled, int decimals)
{
    return TDecimal::Parse(Format("%de-%d", scaled, decimals), u'.').value();
}

} // namespace

std::optional<TCurrency> ParseCurrency(const QString& text, QChar decimalMark)
{
    const auto value = TDecimal::Parse(text, decimalMark);
    const auto scaled = value ? value->Scaled(TCurrency::Decimals) : std::nullopt;
    return scaled ? std::optional(TCurrency{*scaled}) : std::nullopt;
}

QString CurrencyText(TCurrency value, QChar decimalMark)
{
    return DecimalText(Unscaled(value.TenThousandths, TCurrency::Decimals), 0, TCurrency::Decimals, decimalMark);
}

QString MoneyText(std::int64_t hundredths)
{
    QString text = DecimalText(Unscaled(hundredths, 2), 2, 2, DecimalMark());
    const qsizetype firstDigit = hundredths < 0 ? 1 : 0;
    for (qsizetype at = text.indexOf(DecimalMark()) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLocale().groupSeparator());
    return text;
}
