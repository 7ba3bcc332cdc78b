#include "designer/modules/fonts/uFontGuide.h"

#include <QFontDatabase>
#include <QRawFont>

namespace {

constexpr QStringView TurkishLetters = u"ÇĞİÖŞÜçğıöşü";

/// Qt lists a family that several makers supply as "Name [Maker]".
QString WithoutFoundry(const QString& family)
{
    return family.section(" [", 0, 0);
}

QStringList CuratedFonts(const TFontCategory& category, const QStringList& installed)
{
    QStringList fonts;
    for (const QString& wanted : category.Fonts) {
        for (const QString& name : installed) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                fonts << name;
        }
    }
    return fonts;
}

} // namespace

std::span<const TFontCategory> FontCategories()
{
    static const TFontCategory categories[] = {
        {"Tabela ve vitrin",
         {"Bahnschrift", "Arial", "Segoe UI", "Montserrat", "Verdana", "Trebuchet MS", "Roboto", "Barlow Condensed"}},
        {"Logo ve başlık",
         {"Arial Black", "Impact", "Franklin Gothic Medium", "League Spartan", "Bebas Neue", "Poppins", "Georgia",
          "Rockwell"}},
        {"Baskı ve metin",
         {"Calibri", "Aptos", "Cambria", "Georgia", "Garamond", "Palatino Linotype", "Tahoma", "Inter"}},
        {"Tüm yüklü fontlar", {}},
    };
    return categories;
}

QStringList InstalledFonts()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        names << WithoutFoundry(family);
    return names;
}

QStringList ListFonts(const TFontCategory& category, const QStringList& installed, const QString& search)
{
    const QString wanted = search.trimmed();
    QStringList fonts;
    for (const QString& name : category.Fonts.isEmpty() ? installed : CuratedFonts(category, installed)) {
        const bool verticalVariant = name.startsWith(u'@');
        if (!name.isEmpty() && !verticalVariant && name.contains(wanted, Qt::CaseInsensitive) &&
            !fonts.contains(name, Qt::CaseInsensitive))
            fonts << name;
    }
    return fonts;
}

QString CheckTurkishGlyphs(const QString& fontName)
{
    QFont font(QStringList{fontName});
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid() || WithoutFoundry(face.familyName()).compare(fontName, Qt::CaseInsensitive) != 0)
        return "Türkçe karakter desteği doğrulanamadı.";

    QStringList missing;
    for (const QChar letter : TurkishLetters) {
        if (!face.supportsCharacter(letter))
            missing << letter;
    }
    return missing.isEmpty() ? "Türkçe karakterler destekleniyor." : "Eksik Türkçe karakterler: " + missing.join(u' ');
}
