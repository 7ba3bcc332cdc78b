/*
 * Builds JSON text directly: each value already holds its finished text, and arrays and objects
 * join the texts of their parts.
 */
#include "common/uJson.h"

#include "common/uErrors.h"
#include "common/uFormat.h"

#include <QStringList>

TJson::TJson(double value) : FText(FormatExact(value))
{
    if (!std::isfinite(value))
        throw EArgumentError("Sonlu olmayan bir sayı aktarılamaz.");
}

TJson::TJson(const QString& text) : FText(u'"')
{
    // Works by UTF-16 unit, so a character beyond 16 bits becomes two escapes, the surrogate pair
    // JSON expects.
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            FText.append(u'\\').append(c);
        else if (c.unicode() < 32 || c.unicode() > 127)
            FText += Format("\\u%.4x", c.unicode());
        else
            FText += c;
    }
    FText += u'"';
}

TJson TJson::Array(const std::vector<TJson>& items)
{
    QStringList texts;
    for (const TJson& item : items)
        texts << item.FText;
    TJson array;
    array.FText = u'[' + texts.join(u',') + u']';
    return array;
}

TJson TJson::Object(const std::vector<std::pair<QString, TJson>>& members)
{
    QStringList texts;
    // Names are escaped like any text; repeated names are all written.
    for (const auto& [name, value] : members)
        texts << TJson(name).FText + u':' + value.FText;
    TJson object;
    object.FText = u'{' + texts.join(u',') + u'}';
    return object;
}
