#pragma once

#include <QString>

// How a workbook's XML holds texts. A character that XML cannot carry is written "_xHHHH_", and so is the underscore
// of a text that merely looks like that.

inline constexpr const char* BelgeIliskileriAdAlani =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

/// A text as the content of an element or the value of an attribute.
QString XmlKacis(QStringView metin);
/// Resolves the "_xHHHH_" escapes that remain after XML parsing.
QString KacislariCoz(QStringView metin);
