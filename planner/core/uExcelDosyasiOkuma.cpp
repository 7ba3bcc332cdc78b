#include "common/uErrors.h"
#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"
#include "planner/core/uExcelMetni.h"
#include "planner/core/uZipArsivi.h"

#include <QXmlStreamReader>

#include <utility>

// The file may come from anywhere. It is parsed as a stream and without recursion, so that the memory needed does
// not depend on how its elements are nested. Elements are told by their local names.

namespace {

constexpr qsizetype EnCokBolumBayti = 24 * 1024 * 1024;
constexpr int EnCokSutun = 64; // A to BL

[[noreturn]] void CokBuyuk()
{
    throw EArgumentError("Excel sayfası çok büyük.");
}

void XmlDenetle(const QXmlStreamReader& xml)
{
    if (xml.hasError())
        throw EArgumentError(Format("Excel dosyasının XML içeriği bozuk (%s)", xml.errorString()));
}

/// Calls `oku` on the start of each child of the current element. A child that it does not enter is skipped.
void AltOgeleriOku(QXmlStreamReader& xml, const auto& oku)
{
    while (xml.readNextStartElement()) {
        oku();
        if (xml.isStartElement())
            xml.skipCurrentElement();
    }
    XmlDenetle(xml);
}

/// Calls `oku` on the first child of that name; false when there is none.
bool IlkAltOgeyiOku(QXmlStreamReader& xml, QStringView ad, const auto& oku)
{
    bool bulundu = false;
    AltOgeleriOku(xml, [&] {
        if (xml.name() == ad && !std::exchange(bulundu, true))
            oku();
    });
    return bulundu;
}

QString Oznitelik(const QXmlStreamReader& xml, const char* ad)
{
    return xml.attributes().value(QLatin1String(ad)).toString();
}

QString OgeMetni(QXmlStreamReader& xml)
{
    return KacislariCoz(xml.readElementText(QXmlStreamReader::SkipChildElements));
}

/// Calls `kokuOku` on the root of a part, which it must read to its end.
void XmlBolumuOku(const TZipArsivi& arsiv, const QString& ad, const auto& kokuOku)
{
    if (!arsiv.Icerir(ad))
        throw EArgumentError("Excel dosyasında eksik bölüm: " + ad);
    const auto baytlar = arsiv.Oku(ad, EnCokBolumBayti);
    if (!baytlar)
        CokBuyuk();
    const QString metin = QString::fromUtf8(*baytlar); // Drops a byte-order mark.
    if (metin.contains(u"<!DOCTYPE") || metin.contains(u"<!ENTITY"))
        throw EArgumentError("Excel XML bölümünde dış tanım kullanılamaz.");

    // Given a text rather than bytes, the parser ignores a declared encoding: it sees what was checked.
    QXmlStreamReader xml(metin);
    if (xml.readNextStartElement())
        kokuOku(xml);
    while (!xml.atEnd())
        xml.readNext();
    XmlDenetle(xml);
}

QString IlkSayfaninIliskisi(const TZipArsivi& arsiv)
{
    std::optional<QString> kimlik;
    XmlBolumuOku(arsiv, "xl/workbook.xml", [&](QXmlStreamReader& xml) {
        IlkAltOgeyiOku(xml, u"sheets", [&] {
            IlkAltOgeyiOku(xml, u"sheet", [&] {
                kimlik = xml.attributes().value(QString(BelgeIliskileriAdAlani), QString("id")).toString();
                if (kimlik->isEmpty())
                    kimlik = Oznitelik(xml, "r:id");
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
    XmlBolumuOku(arsiv, "xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& xml) {
        AltOgeleriOku(xml, [&] {
            if (xml.name() != u"Relationship" || Oznitelik(xml, "TargetMode").toLower() == u"external")
                return;
            const QString tur = Oznitelik(xml, "Type");
            const QString hedef = Oznitelik(xml, "Target");
            const QString bolum = hedef.startsWith(u'/') ? hedef.sliced(1) : "xl/" + hedef;
            if (tur.endsWith(u"/sharedStrings"))
                adlar.OrtakMetinler = bolum;
            else if (tur.endsWith(u"/worksheet") && Oznitelik(xml, "Id") == sayfaKimligi)
                adlar.Sayfa = bolum;
        });
    });
    if (adlar.Sayfa.isEmpty())
        throw EArgumentError("İlk çalışma sayfasının Excel bağlantısı bulunamadı.");
    return adlar;
}

/// A shared or inline string: its plain text and its formatted runs, without phonetic hints.
QString ZenginMetin(QXmlStreamReader& xml)
{
    QString metin;
    const auto ekle = [&] { metin += OgeMetni(xml); };
    AltOgeleriOku(xml, [&] {
        if (xml.name() == u"t")
            ekle();
        else if (xml.name() == u"r")
            IlkAltOgeyiOku(xml, u"t", ekle);
    });
    return metin;
}

QStringList OrtakMetinleriOku(const TZipArsivi& arsiv, const QString& bolum)
{
    QStringList metinler;
    XmlBolumuOku(arsiv, bolum, [&](QXmlStreamReader& xml) {
        AltOgeleriOku(xml, [&] {
            if (xml.name() == u"si")
                metinler << ZenginMetin(xml);
        });
    });
    return metinler;
}

/// 0 for "A7"; -1 without a leading capital.
int SutunIndeksi(QStringView adres)
{
    int sayi = 0;
    for (const QChar harf : adres) {
        if (harf < u'A' || harf > u'Z' || sayi > EnCokSutun)
            break;
        sayi = sayi * 26 + (harf.unicode() - u'A' + 1);
    }
    return sayi - 1;
}

QString HucreDegeri(QXmlStreamReader& xml, const QString& adres, const QStringList& ortakMetinler)
{
    const QString tur = Oznitelik(xml, "t");
    if (tur == u"e")
        throw EArgumentError("Excel hücresinde hata var: " + adres);
    if (tur == u"inlineStr") {
        QString metin;
        IlkAltOgeyiOku(xml, u"is", [&] { metin = ZenginMetin(xml); });
        return metin;
    }

    std::optional<QString> deger;
    bool formul = false;
    AltOgeleriOku(xml, [&] {
        if (xml.name() == u"f")
            formul = true;
        else if (xml.name() == u"v" && !deger)
            deger = OgeMetni(xml);
    });
    if (!deger && formul)
        throw EArgumentError("Excel formül sonucunu kaydedin: " + adres);
    if (!deger || tur != u"s")
        return deger.value_or(QString());

    const std::int64_t sira = ParseInteger(*deger).value_or(-1);
    if (sira < 0 || sira >= ortakMetinler.size())
        throw EArgumentError("Excel metin dizini geçersiz.");
    return ortakMetinler[sira];
}

class TSayfaOkuyucu {
public:
    TSayfaOkuyucu(QXmlStreamReader& xml, const QStringList& ortakMetinler) : FXml(xml), FOrtakMetinler(ortakMetinler) {}

    /// Reads the children of sheetData.
    std::vector<TExcelSatiri> SatirlariOku()
    {
        std::vector<TExcelSatiri> satirlar;
        int konum = 0;
        AltOgeleriOku(FXml, [&] {
            ++konum;
            if (FXml.name() != u"row")
                return;
            if (TExcelSatiri satir = SatirOku(konum); !satir.Hucreler.isEmpty())
                satirlar.push_back(std::move(satir));
            if (satirlar.size() > EnCokExcelSatiri)
                throw EArgumentError("Excel sayfası 10.000 katalog satırını aşıyor.");
        });
        return satirlar;
    }

private:
    TExcelSatiri SatirOku(int konum)
    {
        const auto no = ParseInteger(Oznitelik(FXml, "r"));
        TExcelSatiri satir{no && std::in_range<int>(*no) ? static_cast<int>(*no) : konum};
        AltOgeleriOku(FXml, [&] {
            if (FXml.name() == u"c")
                HucreOku(satir);
        });
        return satir;
    }

    void HucreOku(TExcelSatiri& satir)
    {
        const QString adres = Oznitelik(FXml, "r");
        const QString deger = HucreDegeri(FXml, adres, FOrtakMetinler);
        // One long shared string in every cell would inflate a small part beyond any bound.
        FToplamKarakter += deger.size();
        if (FToplamKarakter > EnCokBolumBayti)
            CokBuyuk();
        if (QStringView(deger).trimmed().isEmpty())
            return;

        const int sutun = SutunIndeksi(adres);
        if (sutun < 0 || sutun >= EnCokSutun)
            throw EArgumentError(Format("Excel satırı %d: hücre konumu desteklenmiyor.", satir.No));
        if (satir.Hucreler.size() <= sutun)
            satir.Hucreler.resize(sutun + 1);
        satir.Hucreler[sutun] = deger;
    }

    QXmlStreamReader& FXml;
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

    std::optional<std::vector<TExcelSatiri>> satirlar;
    XmlBolumuOku(arsiv, bolumler.Sayfa, [&](QXmlStreamReader& xml) {
        IlkAltOgeyiOku(xml, u"sheetData", [&] { satirlar = TSayfaOkuyucu(xml, ortakMetinler).SatirlariOku(); });
    });
    if (!satirlar)
        throw EArgumentError("Excel sayfasında veri bulunamadı.");
    return std::move(*satirlar);
}
