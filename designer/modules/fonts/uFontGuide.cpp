/*
 * Offers font categories, lists the installed fonts that fit one of them and a search text, and
 * checks a font for Turkish letters. InstalledFonts strips the maker from the family names;
 * ListFonts expects such a list, and CheckTurkishGlyphs strips the name it compares in the same
 * way.
 */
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

void AddFontName(QStringList& fonts, const QString& name)
{
    const bool verticalVariant = name.startsWith(u'@');
    // Names cut by WithoutFoundry can coincide, so this check is what lists a family once.
    if (!name.isEmpty() && !verticalVariant && !fonts.contains(name, Qt::CaseInsensitive))
        fonts << name;
}

void AddCuratedFonts(QStringList& fonts, const QStringList& curated, const QStringList& installed)
{
    // The outer loop runs over the curated names, so the result follows the category's order and
    // not the system's.
    for (const QString& wanted : curated) {
        for (const QString& name : installed) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                AddFontName(fonts, name);
        }
    }
}

} // namespace

std::span<const TFontCategory> FontCategories()
{
    // Static, because the returned span only refers to the array.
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
    // An empty search text is contained in every name and so filters nothing out.
    const QStringList matching = installed.filter(search.trimmed(), Qt::CaseInsensitive);
    QStringList fonts;
    if (category.Fonts.isEmpty()) {
        for (const QString& name : matching)
            AddFontName(fonts, name);
    } else {
        AddCuratedFonts(fonts, category.Fonts, matching);
    }
    return fonts;
}

QString CheckTurkishGlyphs(const QString& fontName)
{
    QFont font(QStringList{fontName});
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont face = QRawFont::fromFont(font);
    // Qt silently substitutes another font for one it cannot find; without comparing the names,
    // the answer would describe the substitute.
    if (!face.isValid() || WithoutFoundry(face.familyName()).compare(fontName, Qt::CaseInsensitive) != 0)
        return "Türkçe karakter desteği doğrulanamadı.";

    QStringList missing;
    for (const QChar letter : TurkishLetters) {
        if (!face.supportsCharacter(letter))
            missing << letter;
    }
    return missing.isEmpty() ? "Türkçe karakterler destekleniyor." : "Eksik Türkçe karakterler: " + missing.join(u' ');
}
