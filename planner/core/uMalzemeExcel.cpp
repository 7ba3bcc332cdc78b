/*
 * Copies one kind of catalog material between the database and a worksheet, driven in both
 * directions by that kind's field table. The export turns stored values into cell text: links to
 * other records become names, fixed choices become codes. The import first matches the header to
 * the fields, then one converter turns the data rows into records, and a name found in the catalog
 * decides between update and insert. All rows are converted before the single save call, so a
 * refused cell leaves the catalog untouched.
 */
#include "planner/core/uMalzemeExcel.h"

#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

/// Only A to Z, as SQLite orders the names, so that no locale decides whether "I" is "i" or "ı".
QString AsciiKucuk(QString metin)
{
    for (QChar& harf : metin) {
        if (harf >= u'A' && harf <= u'Z')
            harf = harf.toLower();
    }
    return metin;
}

/// A catalog list, looked up by id and by name.
class TKayitDizini {
public:
    explicit TKayitDizini(const std::vector<TMalzemeOzet>& kayitlar)
    {
        for (const TMalzemeOzet& kayit : kayitlar) {
            FAdlar.insert(kayit.Kimlik, kayit.Ad);
            // Names that differ only in A to Z case or outer spaces share a key. The multi-hash
            // keeps them all, so a clash is reported only when a row uses that name.
            FKayitlar.insert(AsciiKucuk(kayit.Ad.trimmed()), kayit);
        }
    }

    QString BagliAdBul(std::int64_t kimlik) const
    {
        // An id without a record stops the export, because a blank cell would read back as no
        // link.
        if (!FAdlar.contains(kimlik))
            throw EArgumentError("Bağlı malzeme kaydı bulunamadı.");
        return FAdlar.value(kimlik);
    }

    /// 0 when no record has the name. An empty `altTur` stands for any.
    std::int64_t AdlaKayitBul(const QString& ad, const QString& altTur = {}) const
    {
        std::int64_t kimlik = 0;
        for (const TMalzemeOzet& kayit : FKayitlar.values(AsciiKucuk(ad))) {
            // The filter comes before the duplicate check, so a "kose" and a "fitil" record of one
            // name do not clash when only "kose" is asked for.
            if (!altTur.isEmpty() && kayit.AltTur != altTur)
                continue;
            if (kimlik != 0)
                throw EArgumentError(Format("“%s” adı katalogda birden fazla kayıtta kullanılıyor.", ad));
            kimlik = kayit.Kimlik;
        }
        return kimlik;
    }

private:
    QHash<std::int64_t, QString> FAdlar;
    QMultiHash<QString, TMalzemeOzet> FKayitlar;
};

/// For each field that refers to other records, those records.
using TBagliKayitlar = std::map<TAlanTuru, TKayitDizini>;

TBagliKayitlar BagliKayitlariOku(TdmVeritabani& veritabani, const std::vector<TMalzemeAlani>& alanlar)
{
    TBagliKayitlar bagli;
    for (const TMalzemeAlani& alan : alanlar) {
        if (BaglantiAlani(alan.Tur))
            bagli.emplace(alan.Tur, veritabani.KatalogListesi(BagliMalzemeTuru(alan.Tur)));
    }
    return bagli;
}

QString HucreMetni(const TMalzemeAlani& alan, const TDeger& deger, const TBagliKayitlar& bagli)
{
    if (BaglantiAlani(alan.Tur) && !DegerYok(deger))
        return bagli.at(alan.Tur).BagliAdBul(DegerSayisi(deger));
    // Fixed choices have scale 1 and are written as their stored code, the form that
    // SecenegiDonustur compares with.
    return GosterilenDeger(alan, deger, u'.');
}

std::optional<TDeger> OnayiDonustur(const QString& metin)
{
    const QString kucuk = AsciiKucuk(metin);
    if (kucuk == u"1" || kucuk == u"evet" || kucuk == u"true")
        return 1;
    if (kucuk == u"0" || kucuk == u"hayır" || kucuk == u"false")
        return 0;
    return std::nullopt;
}

std::optional<TDeger> SecenegiDonustur(TAlanTuru tur, const QString& metin)
{
    for (const TSecenek& secenek : SabitSecenekler(tur)) {
        const QString kod = DegerMetni(secenek.Deger);
        // Compares with the stored code, not the caption: "12" is a voltage, "12 V" is refused.
        // Only the IP class ignores case, and "ip67" yields the catalog's spelling "IP67".
        if (tur == atIp ? AsciiKucuk(metin) == AsciiKucuk(kod) : metin == kod)
            return secenek.Deger;
    }
    return std::nullopt;
}

/// Nothing for a text that the field does not accept.
std::optional<TDeger> HucreyiDonustur(const TMalzemeAlani& alan, const QString& metin, const TBagliKayitlar& bagli)
{
    switch (alan.Tur) {
    case atMetin:
        return metin.isEmpty() ? std::nullopt : std::optional<TDeger>(metin);
    case atSayi: {
        // "12,5" and "12.5" read alike. The spreadsheet source tolerates digits past the fourth
        // decimal, which typed text may not have.
        const TOkunanSayi sayi =
            SayiAlaniniOku(alan, QString(metin).replace(u',', u'.'), u'.', TSayiKaynagi::Tablolama);
        return sayi.Hata == TSayiHatasi::Yok ? std::optional(sayi.Deger) : std::nullopt;
    }
    case atOnay:
        return OnayiDonustur(metin);
    case atAraKayit:
    case atKoseAparati: {
        // An empty TDeger is a valid result, a field without a link, while an empty optional means
        // refusal. A name that matches no record is therefore refused, not stored as an empty
        // link.
        if (metin.isEmpty())
            return TDeger();
        const std::int64_t kimlik = bagli.at(alan.Tur).AdlaKayitBul(metin, BagliAltTur(alan.Tur));
        return kimlik != 0 ? std::optional<TDeger>(kimlik) : std::nullopt;
    }
    default:
        return SecenegiDonustur(alan.Tur, metin);
    }
}

constexpr qsizetype SutunYok = -1;

/// Empty for a column that the row does not have.
QString Hucre(const TExcelSatiri& satir, qsizetype sutun)
{
    return satir.Hucreler.value(sutun).trimmed();
}

/// The column of each field.
std::vector<qsizetype> BasliklariEsle(const TExcelSatiri& baslikSatiri, const std::vector<TMalzemeAlani>& alanlar)
{
    // Entry i is the worksheet column of field i, so columns may stand in any order. An entry that
    // is no longer SutunYok exposes a repeated caption.
    std::vector<qsizetype> sutunlar(alanlar.size(), SutunYok);
    for (qsizetype sutun = 0; sutun < baslikSatiri.Hucreler.size(); ++sutun) {
        const QString baslik = Hucre(baslikSatiri, sutun);
        if (baslik.isEmpty())
            continue;
        const auto alan = std::ranges::find(alanlar, AsciiKucuk(baslik),
                                            [](const TMalzemeAlani& aday) { return AsciiKucuk(aday.Baslik); });
        if (alan == alanlar.end() || sutunlar[alan - alanlar.begin()] != SutunYok)
            throw EArgumentError("Bu malzeme türü için geçersiz veya tekrarlanan Excel başlığı: " + baslik);
        sutunlar[alan - alanlar.begin()] = sutun;
    }
    // The first field is the name, which MalzemeAlanlari puts in front. Any other column may be
    // missing.
    if (sutunlar.front() == SutunYok)
        throw EArgumentError("Excel dosyasında “Malzeme adı” başlığı bulunamadı.");
    return sutunlar;
}

/// Turns the data rows of one worksheet, in their order, into records to write.
class TSatirDonusturucu {
public:
    // FSutunlar and FBagli are built from FAlanlar, so it must stay declared before them. The
    // catalog lists are read once here, and rows converted later do not appear in them.
    TSatirDonusturucu(TdmVeritabani& veritabani, TMalzemeTuru tur, const TExcelSatiri& baslikSatiri)
        : FVeritabani(veritabani), FTur(tur), FAlanlar(MalzemeAlanlari(tur)),
          FSutunlar(BasliklariEsle(baslikSatiri, FAlanlar)), FKayitlar(veritabani.KatalogListesi(tur)),
          FBagli(BagliKayitlariOku(veritabani, FAlanlar))
    {
    }

    TMalzemeAktarimSatiri Donustur(const TExcelSatiri& satir)
    {
        // Text under a blank header would otherwise be dropped without notice. Cells holding only
        // spaces count as empty.
        for (qsizetype sutun = 0; sutun < satir.Hucreler.size(); ++sutun) {
            if (!Hucre(satir, sutun).isEmpty() && std::ranges::count(FSutunlar, sutun) == 0)
                throw EArgumentError("Dolu bir sütunun başlığı eksik.");
        }
        const QString ad = Hucre(satir, FSutunlar.front());
        if (ad.isEmpty())
            throw EArgumentError("Malzeme adı boş bırakılamaz.");
        // Without this check two rows with one new name would both get id 0 and be added twice.
        // The comparison folds more than A to Z, so "Çelik" and "çelik" clash here although
        // AsciiKucuk keeps them apart.
        if (FGorulenAdlar.contains(ad.toCaseFolded()))
            throw EArgumentError("Aynı malzeme adı Excel dosyasında birden fazla satırda bulunuyor.");
        FGorulenAdlar << ad.toCaseFolded();

        const std::int64_t kimlik = FKayitlar.AdlaKayitBul(ad);
        return {satir.No, kimlik, kimlik == 0 ? YeniDegerler(satir) : GuncelDegerler(satir, kimlik)};
    }

private:
    TDeger Deger(const TMalzemeAlani& alan, const QString& metin) const
    {
        const auto deger = HucreyiDonustur(alan, metin, FBagli);
        if (!deger)
            throw EArgumentError(Format("%s alanı için geçersiz değer: “%s”.", alan.Baslik, metin));
        return *deger;
    }

    TMalzemeDegerleri YeniDegerler(const TExcelSatiri& satir) const
    {
        TMalzemeDegerleri degerler;
        for (std::size_t i = 0; i < FAlanlar.size(); ++i) {
            const QString metin = Hucre(satir, FSutunlar[i]);
            // Defaults are in shown units and pass through the same conversion: "3" for a power in
            // watts becomes 3000. Without a default the text stays empty, which an optional number
            // or link accepts and a text field refuses.
            degerler.push_back(Deger(FAlanlar[i], metin.isEmpty() ? FAlanlar[i].Varsayilan : metin));
        }
        return degerler;
    }

    TMalzemeDegerleri GuncelDegerler(const TExcelSatiri& satir, std::int64_t kimlik) const
    {
        TMalzemeDegerleri degerler = FVeritabani.KatalogDegerleri(FTur, kimlik);
        for (std::size_t i = 0; i < FAlanlar.size(); ++i) {
            if (FSutunlar[i] == SutunYok)
                continue;
            // A blank cell under a present header does not take the default here. It clears a link
            // or a number that has no default, and is refused for a text, a yes/no field or a
            // fixed choice.
            const TDeger deger = Deger(FAlanlar[i], Hucre(satir, FSutunlar[i]));
            if (FAlanlar[i].Tur == atAksesuarTuru && deger != degerler[i])
                throw EArgumentError("Kayıtlı bir aksesuarın türünü değiştirmek için yeni malzeme ekleyin.");
            degerler[i] = deger;
        }
        return degerler;
    }

    TdmVeritabani& FVeritabani;
    TMalzemeTuru FTur;
    std::vector<TMalzemeAlani> FAlanlar;
    std::vector<qsizetype> FSutunlar;
    TKayitDizini FKayitlar;
    TBagliKayitlar FBagli;
    QSet<QString> FGorulenAdlar;
};

} // namespace

void MalzemeleriExceleAktar(TdmVeritabani& veritabani, TMalzemeTuru tur, const QString& dosya)
{
    const std::vector<TMalzemeAlani> alanlar = MalzemeAlanlari(tur);
    const TBagliKayitlar bagli = BagliKayitlariOku(veritabani, alanlar);

    std::vector<TExcelSatiri> satirlar(1);
    std::vector<bool> sayisalSutunlar;
    for (const TMalzemeAlani& alan : alanlar) {
        satirlar.front().Hucreler << alan.Baslik;
        sayisalSutunlar.push_back(alan.Tur == atSayi || alan.Tur == atOnay || alan.Tur == atGerilim);
    }
    for (const TMalzemeOzet& kayit : veritabani.KatalogListesi(tur)) {
        const TMalzemeDegerleri degerler = veritabani.KatalogDegerleri(tur, kayit.Kimlik);
        // The reference holds only until the next emplace_back, which may move the rows.
        QStringList& hucreler = satirlar.emplace_back().Hucreler;
        for (std::size_t i = 0; i < alanlar.size(); ++i)
            hucreler << HucreMetni(alanlar[i], degerler[i], bagli);
    }
    ExcelYaz(dosya, MalzemeTuruAdlari[tur], satirlar, sayisalSutunlar);
}

TYuklemeSonucu MalzemeleriExceldenYukle(TdmVeritabani& veritabani, TMalzemeTuru tur, const QString& dosya)
{
    const std::vector<TExcelSatiri> satirlar = ExcelOku(dosya);
    if (satirlar.size() < 2)
        throw EArgumentError("İlk çalışma sayfasında aktarılacak malzeme bulunamadı.");

    // Header errors arise here, outside the loop, and so carry no row number.
    TSatirDonusturucu donusturucu(veritabani, tur, satirlar.front());
    std::vector<TMalzemeAktarimSatiri> kayitlar;
    TYuklemeSonucu sonuc;
    for (const TExcelSatiri& satir : std::span(satirlar).subspan(1)) {
        try {
            kayitlar.push_back(donusturucu.Donustur(satir));
        } catch (const std::exception& hata) {
            // Adds the worksheet row to an error from any step of the conversion. The first bad
            // row ends the import before anything is written.
            throw EArgumentError(Format("Excel satırı %d: %s", satir.No, ErrorMessage(hata)));
        }
        ++(kayitlar.back().Kimlik == 0 ? sonuc.Eklenen : sonuc.Guncellenen);
    }
    veritabani.KatalogTopluKaydet(tur, kayitlar);
    return sonuc;
}
