/*
 * Converts between text and fixed-point money, going through decimal digits rather than a double.
 */
#include "common/uCurrency.h"

#include "common/uFormat.h"

#include <QLocale>

std::optional<TCurrency> ParseCurrency(const QString& text, QChar decimalMark)
{
    const auto value = TDecimal::Parse(text, decimalMark);
    const auto scaled = value ? value->Scaled(TCurrency::Decimals) : std::nullopt;
    return scaled ? std::optional(TCurrency{*scaled}) : std::nullopt;
}

QString MoneyText(std::int64_t hundredths)
{
    // The exponent shifts the digits exactly: 123456 becomes "123456e-2", so 1234.56.
    const TDecimal lira = TDecimal::Parse(Format("%de-2", hundredths), u'.').value();
    QString text = DecimalText(lira, 2, 2, DecimalMark());
    // A separator lands only after a digit, so -12345 stays -123,45.
    const qsizetype firstDigit = hundredths < 0 ? 1 : 0;
    for (qsizetype at = text.indexOf(DecimalMark()) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLocale().groupSeparator());
    return text;
}
