/*
 * Reads the first worksheet of a workbook into rows of text. ExcelOku follows the package's own
 * links: the workbook part gives the relationship id of the first sheet, the relationships part
 * turns it into a path, and the shared strings are loaded before the cells that point into them.
 * The parts are opened through one function that limits their size and refuses document type
 * declarations. Parsing runs in nested callbacks that share one reader, so a callback must read
 * the element the reader stands on at that moment.
 */
#include "common/uErrors.h"
#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"
#include "planner/core/uExcelMetni.h"
#include "planner/core/uXmlOkuyucu.h"
#include "planner/core/uZipArsivi.h"

#include <utility>

namespace {

// Serves as two limits: the bytes of one unpacked part, and the characters that the cells of the
// sheet add up to.
constexpr qsizetype EnCokBolumBayti = 24 * 1024 * 1024;
constexpr qsizetype EnUzunHucre = 32'767; // The format's own limit.
constexpr int EnCokSutun = 64;            // A to BL

[[noreturn]] void CokBuyuk()
{
    throw EArgumentError("Excel sayfası çok büyük.");
}

/// Calls `kokuOku` on the root of a part.
void XmlBolumuOku(const TZipArsivi& arsiv, const QString& ad, const auto& kokuOku)
{
    if (!arsiv.Icerir(ad))
        throw EArgumentError("Excel dosyasında eksik bölüm: " + ad);
    const auto baytlar = arsiv.Oku(ad, EnCokBolumBayti);
    // No result from the archive is reported as a part above the size limit.
    if (!baytlar)
        CokBuyuk();
    const QString metin = QString::fromUtf8(*baytlar); // Drops a byte-order mark.
    // Checked on the raw text before the parser sees it, so no entity is ever declared or
    // expanded. A part that only quotes these words in a comment is refused as well.
    if (metin.contains(u"<!DOCTYPE") || metin.contains(u"<!ENTITY"))
        throw EArgumentError("Excel XML bölümünde dış tanım kullanılamaz.");

    TXmlOkuyucu xml(metin);
    xml.AltOgeleriOku([&] { kokuOku(xml); });
}

QString IlkSayfaninIliskisi(const TZipArsivi& arsiv)
{
    // Stays unset when there is no sheet element, which the error below tells apart from a sheet
    // whose id is empty.
    std::optional<QString> kimlik;
    XmlBolumuOku(arsiv, "xl/workbook.xml", [&](TXmlOkuyucu& xml) {
        xml.IlkAltOgeyiOku(u"sheets", [&] {
            xml.IlkAltOgeyiOku(u"sheet", [&] {
                kimlik = xml.Oznitelik(BelgeIliskileriAdAlani, "id");
                // Falls back to the prefixed name, for a workbook that binds the prefix to a
                // different namespace address.
                if (kimlik->isEmpty())
                    kimlik = xml.Oznitelik("r:id");
            });
        });
    });
    if (!kimlik)
        throw EArgumentError("Excel dosyasında çalışma sayfası bulunamadı.");
    return *kimlik;
}

struct TBolumAdlari {
    QString Sayfa;
    QString OrtakMetinler; ///< Empty when the workbook has none.
};

TBolumAdlari BolumleriBul(const TZipArsivi& arsiv)
{
    const QString sayfaKimligi = IlkSayfaninIliskisi(arsiv);
    TBolumAdlari adlar;
    XmlBolumuOku(arsiv, "xl/_rels/workbook.xml.rels", [&](TXmlOkuyucu& xml) {
        xml.AltOgeleriOku([&] {
            if (xml.Ad() != u"Relationship" || xml.Oznitelik("TargetMode").toLower() == u"external")
                return;
            const QString tur = xml.Oznitelik("Type");
            const QString hedef = xml.Oznitelik("Target");
            // A target is relative to the workbook's folder unless it starts with a slash:
            // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
            // "xl/worksheets/sheet1.xml".
            const QString bolum = hedef.startsWith(u'/') ? hedef.sliced(1) : "xl/" + hedef;
            // Only the end of the type is compared, so the namespace address in front of it may
            // differ.
            if (tur.endsWith(u"/sharedStrings"))
                adlar.OrtakMetinler = bolum;
            else if (tur.endsWith(u"/worksheet") && xml.Oznitelik("Id") == sayfaKimligi)
                adlar.Sayfa = bolum;
        });
    });
    // Also reached when the first sheet is not a worksheet, such as a chart sheet, because its
    // relationship has another type.
    if (adlar.Sayfa.isEmpty())
        throw EArgumentError("İlk çalışma sayfasının Excel bağlantısı bulunamadı.");
    return adlar;
}

/// A shared or inline string: its plain text and its formatted runs, without phonetic hints.
QString ZenginMetin(TXmlOkuyucu& xml)
{
    QString metin;
    // Escapes are resolved within one t element, so the end of one run and the start of the next
    // cannot form an escape together.
    const auto ekle = [&] { metin += KacislariCoz(xml.Metin()); };
    xml.AltOgeleriOku([&] {
        if (xml.Ad() == u"t")
            ekle();
        else if (xml.Ad() == u"r")
            xml.IlkAltOgeyiOku(u"t", ekle);
    });
    return metin;
}

QStringList OrtakMetinleriOku(const TZipArsivi& arsiv, const QString& bolum)
{
    QStringList metinler;
    XmlBolumuOku(arsiv, bolum, [&](TXmlOkuyucu& xml) {
        xml.AltOgeleriOku([&] {
            // An empty string is added too: cells refer to these texts by position, and leaving
            // one out would shift those after it.
            if (xml.Ad() == u"si")
                metinler << ZenginMetin(xml);
        });
    });
    return metinler;
}

/// 0 for "A7"; -1 without a leading capital.
int SutunIndeksi(QStringView adres)
{
    // Reads the letters as a number in base 26 with digits from 1 to 26: "AB12" gives 1, then 1 *
    // 26 + 2 = 28, so the index is 27.
    int sayi = 0;
    for (const QChar harf : adres) {
        // Stopping above the limit keeps a long run of letters from overflowing; the number is by
        // then too large for the caller to accept.
        if (harf < u'A' || harf > u'Z' || sayi > EnCokSutun)
            break;
        sayi = sayi * 26 + (harf.unicode() - u'A' + 1);
    }
    return sayi - 1;
}

QString HucreDegeri(TXmlOkuyucu& xml, const QString& adres, const QStringList& ortakMetinler)
{
    const QString tur = xml.Oznitelik("t");
    if (tur == u"e")
        throw EArgumentError("Excel hücresinde hata var: " + adres);
    if (tur == u"inlineStr") {
        QString metin;
        xml.IlkAltOgeyiOku(u"is", [&] { metin = ZenginMetin(xml); });
        return metin;
    }

    std::optional<QString> deger;
    bool formul = false;
    xml.AltOgeleriOku([&] {
        if (xml.Ad() == u"f")
            formul = true;
        else if (xml.Ad() == u"v" && !deger)
            deger = KacislariCoz(xml.Metin());
    });
    // A formula is read through its last saved result. Without one the cell would look empty, so
    // it is refused instead.
    if (!deger && formul)
        throw EArgumentError("Excel formül sonucunu kaydedin: " + adres);
    // Only type "s" holds an index; other values are returned as they are stored. A cell without a
    // value gives an empty text.
    if (!deger || tur != u"s")
        return deger.value_or(QString());

    // An index that is not a number becomes -1 and fails the same range check.
    const std::int64_t sira = ParseInteger(*deger).value_or(-1);
    if (sira < 0 || sira >= ortakMetinler.size())
        throw EArgumentError("Excel metin dizini geçersiz.");
    return ortakMetinler[sira];
}

// Holds references to the reader and the shared strings, so both must outlive it. The character
// total starts at zero with each object and therefore covers one sheet.
class TSayfaOkuyucu {
public:
    TSayfaOkuyucu(TXmlOkuyucu& xml, const QStringList& ortakMetinler) : FXml(xml), FOrtakMetinler(ortakMetinler) {}

    /// Reads the children of sheetData.
    std::vector<TExcelSatiri> SatirlariOku()
    {
        std::vector<TExcelSatiri> satirlar;
        int konum = 0;
        FXml.AltOgeleriOku([&] {
            ++konum;
            if (FXml.Ad() != u"row")
                return;
            if (TExcelSatiri satir = SatirOku(konum); !satir.Hucreler.isEmpty())
                satirlar.push_back(std::move(satir));
            // Checked after each row, so the list never grows more than one row past the limit.
            // Rows without a value are not counted.
            if (satirlar.size() > EnCokExcelSatiri)
                throw EArgumentError("Excel sayfası 10.000 katalog satırını aşıyor.");
        });
        return satirlar;
    }

private:
    TExcelSatiri SatirOku(int konum)
    {
        const auto no = ParseInteger(FXml.Oznitelik("r"));
        // The row's place among its siblings stands in for a number that is missing or does not
        // fit an int.
        TExcelSatiri satir{no && std::in_range<int>(*no) ? static_cast<int>(*no) : konum};
        FXml.AltOgeleriOku([&] {
            if (FXml.Ad() == u"c")
                HucreOku(satir);
        });
        return satir;
    }

    void HucreOku(TExcelSatiri& satir)
    {
        const QString adres = FXml.Oznitelik("r");
        const QString deger = HucreDegeri(FXml, adres, FOrtakMetinler);
        // One long shared string in every cell would inflate a small part beyond any bound.
        FToplamKarakter += deger.size();
        if (deger.size() > EnUzunHucre || FToplamKarakter > EnCokBolumBayti)
            CokBuyuk();
        // Blank cells leave before the position check, so one that is merely formatted far to the
        // right does not make the file fail.
        if (QStringView(deger).trimmed().isEmpty())
            return;

        const int sutun = SutunIndeksi(adres);
        if (sutun < 0 || sutun >= EnCokSutun)
            throw EArgumentError(Format("Excel satırı %d: hücre konumu desteklenmiyor.", satir.No));
        // The row grows only as far as its last filled cell: values in A and C give three cells
        // with an empty one between, and rows can differ in length.
        if (satir.Hucreler.size() <= sutun)
            satir.Hucreler.resize(sutun + 1);
        satir.Hucreler[sutun] = deger;
    }

    TXmlOkuyucu& FXml;
    const QStringList& FOrtakMetinler;
    qsizetype FToplamKarakter = 0;
};

} // namespace

std::vector<TExcelSatiri> ExcelOku(const QString& dosya)
{
    const TZipArsivi arsiv(dosya);
    const TBolumAdlari bolumler = BolumleriBul(arsiv);
    const QStringList ortakMetinler =
        bolumler.OrtakMetinler.isEmpty() ? QStringList() : OrtakMetinleriOku(arsiv, bolumler.OrtakMetinler);

    // Unset means that the sheet has no sheetData element; an empty one is accepted and gives no
    // rows.
    std::optional<std::vector<TExcelSatiri>> satirlar;
    XmlBolumuOku(arsiv, bolumler.Sayfa, [&](TXmlOkuyucu& xml) {
        xml.IlkAltOgeyiOku(u"sheetData", [&] { satirlar = TSayfaOkuyucu(xml, ortakMetinler).SatirlariOku(); });
    });
    if (!satirlar)
        throw EArgumentError("Excel sayfasında veri bulunamadı.");
    // The explicit move is needed because the vector inside the optional would otherwise be
    // copied.
    return std::move(*satirlar);
}
