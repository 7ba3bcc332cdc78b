/*
 * Carries texts into a workbook's XML and back. XmlKacis writes the workbook escapes first and the
 * ordinary XML ones over them; KacislariCoz undoes only the former, after a parser has removed the
 * latter.
 */
#include "planner/core/uExcelMetni.h"

#include "common/uFormat.h"

#include <algorithm>

namespace {

constexpr qsizetype KacisBoyu = 7; // _xHHHH_

/// True when the text begins with "_xHHHH".
bool KacisGibiBaslar(QStringView metin)
{
    const auto onaltilik = [](QChar c) { return QStringView(u"0123456789ABCDEFabcdef").contains(c); };
    return metin.size() >= KacisBoyu - 1 && metin.startsWith(u"_x") &&
           std::ranges::all_of(metin.sliced(2, 4), onaltilik);
}

/// A carriage return is legal in XML, but would be read back as a line feed.
bool XmlTasiyamaz(QChar c)
{
    return (c < u' ' && c != u'\t' && c != u'\n') || c.unicode() >= 0xFFFE;
}

} // namespace

QString XmlKacis(QStringView metin)
{
    QString sonuc;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        // The text "_x0041_" becomes "_x005f_x0041_", which reads back unchanged. The closing
        // underscore is not required here, because an escape written right after "_x0041" would
        // supply it.
        if (XmlTasiyamaz(metin[i]) || KacisGibiBaslar(metin.sliced(i)))
            sonuc += Format("_x%.4x_", int{metin[i].unicode()});
        else
            sonuc += metin[i];
    }
    return sonuc.toHtmlEscaped().replace(u'\'', "&apos;");
}

QString KacislariCoz(QStringView metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    while (!metin.isEmpty()) {
        const bool kacis = metin.size() >= KacisBoyu && metin[KacisBoyu - 1] == u'_' && KacisGibiBaslar(metin);
        sonuc += kacis ? QChar(metin.sliced(2, 4).toUShort(nullptr, 16)) : metin.front();
        metin = metin.sliced(kacis ? KacisBoyu : 1);
    }
    return sonuc;
}
