/*
 * Reads and writes the material catalog in two ways. The typed readers turn active rows into
 * structs, with one row function for each. The general functions work from the field table of
 * MalzemeAlanlari, whose order ties each entry of TMalzemeDegerleri to its column, so values must
 * be read, checked and written with the same list. KatalogKaydet and KatalogTopluKaydet hold the
 * transaction, inside which KatalogYaz checks a record and then writes it with one statement.
 */
#include "common/uFormat.h"
#include "planner/core/dmVeritabani.h"

#include <QStringList>

#include <algorithm>

namespace {

// The cross member's id is taken from the joined row, not from the profile's own
// ara_kayit_profili_id, so a link to an inactive one is not reported. The joint allowance is the
// profile's own column and does not depend on the join.
TProfil ProfilOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("profil_adi"),
            .CiftTarafli = satir.Bayrak("cift_tarafli_mi"),
            .StokBoyuMm = satir.Sayi("stok_boyu_mm"),
            .LedBoslukMm = satir.Sayi("led_kenar_boslugu_mm"),
            .LedAralikMm = satir.Sayi("led_sira_araligi_mm"),
            .AraKayitProfilKimligi = satir.Sayi64("etkin_ara_kayit_id"),
            .AraKayitProfilAdi = satir.Metin("ara_kayit_adi"),
            .AraKayitStokBoyuMm = satir.Sayi("ara_kayit_stok_boyu_mm"),
            .AraKayitBaglantiPayiMm = satir.Sayi("ara_kayit_baglanti_payi_mm")};
}

TKumas KumasOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("kumas_adi"),
            .KucultmeBazPuan = satir.Sayi("baski_kucultme_baz_puan"),
            .DisMekanaUygun = satir.Bayrak("dis_mekana_uygun_mu")};
}

TLevha LevhaOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("levha_adi"),
            .KalinlikMm = satir.Sayi("kalinlik_mm"),
            .EnMm = satir.Sayi("en_mm"),
            .BoyMm = satir.Sayi("boy_mm"),
            .DisMekan = satir.Bayrak("dis_mekana_uygun_mu")};
}

TLedBar LedOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("led_bar_adi"),
            .UzunlukMm = satir.Sayi("uzunluk_mm"),
            .GucMiliwatt = satir.Sayi("guc_miliwatt"),
            .GerilimVolt = satir.Sayi("gerilim_volt"),
            .Kesilebilir = satir.Bayrak("kesilebilir_mi"),
            .KesimAraligiMm = satir.Sayi("kesim_araligi_mm"),
            .MercekAraligiMm = satir.Sayi("mercek_araligi_mm"),
            .DisMekanaUygun = satir.Bayrak("dis_mekana_uygun_mu")};
}

TTrafo TrafoOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("trafo_adi"),
            .IpSinifi = satir.Metin("ip_sinifi"),
            .AkimMiliamper = satir.Sayi("akim_miliamper"),
            .GucMiliwatt = satir.Sayi("guc_miliwatt"),
            .GerilimVolt = satir.Sayi("gerilim_volt")};
}

// Reads the aliases that KatalogListesi gives its columns, which lets one function serve every
// table.
TMalzemeOzet MalzemeOzetiOku(const TSorgu& satir)
{
    return {.Kimlik = satir.Sayi64("id"),
            .Ad = satir.Metin("ad"),
            .AltTur = satir.Metin("alt_tur"),
            .Aktif = satir.Bayrak("aktif_mi")};
}

/// The rules between fields and between records, which the schema does not hold.
void KaydiDenetle(TSqliteBaglantisi& baglanti, TMalzemeTuru tur, std::int64_t kimlik,
                  const std::vector<TMalzemeAlani>& alanlar, const TMalzemeDegerleri& degerler)
{
    // Comes first because values are matched to fields by position, here and in KatalogYaz; equal
    // sizes keep those indexes in range.
    if (degerler.size() != alanlar.size())
        throw EArgumentError("Malzeme alanları eksik.");
    // Finds a value by its column name. A name that the field table lacks yields the index past
    // the end, and at() throws instead of reading there.
    const auto deger = [&](std::string_view sutun) {
        return degerler.at(std::ranges::find(alanlar, sutun, &TMalzemeAlani::Sutun) - alanlar.begin());
    };
    // Read by position, so the active flag has to stay the last entry of the field table.
    const bool aktif = DegerSayisi(degerler.back()) == 1;

    // For a bar of 1000 mm a cutting step of 50 passes, while 0, 1000 and 1200 are refused. A bar
    // that cannot be cut may hold any step.
    if (tur == mtLed && DegerSayisi(deger("kesilebilir_mi")) == 1) {
        const std::int64_t aralik = DegerSayisi(deger("kesim_araligi_mm"));
        if (aralik <= 0 || aralik >= DegerSayisi(deger("uzunluk_mm")))
            throw EArgumentError("Kesilebilir LED için sıfırdan büyük ve bar boyundan küçük bir kesim aralığı girin.");
    }
    // This check and the next guard one rule from both sides: an active frame profile does not
    // point to an inactive cross member. A new record has no id yet that a profile could refer to,
    // so it needs no query.
    if (tur == mtAraKayit && kimlik != 0 && !aktif) {
        if (baglanti.Sayi("SELECT count(*) FROM profiller "
                          "WHERE profil_turu = 'kasa' AND aktif_mi = 1 AND ara_kayit_profili_id = :id",
                          {{":id", kimlik}}) > 0)
            throw EInvalidOperation("Bu ara kaydı kullanan aktif kasa profilleri var.");
    }
    // A frame profile without a cross member is fine, and an inactive one may keep its link to an
    // inactive cross member until it is switched on again.
    if (tur == mtKasaProfili && aktif) {
        const TDeger araKayit = deger("ara_kayit_profili_id");
        if (!DegerYok(araKayit) &&
            baglanti.Sayi(
                "SELECT count(*) FROM profiller WHERE id = :id AND profil_turu = 'ara_kayit' AND aktif_mi = 1",
                {{":id", araKayit}}) == 0)
            throw EInvalidOperation("Aktif kasa profili için aktif bir ara kayıt seçiniz.");
    }
}

} // namespace

std::vector<TProfil> TdmVeritabani::ProfilleriOku()
{
    // The test a.aktif_mi = 1 belongs in the ON clause. In the WHERE clause it would drop every
    // frame profile that has no active cross member, instead of returning it with those fields
    // unset.
    return KayitlariOku("SELECT p.*, a.id AS etkin_ara_kayit_id, a.profil_adi AS ara_kayit_adi, "
                        "a.stok_boyu_mm AS ara_kayit_stok_boyu_mm "
                        "FROM profiller p LEFT JOIN profiller a ON a.id = p.ara_kayit_profili_id AND a.aktif_mi = 1 "
                        "WHERE p.aktif_mi = 1 AND p.profil_turu = 'kasa' "
                        "ORDER BY p.derinlik_mm, p.cift_tarafli_mi, p.id",
                        ProfilOku);
}

std::vector<TKumas> TdmVeritabani::KumaslariOku()
{
    return KayitlariOku("SELECT * FROM kumaslar WHERE aktif_mi = 1 ORDER BY id", KumasOku);
}

std::vector<TLevha> TdmVeritabani::LevhalariOku()
{
    return KayitlariOku("SELECT * FROM levhalar WHERE aktif_mi = 1 ORDER BY id", LevhaOku);
}

std::vector<TLedBar> TdmVeritabani::LedleriOku()
{
    return KayitlariOku("SELECT * FROM led_barlari WHERE aktif_mi = 1 ORDER BY uzunluk_mm DESC, id", LedOku);
}

std::vector<TTrafo> TdmVeritabani::TrafolariOku()
{
    return KayitlariOku("SELECT * FROM trafolar WHERE aktif_mi = 1 ORDER BY id", TrafoOku);
}

int TdmVeritabani::TesterePayiniOku()
{
    // The inner SELECT gives NULL when the settings table is empty, and COALESCE then supplies 4
    // mm. The outer SELECT thus has exactly one row, so the result of Sonraki needs no check.
    TSorgu sorgu =
        Baglanti().Sorgu("SELECT COALESCE((SELECT testere_payi_mm FROM firma_ayarlari ORDER BY id LIMIT 1), 4) AS pay");
    sorgu.Sonraki();
    return sorgu.Sayi("pay");
}

std::vector<TMalzemeOzet> TdmVeritabani::KatalogListesi(TMalzemeTuru tur)
{
    // The first entry of the field table serves as the record's name. WHERE 1 = 1 gives the kind
    // filter a condition to attach to, as it is also appended after an id test elsewhere.
    return KayitlariOku(Format("SELECT id, %s AS ad, %s AS alt_tur, aktif_mi FROM %s WHERE 1 = 1%s "
                               "ORDER BY aktif_mi DESC, ad COLLATE NOCASE, id",
                               MalzemeAlanlari(tur).front().Sutun, tur == mtAksesuar ? "aksesuar_turu" : "''",
                               TabloAdi(tur), ProfilTuruFiltresi(tur)),
                        MalzemeOzetiOku);
}

TMalzemeDegerleri TdmVeritabani::KatalogDegerleri(TMalzemeTuru tur, std::int64_t kimlik)
{
    // Frame profiles and cross members share a table, so the filter makes an id of the other kind
    // count as not found.
    TSorgu sorgu = Baglanti().Sorgu(Format("SELECT * FROM %s WHERE id = :id%s", TabloAdi(tur), ProfilTuruFiltresi(tur)),
                                    {{":id", kimlik}});
    if (!sorgu.Sonraki())
        throw EInvalidOperation("Malzeme kaydı bulunamadı.");

    TMalzemeDegerleri degerler;
    // Collected in field order, the form in which KatalogKaydet expects the values back.
    for (const TMalzemeAlani& alan : MalzemeAlanlari(tur))
        degerler.push_back(sorgu.Deger(alan.Sutun));
    return degerler;
}

std::int64_t TdmVeritabani::KatalogKaydet(TMalzemeTuru tur, std::int64_t kimlik, const TMalzemeDegerleri& degerler)
{
    TIslem islem(Baglanti());
    const std::int64_t yazilan = KatalogYaz(tur, kimlik, degerler);
    islem.Onayla();
    return yazilan;
}

void TdmVeritabani::KatalogTopluKaydet(TMalzemeTuru tur, const std::vector<TMalzemeAktarimSatiri>& satirlar)
{
    TIslem islem(Baglanti());
    for (const TMalzemeAktarimSatiri& satir : satirlar) {
        // The first bad row ends the import: its error is raised again with the row number in
        // front, and the transaction is left unconfirmed.
        try {
            KatalogYaz(tur, satir.Kimlik, satir.Degerler);
        } catch (const std::exception& hata) {
            throw EInvalidOperation(Format("Excel satırı %d: %s", satir.SatirNo, ErrorMessage(hata)));
        }
    }
    islem.Onayla();
}

std::int64_t TdmVeritabani::KatalogYaz(TMalzemeTuru tur, std::int64_t kimlik, const TMalzemeDegerleri& degerler)
{
    const std::vector<TMalzemeAlani> alanlar = MalzemeAlanlari(tur);
    KaydiDenetle(Baglanti(), tur, kimlik, alanlar, degerler);

    // Only the field table's own names enter the statement; every value is a parameter.
    QStringList sutunlar, yerler;
    TSqlParametreleri parametreler;
    // Keeps column, placeholder and parameter in step. The placeholder is numbered by the
    // parameters so far, giving :p0, :p1 and so on, so it has to be built before the new one is
    // pushed.
    const auto ekle = [&](const char* sutun, const TDeger& deger) {
        sutunlar << sutun;
        yerler << Format(":p%d", parametreler.size());
        parametreler.push_back({yerler.back().toStdString(), deger});
    };
    for (std::size_t i = 0; i < alanlar.size(); ++i)
        ekle(alanlar[i].Sutun, degerler[i]);

    QString sql;
    // The profile kind is written only when a record is added. An update never changes it and
    // merely filters by it, so a frame profile cannot turn into a cross member.
    if (kimlik == 0) {
        if (!ProfilTuru(tur).isEmpty())
            ekle("profil_turu", ProfilTuru(tur));
        sql = Format("INSERT INTO %s (%s) VALUES (%s)", TabloAdi(tur), sutunlar.join(", "), yerler.join(", "));
    } else {
        // Pushed directly, not through `ekle`, which would also put it among the columns to set.
        parametreler.push_back({":id", kimlik});
        sql = Format("UPDATE %s SET (%s) = (%s) WHERE id = :id%s", TabloAdi(tur), sutunlar.join(", "),
                     yerler.join(", "), ProfilTuruFiltresi(tur));
    }
    // For an update, a count of 0 means that the id does not exist or belongs to the other profile
    // kind.
    if (Baglanti().Calistir(sql, parametreler) != 1)
        throw EInvalidOperation("Malzeme kaydı yazılamadı.");
    return kimlik != 0 ? kimlik : Baglanti().SonKimlik();
}
