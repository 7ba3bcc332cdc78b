#pragma once

#include <QStringList>

#include <span>

struct TFontCategory {
    QString Caption;
    QStringList Fonts; ///< In display order; empty for the category of all installed fonts.
};

std::span<const TFontCategory> FontCategories();

/// The family names in the order of the system's font list.
QStringList InstalledFonts();

/// The category's installed fonts whose names contain the search text, each once and in the system's spelling.
QStringList ListFonts(const TFontCategory& category, const QStringList& installed, const QString& search);

/// Tells the user whether the font itself, without any fallback font, has the twelve Turkish letters.
QString CheckTurkishGlyphs(const QString& fontName);
