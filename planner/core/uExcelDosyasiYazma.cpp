/*
 * Builds a small workbook in memory, five XML parts in a zip archive, and writes it to a file.
 * ExcelYaz first checks the limits and that each row has as many cells as there are column flags;
 * the functions that build the XML index rows and columns on the strength of that check. Part
 * names and relationship ids are repeated in several parts and must be changed together. Texts
 * from the caller go through XmlKacis before they enter the markup.
 */
#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"
#include "planner/core/uExcelMetni.h"
#include "planner/core/uZipArsivi.h"

namespace {

// SutunHarfi yields a single letter, so a 27th column would have no valid address.
constexpr std::size_t EnCokSutun = 26; // A to Z

constexpr const char* TabloAdAlani = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The two part names here must match the entries that ExcelYaz puts into the archive.
constexpr const char* IcerikTurleri =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";

// Freezes the header: one row stays in place, and A2 is the first cell of the part that scrolls.
constexpr const char* SabitBaslikGorunumu =
    R"(<sheetViews><sheetView workbookViewId="0">)"
    R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"
    R"(</sheetView></sheetViews>)";

// Each relationships part holds a single link, so both can use rId1; the sheet element in KitapXml
// refers to the workbook's one by that id.
QString IliskiXml(const char* tur, const char* hedef)
{
    return Format(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                  R"(<Relationship Id="rId1" Type="%s/%s" Target="%s"/></Relationships>)",
                  BelgeIliskileriAdAlani, tur, hedef);
}

/// Both count from 0.
QString SutunHarfi(qsizetype sutun)
{
    return QChar(static_cast<int>(u'A' + sutun));
}

QString HucreAdresi(qsizetype sutun, qsizetype satir)
{
    return Format("%s%d", SutunHarfi(sutun), satir + 1);
}

/// The sheet's filter needs the workbook's hidden name for its range too, which spreadsheet programs write beside it
/// and some require.
QString KitapXml(const QString& sayfaAdi, qsizetype sutunAdedi, qsizetype satirAdedi)
{
    // The sheet name is always quoted, with inner quotes doubled. For a sheet named Yaz'24 with 3
    // columns and 11 rows, the range is 'Yaz''24'!$A$1:$C$11.
    const QString alinti = "'" + QString(sayfaAdi).replace(u'\'', "''") + "'";
    const QString aralik = Format("%s!$A$1:$%s$%d", alinti, SutunHarfi(sutunAdedi - 1), satirAdedi);
    // localSheetId is the sheet's position from 0, while sheetId counts from 1. The range is
    // escaped as a whole because it contains the sheet name.
    return Format(R"(<workbook xmlns="%s" xmlns:r="%s"><bookViews><workbookView/></bookViews>)"
                  R"(<sheets><sheet name="%s" sheetId="1" r:id="rId1"/></sheets>)"
                  R"(<definedNames><definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">%s)"
                  R"(</definedName></definedNames></workbook>)",
                  TabloAdAlani, BelgeIliskileriAdAlani, XmlKacis(sayfaAdi), XmlKacis(aralik));
}

QString SutunlarXml(const QStringList& basliklar)
{
    // In characters.
    constexpr qsizetype SuzgecDugmesi = 3, EnDarSutun = 14, EnDarAdSutunu = 30;
    QString xml;
    for (qsizetype j = 0; j < basliklar.size(); ++j) {
        // Leaves room for the filter button beside the header: 20 characters give a width of 23,
        // while 10 give 13 and are raised to 14, or to 30 in the first column.
        const qsizetype genislik = std::max(basliklar[j].size() + SuzgecDugmesi, j == 0 ? EnDarAdSutunu : EnDarSutun);
        xml += Format(R"(<col min="%d" max="%d" width="%d" customWidth="1"/>)", j + 1, j + 1, genislik);
    }
    return xml;
}

QString HucreXml(const QString& adres, const QString& metin, bool sayi)
{
    // Leaving out an empty cell does not shift the others, since each cell carries its own
    // address.
    if (metin.isEmpty())
        return {};
    // The text goes in unchecked as a number, so the caller must supply one in the form the header
    // asks for.
    if (sayi)
        return Format(R"(<c r="%s"><v>%s</v></c>)", adres, XmlKacis(metin));
    // Inline text spares the workbook a shared strings part. Without the space attribute, blanks
    // at either end could be lost.
    return Format(R"(<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>)", adres, XmlKacis(metin));
}

QString SayfaXml(const std::vector<TExcelSatiri>& satirlar, const std::vector<bool>& sayisalSutunlar)
{
    QString veri;
    for (qsizetype i = 0; i < std::ssize(satirlar); ++i) {
        veri += Format(R"(<row r="%d">)", i + 1);
        // The header row is written as text even above a numeric column.
        for (qsizetype j = 0; j < std::ssize(sayisalSutunlar); ++j)
            veri += HucreXml(HucreAdresi(j, i), satirlar[i].Hucreler[j], i > 0 && sayisalSutunlar[j]);
        veri += "</row>";
    }
    // The format fixes the order of these elements: views, columns, data, filter. The filter range
    // must be the one that KitapXml names, such as A1:C11.
    return Format(R"(<worksheet xmlns="%s">%s<cols>%s</cols><sheetData>%s</sheetData>)"
                  R"(<autoFilter ref="A1:%s"/></worksheet>)",
                  TabloAdAlani, SabitBaslikGorunumu, SutunlarXml(satirlar.front().Hucreler), veri,
                  HucreAdresi(std::ssize(sayisalSutunlar) - 1, std::ssize(satirlar) - 1));
}

} // namespace

void ExcelYaz(const QString& dosya, const QString& sayfaAdi, const std::vector<TExcelSatiri>& satirlar,
              const std::vector<bool>& sayisalSutunlar)
{
    // At least one row is required because the column widths come from the first, and at least one
    // column because the ranges end at the last.
    if (satirlar.empty() || satirlar.size() > EnCokExcelSatiri || sayisalSutunlar.empty() ||
        sayisalSutunlar.size() > EnCokSutun)
        throw EArgumentError("Katalog Excel sayfası sınırı aşıldı.");
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        if (satirlar[i].Hucreler.size() != std::ssize(sayisalSutunlar))
            throw EArgumentError(Format("Excel satırı %d: sütun sayısı eşleşmiyor.", i + 1));
    }

    // The parts are built before the write begins, so an error while building them leaves the
    // target file untouched.
    WriteFileSafely(
        dosya,
        ZipOlustur({{"[Content_Types].xml", IcerikTurleri},
                    {"_rels/.rels", IliskiXml("officeDocument", "xl/workbook.xml").toUtf8()},
                    {"xl/_rels/workbook.xml.rels", IliskiXml("worksheet", "worksheets/sheet1.xml").toUtf8()},
                    {"xl/workbook.xml", KitapXml(sayfaAdi, std::ssize(sayisalSutunlar), std::ssize(satirlar)).toUtf8()},
                    {"xl/worksheets/sheet1.xml", SayfaXml(satirlar, sayisalSutunlar).toUtf8()}}));
}
