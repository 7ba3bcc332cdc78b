/*
 * Stores customers and quotes and carries a quote through its stages: saved as 'teklif', turned
 * into 'siparis', then given its installed materials. The two later steps name the state they need
 * in the WHERE clause of their UPDATE and refuse when it does not hit exactly one row. Lists are
 * read through KayitlariOku with one plain function per kind of row, while writes of several
 * statements share a TIslem that is confirmed as the last step. A quote holds its customer as
 * JSON, so a later edit of the customer record leaves the quote's own copy alone.
 */
#include "common/uFormat.h"
#include "planner/core/dmVeritabani.h"
#include "planner/core/uBirimler.h"

#include <QDate>

#include <algorithm>

namespace {

constexpr int EnCokGecerlilikGun = 3650;
// In basis points: 10'000 is 100 %, so a rate of 20 % is held as 2000.
constexpr int EnCokKdvBazPuan = 10'000;
constexpr int EnCokAdet = 999;
// In kurus, so 10 million lira. Times EnCokAdet this makes 999'000'000'000, far beyond 32 bits,
// hence the 64-bit type.
constexpr std::int64_t EnCokBirimKurus = 1'000'000'000;

/// By TLedYon.
constexpr std::array LedYonKodlari{"otomatik", "yatay", "dikey"};

// The LEFT JOIN keeps a quote in the result even when it has no matching customer row. The text
// ends before any WHERE or ORDER BY, so that each caller can append its own.
constexpr const char* TeklifSorgusu = "SELECT t.*, m.unvan_veya_ad_soyad AS musteri_adi, m.telefon AS musteri_telefonu "
                                      "FROM teklifler t LEFT JOIN musteriler m ON m.id = t.musteri_id";

// A field that holds only blanks fails the checks just as an empty one does.
bool Bos(const QString& metin)
{
    return metin.trimmed().isEmpty();
}

// A tax number is passed on for a firm only. Any stored kind other than 'firma' reads as a person,
// whose VergiNo stays empty.
TMusteri MusteriOku(const TSorgu& satir)
{
    const bool firma = satir.Metin("musteri_turu") == "firma";
    return {.Kimlik = satir.Sayi64("id"),
            .Firma = firma,
            .Ad = satir.Metin("unvan_veya_ad_soyad"),
            .Yetkili = satir.Metin("yetkili_kisi"),
            .Telefon = satir.Metin("telefon"),
            .Eposta = satir.Metin("eposta"),
            .Adres = satir.Metin("adres"),
            .VergiDairesi = satir.Metin("vergi_dairesi"),
            .VergiNo = firma ? satir.Metin("vergi_kimlik_no") : QString()};
}

/// With the customer's name and phone of today.
TTeklifOzet TeklifOzetiOku(const TSorgu& satir)
{
    // Expects a row of TeklifSorgusu: musteri_adi and musteri_telefonu are aliases of that query,
    // not columns of the quote.
    return {.Kimlik = satir.Sayi64("id"),
            .OncekiKimlik = satir.Sayi64("onceki_teklif_id"),
            .No = satir.Metin("teklif_no"),
            .Tarih = satir.Metin("teklif_tarihi"),
            .Durum = satir.Metin("durum"),
            .SiparisNo = satir.Metin("siparis_no"),
            .MontajTarihi = satir.Metin("montaj_tarihi"),
            .MusteriAdi = satir.Metin("musteri_adi"),
            .Telefon = satir.Metin("musteri_telefonu"),
            .IsAdi = satir.Metin("is_adi"),
            .MontajYeri = satir.Metin("montaj_yeri")};
}

/// The customer as stored with the quote. A quote without that snapshot borrows today's name and phone.
TMusteri TeklifMusterisiOku(const TSorgu& satir)
{
    TMusteri musteri = MusteriJsondanOku(satir.Metin("musteri_belge_verileri_json"));
    // The id comes from the quote's own column, whatever the JSON holds, so the link to the
    // customer record does not depend on the snapshot.
    musteri.Kimlik = satir.Sayi64("musteri_id");
    // An empty name is the sign of a missing snapshot. Only name and phone can be filled in, since
    // the query joins no other customer columns; the rest stays as the JSON reader gave it.
    if (musteri.Ad.isEmpty()) {
        musteri.Ad = satir.Metin("musteri_adi");
        musteri.Telefon = satir.Metin("musteri_telefonu");
    }
    return musteri;
}

// Puts the snapshot's name and phone over today's values in the summary. A customer renamed from A
// to B after the quote was given is still listed as A on it.
TTeklifOzet GecmisSatiriOku(const TSorgu& satir)
{
    TTeklifOzet ozet = TeklifOzetiOku(satir);
    const TMusteri musteri = TeklifMusterisiOku(satir);
    ozet.MusteriAdi = musteri.Ad;
    ozet.Telefon = musteri.Telefon;
    return ozet;
}

// Compares with the same table that KalemYaz writes from, so both directions use one spelling. An
// unknown or empty code does not fail but reads as lyOtomatik.
TLedYon LedYonuOku(const QString& kod)
{
    return kod == LedYonKodlari[lyYatay] ? lyYatay : kod == LedYonKodlari[lyDikey] ? lyDikey : lyOtomatik;
}

TTeklifKalemi KalemOku(const TSorgu& satir)
{
    TTeklifKalemi kalem{.Kimlik = satir.Sayi64("id"),
                        .BirimKurus = satir.Sayi64("birim_fiyat_kurus"),
                        .Girdi = {.EnMm = satir.Sayi("en_mm"),
                                  .BoyMm = satir.Sayi("boy_mm"),
                                  .Adet = satir.Sayi("adet"),
                                  .Renk = satir.Metin("renk_adi"),
                                  .DisMekan = satir.Bayrak("dis_mekan_mi"),
                                  .CiftLedDuzlemi = satir.Bayrak("cift_led_duzlemi_mi"),
                                  .LedYon = LedYonuOku(satir.Metin("led_dizilim_yonu")),
                                  .LedBoslukMm = satir.Sayi("led_kenar_boslugu_mm"),
                                  .LedAralikMm = satir.Sayi("led_sira_araligi_mm"),
                                  .GerilimVolt = satir.Sayi("sistem_gerilimi_volt"),
                                  .Profil = {.Kimlik = satir.Sayi64("profil_id")},
                                  .Kumas = {.Kimlik = satir.Sayi64("kumas_id")},
                                  .Levha = {.Kimlik = satir.Sayi64("levha_id")}},
                        .Aciklama = satir.Metin("urun_aciklamasi"),
                        .Planlanan = satir.Metin("planlanan_malzemeler"),
                        .Takilan = satir.Metin("takilan_malzemeler")};
    // A line stored without a description gets one from its size: 2000 × 1000 mm is described as
    // 200 × 100 cm. The filled-in text also meets the demand of TeklifiDenetle if the quote is
    // saved again as a new one.
    if (kalem.Aciklama.isEmpty())
        kalem.Aciklama =
            Format("Işıklı kasa · %.1f × %.1f cm", Santimetre(kalem.Girdi.EnMm), Santimetre(kalem.Girdi.BoyMm));
    return kalem;
}

// Throws on the first broken rule, before TeklifKaydet opens its transaction. The limits
// themselves are allowed: 1 and 3650 days pass, as do a rate of 0 and a unit price of 0.
void TeklifiDenetle(const TTeklif& teklif)
{
    // A customer id of 0 belongs to a record not yet stored, so MusteriKaydet has to come before
    // the quote.
    if (teklif.Musteri.Kimlik <= 0 || Bos(teklif.Ozet.IsAdi) || Bos(teklif.Satici))
        throw EArgumentError("Müşteri, işi tanımlayan ad ve teklif veren firma gerekli.");
    if (teklif.Kalemler.empty() || teklif.Kalemler.size() > EnCokKalem || teklif.GecerlilikGun < 1 ||
        teklif.GecerlilikGun > EnCokGecerlilikGun || teklif.KdvBazPuan < 0 || teklif.KdvBazPuan > EnCokKdvBazPuan)
        throw EArgumentError("Kalem adedini, teklif geçerliliğini ve KDV oranını kontrol edin.");
    for (const TTeklifKalemi& kalem : teklif.Kalemler) {
        if (kalem.BirimKurus < 0 || kalem.BirimKurus > EnCokBirimKurus || kalem.Girdi.Adet < 1 ||
            kalem.Girdi.Adet > EnCokAdet || Bos(kalem.Aciklama))
            throw EArgumentError("Kalem açıklaması, adedi veya birim fiyatı geçersiz.");
    }
}

/// The quote's own row, numbered; returns its id.
std::int64_t TeklifBasliginiYaz(TSqliteBaglantisi& baglanti, const TTeklif& teklif)
{
    // Read once, so that the stored date and the year in the quote number agree even when midnight
    // falls between the two statements.
    const QDate bugun = QDate::currentDate();
    // NULLIF stores an OncekiKimlik of 0 as NULL, meaning no earlier quote. The seller is kept in
    // the customer's JSON form with only the name set, which is the one field TeklifOku takes back
    // out. The totals are computed here from the quote and stored with it.
    baglanti.Calistir("INSERT INTO teklifler (durum, musteri_id, musteri_belge_verileri_json, "
                      "firma_belge_verileri_json, teklif_tarihi, gecerlilik_gun_sayisi, teslim_suresi_metni, "
                      "odeme_kosullari, is_adi, montaj_yeri, notlar, onceki_teklif_id, ara_toplam_kurus, "
                      "kdv_baz_puan, kdv_tutari_kurus, genel_toplam_kurus) "
                      "VALUES ('teklif', :mid, :musteri, :firma, :tarih, :gun, :teslim, :odeme, :is, :yer, :notlar, "
                      "NULLIF(:onceki, 0), :ara, :oran, :kdv, :toplam)",
                      {{":mid", teklif.Musteri.Kimlik},
                       {":musteri", MusteriJson(teklif.Musteri)},
                       {":firma", MusteriJson({.Ad = teklif.Satici.trimmed()})},
                       {":tarih", bugun.toString(Qt::ISODate)},
                       {":gun", teklif.GecerlilikGun},
                       {":teslim", teklif.TeslimSuresi},
                       {":odeme", teklif.OdemeKosullari},
                       {":is", teklif.Ozet.IsAdi},
                       {":yer", teklif.Ozet.MontajYeri},
                       {":notlar", teklif.Notlar},
                       {":onceki", teklif.Ozet.OncekiKimlik},
                       {":ara", teklif.AraToplam()},
                       {":oran", teklif.KdvBazPuan},
                       {":kdv", teklif.KdvTutari()},
                       {":toplam", teklif.GenelToplam()}});
    // The number contains the row's id, which is known only after the INSERT, so a second
    // statement fills it in. Id 42 in the year 2025 gives TK-2025-00042; an id of more than five
    // digits just makes the number longer. Both statements rely on the caller's transaction,
    // without which a failure between them would leave a quote with no number.
    const std::int64_t kimlik = baglanti.SonKimlik();
    baglanti.Calistir("UPDATE teklifler SET teklif_no = :no WHERE id = :id",
                      {{":no", Format("TK-%.4d-%.5d", bugun.year(), kimlik)}, {":id", kimlik}});
    return kimlik;
}

// Adds the line as a new row and does not look at kalem.Kimlik, so lines copied from an earlier
// quote leave the old rows alone. The installed materials are not written here; they come later
// through MontajKaydet.
void KalemYaz(TSqliteBaglantisi& baglanti, std::int64_t teklifKimligi, int siraNo, const TTeklifKalemi& kalem)
{
    const TKasaGirdisi& girdi = kalem.Girdi;
    // A back sheet id of 0 becomes NULL, a line without a sheet, while the profile and fabric ids
    // are stored as given. The LED direction is looked up with at(), so a value outside the table
    // throws before the statement runs.
    baglanti.Calistir("INSERT INTO teklif_kalemleri (teklif_id, sira_no, en_mm, boy_mm, adet, profil_id, levha_id, "
                      "kumas_id, renk_adi, dis_mekan_mi, led_dizilim_yonu, led_kenar_boslugu_mm, "
                      "led_sira_araligi_mm, sistem_gerilimi_volt, cift_led_duzlemi_mi, urun_aciklamasi, "
                      "planlanan_malzemeler, birim_fiyat_kurus, toplam_fiyat_kurus) "
                      "VALUES (:id, :sira, :en, :boy, :adet, :profil, NULLIF(:levha, 0), :kumas, :renk, :mekan, "
                      ":yon, :bosluk, :aralik, :volt, :cift, :aciklama, :malzeme, :fiyat, :tutar)",
                      {{":id", teklifKimligi},
                       {":sira", siraNo},
                       {":en", girdi.EnMm},
                       {":boy", girdi.BoyMm},
                       {":adet", girdi.Adet},
                       {":profil", girdi.Profil.Kimlik},
                       {":levha", girdi.Levha.Kimlik},
                       {":kumas", girdi.Kumas.Kimlik},
                       {":renk", girdi.Renk},
                       {":mekan", girdi.DisMekan ? 1 : 0},
                       {":yon", LedYonKodlari.at(girdi.LedYon)},
                       {":bosluk", girdi.LedBoslukMm},
                       {":aralik", girdi.LedAralikMm},
                       {":volt", girdi.GerilimVolt},
                       {":cift", girdi.CiftLedDuzlemi ? 1 : 0},
                       {":aciklama", kalem.Aciklama},
                       {":malzeme", kalem.Planlanan},
                       {":fiyat", kalem.BirimKurus},
                       {":tutar", kalem.Tutar()}});
}

} // namespace

// Inactive customers are left out here, but their quotes still show a name, because TeklifSorgusu
// joins without asking for aktif_mi. The id settles the order of equal names.
std::vector<TMusteri> TdmVeritabani::MusterileriOku()
{
    return KayitlariOku("SELECT * FROM musteriler WHERE aktif_mi = 1 ORDER BY unvan_veya_ad_soyad COLLATE NOCASE, id",
                        MusteriOku);
}

std::int64_t TdmVeritabani::MusteriKaydet(const TMusteri& musteri)
{
    if (Bos(musteri.Ad))
        throw EArgumentError("Müşteri adı veya firma unvanı girin.");

    TSqlParametreleri parametreler{{":tur", musteri.Firma ? "firma" : "sahis"}, {":ad", musteri.Ad.trimmed()},
                                   {":yetkili", musteri.Yetkili.trimmed()},     {":telefon", musteri.Telefon.trimmed()},
                                   {":eposta", musteri.Eposta.trimmed()},       {":adres", musteri.Adres.trimmed()},
                                   {":vd", musteri.VergiDairesi.trimmed()},     {":vn", musteri.VergiNo.trimmed()}};
    // Either way one statement, and so one transaction.
    if (musteri.Kimlik == 0) {
        Baglanti().Calistir("INSERT INTO musteriler (musteri_turu, unvan_veya_ad_soyad, yetkili_kisi, telefon, eposta, "
                            "adres, vergi_dairesi, vergi_kimlik_no) "
                            "VALUES (:tur, :ad, :yetkili, :telefon, :eposta, :adres, :vd, :vn)",
                            parametreler);
        // Has to follow the INSERT directly, as another insert on this connection would change the
        // last id.
        return Baglanti().SonKimlik();
    }
    // Added for the UPDATE only; the INSERT has no such placeholder.
    parametreler.push_back({":id", musteri.Kimlik});
    // An inactive customer counts as not found. SQLite counts a matched row as changed even when
    // its values stay the same, so saving an unedited customer passes the check.
    if (Baglanti().Calistir("UPDATE musteriler SET musteri_turu = :tur, unvan_veya_ad_soyad = :ad, "
                            "yetkili_kisi = :yetkili, telefon = :telefon, eposta = :eposta, adres = :adres, "
                            "vergi_dairesi = :vd, vergi_kimlik_no = :vn WHERE id = :id AND aktif_mi = 1",
                            parametreler) != 1)
        throw EInvalidOperation("Müşteri kaydı bulunamadı.");
    return musteri.Kimlik;
}

std::vector<TTeklifOzet> TdmVeritabani::TeklifleriOku()
{
    // Ordering by id instead of date also keeps several quotes of one day in sequence.
    return KayitlariOku(Format("%s ORDER BY t.id DESC", TeklifSorgusu), GecmisSatiriOku);
}

TTeklif TdmVeritabani::TeklifOku(std::int64_t kimlik)
{
    TSorgu satir = Baglanti().Sorgu(Format("%s WHERE t.id = :id", TeklifSorgusu), {{":id", kimlik}});
    if (!satir.Sonraki())
        throw EInvalidOperation("Teklif kaydı bulunamadı.");

    // Ozet carries the customer's name and phone of today, Musteri those of the snapshot, so the
    // two can differ. The lines come from a second query on the same connection while this row is
    // still open; a quote without lines gives an empty list, not an error.
    return {.Ozet = TeklifOzetiOku(satir),
            .Musteri = TeklifMusterisiOku(satir),
            .Satici = MusteriJsondanOku(satir.Metin("firma_belge_verileri_json")).Ad,
            .TeslimSuresi = satir.Metin("teslim_suresi_metni"),
            .OdemeKosullari = satir.Metin("odeme_kosullari"),
            .Notlar = satir.Metin("notlar"),
            .GecerlilikGun = satir.Sayi("gecerlilik_gun_sayisi"),
            .KdvBazPuan = satir.Sayi("kdv_baz_puan"),
            .Kalemler = KayitlariOku("SELECT * FROM teklif_kalemleri WHERE teklif_id = :id ORDER BY sira_no", KalemOku,
                                     {{":id", kimlik}})};
}

// Does not consult teklif.Ozet.Kimlik: saving a quote that was read from the database adds another
// one beside it, linked to an earlier quote only through OncekiKimlik.
std::int64_t TdmVeritabani::TeklifKaydet(const TTeklif& teklif)
{
    TeklifiDenetle(teklif);

    TIslem islem(Baglanti());
    // The header goes first because each line stores its id. A throw from any line leaves before
    // Onayla, so no header stays behind with half of its lines.
    const std::int64_t kimlik = TeklifBasliginiYaz(Baglanti(), teklif);
    // Lines are numbered 1, 2, 3 in list order, and TeklifOku sorts by this number to restore it.
    int siraNo = 0;
    for (const TTeklifKalemi& kalem : teklif.Kalemler)
        KalemYaz(Baglanti(), kimlik, ++siraNo, kalem);
    islem.Onayla();
    return kimlik;
}

// Test and change are one statement, so no separate read of the state is needed. A second call
// finds 'siparis', hits no row and is refused, as is an unknown id. The order number reuses the
// quote's id: 42 becomes SP-00042.
void TdmVeritabani::SipariseCevir(std::int64_t kimlik)
{
    if (Baglanti().Calistir("UPDATE teklifler SET durum = 'siparis', siparis_no = :no "
                            "WHERE id = :id AND durum = 'teklif'",
                            {{":no", Format("SP-%.5d", kimlik)}, {":id", kimlik}}) != 1)
        throw EInvalidOperation("Yalnızca kayıtlı bir teklif siparişe çevrilebilir.");
}

void TdmVeritabani::MontajKaydet(const TTeklif& teklif)
{
    // With no lines the loop below would do nothing and the order would get an installation date
    // without any materials.
    if (teklif.Kalemler.empty())
        throw EArgumentError("Siparişin montaj kaydı için en az bir kalemi olmalı.");

    TIslem islem(Baglanti());
    // COALESCE keeps a date that is already there, so the materials can be corrected on a later
    // day. The row still counts as updated then, and only a missing quote or one that is not an
    // order fails the check.
    if (Baglanti().Calistir("UPDATE teklifler SET montaj_tarihi = COALESCE(montaj_tarihi, :tarih) "
                            "WHERE id = :id AND durum = 'siparis'",
                            {{":tarih", QDate::currentDate().toString(Qt::ISODate)}, {":id", teklif.Ozet.Kimlik}}) != 1)
        throw EInvalidOperation("Montaj kaydı için teklifi siparişe çevirin.");

    // Each line is checked just before it is written. If the third one is blank, the throw also
    // takes back the first two and the date, since all of them wait for Onayla.
    for (const TTeklifKalemi& kalem : teklif.Kalemler) {
        if (Bos(kalem.Takilan))
            throw EArgumentError("Her kalem için takılan malzemeleri kaydedin.");
        const TSqlParametreleri parametreler{
            {":malzeme", kalem.Takilan.trimmed()}, {":id", kalem.Kimlik}, {":teklif", teklif.Ozet.Kimlik}};
        // Asking for teklif_id as well refuses a line id that belongs to another quote.
        if (Baglanti().Calistir("UPDATE teklif_kalemleri SET takilan_malzemeler = :malzeme "
                                "WHERE id = :id AND teklif_id = :teklif",
                                parametreler) != 1)
            throw EInvalidOperation("Sipariş kalemi bulunamadı.");
    }
    islem.Onayla();
}
