/*
 * Reads a stored value as text or as a whole number, converting when it holds the other kind;
 * having no value is an ordinary case, not an error.
 */
#include "planner/core/uDeger.h"

#include "common/uFormat.h"

QString DegerMetni(const TDeger& deger)
{
    if (const auto* sayi = std::get_if<std::int64_t>(&deger))
        return Format("%d", *sayi);
    return DegerYok(deger) ? QString() : std::get<QString>(deger);
}

std::int64_t DegerSayisi(const TDeger& deger)
{
    if (const auto* metin = std::get_if<QString>(&deger))
        return ParseInteger(*metin).value_or(0);
    return DegerYok(deger) ? 0 : std::get<std::int64_t>(deger);
}
