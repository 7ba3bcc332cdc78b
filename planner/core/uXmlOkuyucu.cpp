/*
 * Pulls tokens from Qt's stream reader and keeps a stack with one entry for each open element, so
 * that its size is the current depth. All movement goes through Ilerle, which updates the stack
 * and raises EArgumentError for malformed or overly complex XML. The element readers note the
 * depth on entry and loop until their own element ends, so a callback may read a child to its end
 * or leave it untouched without upsetting the loop around it.
 */
#include "planner/core/uXmlOkuyucu.h"

#include "common/uErrors.h"

#include <algorithm>
#include <utility>

namespace {

// Far above what spreadsheet programs write. Qt's parser compares every attribute of a tag with every other, and looks
// every prefix up among all the namespaces in force, so that a small archive could keep it busy for hours.
constexpr int EnCokOznitelik = 128;
constexpr qsizetype EnCokAdAlani = 128;
constexpr qsizetype EnUzunAdAlani = 256;
constexpr std::size_t EnCokDerinlik = 128;

[[noreturn]] void Bozuk(const QString& ayrinti)
{
    throw EArgumentError("Excel dosyasının XML içeriği okunamadı: " + ayrinti);
}

[[noreturn]] void CokKarmasik()
{
    Bozuk("Yapısı çok karmaşık.");
}

/// Counts the quoted values of each tag before the parser sees them. No value can hold a "<".
void OznitelikSayisiniDenetle(QStringView metin)
{
    bool etikette = false;
    QChar acikTirnak;
    int adet = 0;
    for (const QChar c : metin) {
        // A fresh start here also drops a quote left open by a lone apostrophe, as in a comment
        // that says "don't".
        if (c == u'<') {
            etikette = true;
            acikTirnak = {};
            adet = 0;
        } else if (!acikTirnak.isNull()) {
            if (c == acikTirnak)
                acikTirnak = {};
        } else if (c == u'>') {
            etikette = false;
        } else if (etikette && (c == u'"' || c == u'\'')) {
            acikTirnak = c;
            if (++adet > EnCokOznitelik)
                CokKarmasik();
        }
    }
}

} // namespace

TXmlOkuyucu::TXmlOkuyucu(const QString& metin) : FXml(metin)
{
    // The reader parses nothing before the first readNext, so this check still comes first.
    OznitelikSayisiniDenetle(metin);
}

QString TXmlOkuyucu::Oznitelik(const char* ad) const
{
    return FXml.attributes().value(QLatin1String(ad)).toString();
}

QString TXmlOkuyucu::Oznitelik(const QString& adAlani, const QString& yerelAd) const
{
    return FXml.attributes().value(adAlani, yerelAd).toString();
}

bool TXmlOkuyucu::Ilerle(std::size_t derinlik)
{
    FXml.readNext();
    if (FXml.hasError())
        Bozuk(FXml.errorString());
    if (FXml.isStartElement()) {
        const QXmlStreamNamespaceDeclarations adAlanlari = FXml.namespaceDeclarations();
        const auto uzun = [](const auto& adAlani) { return adAlani.namespaceUri().size() > EnUzunAdAlani; };
        // A running total: a root with 2 declarations and a child with 1 give {2, 3}, and closing
        // the child brings back 2.
        FAcikOgeler.push_back((FAcikOgeler.empty() ? 0 : FAcikOgeler.back()) + adAlanlari.size());
        if (FAcikOgeler.size() > EnCokDerinlik || FAcikOgeler.back() > EnCokAdAlani ||
            std::ranges::any_of(adAlanlari, uzun))
            CokKarmasik();
    } else if (FXml.isEndElement()) {
        FAcikOgeler.pop_back();
    }
    // Above the root the depth is 0 and the size cannot fall below it, so there only atEnd stops
    // the loop.
    return FAcikOgeler.size() >= derinlik && !FXml.atEnd();
}

void TXmlOkuyucu::AltOgeleriOku(const std::function<void()>& oku)
{
    for (const std::size_t derinlik = FAcikOgeler.size(); Ilerle(derinlik);) {
        // One level deeper means a direct child; what lies inside an unread child starts deeper
        // still and is passed over.
        if (FXml.isStartElement() && FAcikOgeler.size() == derinlik + 1)
            oku();
    }
}

void TXmlOkuyucu::IlkAltOgeyiOku(QStringView ad, const std::function<void()>& oku)
{
    bool bulundu = false;
    AltOgeleriOku([&] {
        if (Ad() == ad && !std::exchange(bulundu, true))
            oku();
    });
}

QString TXmlOkuyucu::Metin()
{
    QString metin;
    for (const std::size_t derinlik = FAcikOgeler.size(); Ilerle(derinlik);) {
        // Text may come in several pieces, for instance around a child, so the pieces are joined.
        if (FXml.isCharacters() && FAcikOgeler.size() == derinlik)
            metin += FXml.text();
    }
    return metin;
}
