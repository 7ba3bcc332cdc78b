/*
 * Holds the catalog's schema as data: for each kind of material its table, and its fields with
 * caption, type, default, limits and scale. A field list is built anew on each call, with the name
 * first, then the kind's own fields, then the active flag, and the worksheet code matches values
 * to fields by position. The last functions translate between stored integers and shown text, so
 * that 1250 kuruş appears as 12.5 and reads back as 1250.
 */
#include "planner/core/uMalzemeKatalogu.h"

#include "common/uCurrency.h"
#include "common/uFormat.h"

namespace {

using TAlanlar = std::vector<TMalzemeAlani>;

constexpr int Sinirsiz = TMalzemeAlani::Sinirsiz;
constexpr int Yuzde = 100;  // Lira to kuruş, percent to basis points.
constexpr int Binde = 1000; // Watts to milliwatts, amperes to milliamperes.

// Two kinds share the table "profiller"; ProfilTuru tells their rows apart and is empty for a
// table with one kind.
struct TTablo {
    const char* Ad;
    const char* AdSutunu;
    const char* ProfilTuru = "";
};

/// By TMalzemeTuru.
constexpr std::array<TTablo, MalzemeTuruAdlari.size()> Tablolar{{{"profiller", "profil_adi", "kasa"},
                                                                 {"profiller", "profil_adi", "ara_kayit"},
                                                                 {"led_barlari", "led_bar_adi"},
                                                                 {"trafolar", "trafo_adi"},
                                                                 {"levhalar", "levha_adi"},
                                                                 {"kumaslar", "kumas_adi"},
                                                                 {"aksesuarlar", "aksesuar_adi"}}};

// The default is text in the shown unit, but the limits are in stored units: with scale 1000 a
// minimum of 1 means 0.001. An empty default also lets a number stay empty.
TMalzemeAlani AlanOlustur(const char* sutun, const QString& baslik, TAlanTuru tur, const QString& varsayilan = {},
                          int enAz = 0, int enCok = Sinirsiz, int olcek = 1)
{
    return {sutun, baslik, tur, varsayilan, enAz, enCok, olcek};
}

TMalzemeAlani Fiyat(const char* sutun, const QString& baslik)
{
    return AlanOlustur(sutun, baslik, atSayi, "0", 0, Sinirsiz, Yuzde);
}

TMalzemeAlani AdetFiyati()
{
    return Fiyat("adet_fiyati_kurus", "Adet fiyatı (TL)");
}

TMalzemeAlani Guc(const QString& varsayilan)
{
    return AlanOlustur("guc_miliwatt", "Güç (W)", atSayi, varsayilan, 1, Sinirsiz, Binde);
}

TMalzemeAlani Gerilim()
{
    return AlanOlustur("gerilim_volt", "Gerilim", atGerilim, "12");
}

TMalzemeAlani DisMekanaUygun()
{
    return AlanOlustur("dis_mekana_uygun_mu", "Dış mekâna uygun", atOnay, "0");
}

TAlanlar ProfilAlanlari()
{
    return {AlanOlustur("derinlik_mm", "Derinlik (mm)", atSayi, "45", 1),
            AlanOlustur("stok_boyu_mm", "Stok boyu (mm)", atSayi, "6000", 1),
            Fiyat("metre_fiyati_kurus", "Metre fiyatı (TL)"), Fiyat("stok_boyu_fiyati_kurus", "Stok boyu fiyatı (TL)")};
}

TAlanlar KasaProfiliAlanlari()
{
    TAlanlar alanlar = ProfilAlanlari();
    // The two links have no default, so a profile may go without them. The margin and the
    // allowance may be 0, the row pitch may not.
    alanlar.insert(alanlar.end(),
                   {AlanOlustur("cift_tarafli_mi", "Çift taraflı", atOnay, "0"),
                    AlanOlustur("kose_aparati_id", "Köşe aparatı", atKoseAparati),
                    AlanOlustur("ara_kayit_profili_id", "Ara kayıt profili", atAraKayit),
                    AlanOlustur("ara_kayit_baglanti_payi_mm", "Ara kayıt bağlantı payı (mm)", atSayi, "0"),
                    AlanOlustur("led_kenar_boslugu_mm", "LED kenar boşluğu (mm)", atSayi, "50"),
                    AlanOlustur("led_sira_araligi_mm", "LED sıra aralığı (mm)", atSayi, "160", 1)});
    return alanlar;
}

TAlanlar TureOzguAlanlar(TMalzemeTuru tur)
{
    // There is no default label, so a compiler can warn when a new kind lacks its case.
    switch (tur) {
    case mtKasaProfili:
        return KasaProfiliAlanlari();
    case mtAraKayit:
        return ProfilAlanlari();
    case mtLed:
        // The cutting step may stay empty here even for a cuttable bar. The row layout then throws
        // when that bar is used, as it does for a step not shorter than the bar.
        return {AlanOlustur("uzunluk_mm", "Uzunluk (mm)", atSayi, "240", 1),
                AlanOlustur("kesilebilir_mi", "Kesilebilir (üretici onaylı)", atOnay, "0"),
                AlanOlustur("kesim_araligi_mm", "Kesim aralığı (mm, kesilebilirse zorunlu)", atSayi, "", 1),
                AlanOlustur("mercek_araligi_mm", "Mercek merkezleri arası (mm)", atSayi, "", 1),
                Guc("3"),
                Gerilim(),
                AlanOlustur("isik_akisi_lumen", "Işık akışı (lümen, isteğe bağlı)", atSayi),
                DisMekanaUygun(),
                AdetFiyati()};
    case mtTrafo:
        // Entered in amperes and watts but stored in thousandths: the defaults become 5000 mA and
        // 60000 mW, which agree at 12 V.
        return {AlanOlustur("akim_miliamper", "Akım (A)", atSayi, "5", 1, Sinirsiz, Binde), Guc("60"), Gerilim(),
                AlanOlustur("ip_sinifi", "IP sınıfı", atIp, "IP20"), AdetFiyati()};
    case mtLevha:
        return {AlanOlustur("malzeme_turu", "Malzeme türü (ör. Forex)", atMetin),
                AlanOlustur("kalinlik_mm", "Kalınlık (mm)", atSayi, "3", 1),
                AlanOlustur("en_mm", "Levha eni (mm)", atSayi, "1220", 1),
                AlanOlustur("boy_mm", "Levha boyu (mm)", atSayi, "2440", 1),
                DisMekanaUygun(),
                Fiyat("metrekare_fiyati_kurus", "Metrekare fiyatı (TL)")};
    case mtKumas:
        // The limit of 9999 basis points is 99.99 %, so a print cannot shrink to nothing.
        return {AlanOlustur("baski_kucultme_baz_puan", "Baskı küçültme (%)", atSayi, "0", 0, 9999, Yuzde),
                DisMekanaUygun(), Fiyat("kumas_metrekare_fiyati_kurus", "Kumaş metrekare fiyatı (TL)"),
                Fiyat("baski_metrekare_fiyati_kurus", "Baskı metrekare fiyatı (TL)")};
    case mtAksesuar:
        return {AlanOlustur("aksesuar_turu", "Aksesuar türü", atAksesuarTuru, "kose"),
                AlanOlustur("olcu_birimi", "Ölçü birimi", atOlcuBirimi, "adet"),
                Fiyat("birim_fiyati_kurus", "Birim fiyatı (TL)")};
    }
    return {};
}

} // namespace

std::vector<TMalzemeAlani> MalzemeAlanlari(TMalzemeTuru tur)
{
    TAlanlar alanlar = TureOzguAlanlar(tur);
    // The import takes the first field as the name, so nothing may be put before it.
    alanlar.insert(alanlar.begin(), AlanOlustur(Tablolar[tur].AdSutunu, "Malzeme adı", atMetin));
    alanlar.push_back(AlanOlustur("aktif_mi", "Aktif", atOnay, "1"));
    return alanlar;
}

QString TabloAdi(TMalzemeTuru tur)
{
    return Tablolar[tur].Ad;
}

QString ProfilTuru(TMalzemeTuru tur)
{
    return Tablolar[tur].ProfilTuru;
}

QString ProfilTuruFiltresi(TMalzemeTuru tur)
{
    // Begins with AND, so it can only extend an existing condition. The quoted value comes from
    // Tablolar, not from input.
    return ProfilTuru(tur).isEmpty() ? QString() : Format(" AND profil_turu = '%s'", ProfilTuru(tur));
}

std::vector<TSecenek> SabitSecenekler(TAlanTuru tur)
{
    // Each pair is a caption and its stored value. Worksheets carry the stored value, so a changed
    // code no longer matches files exported earlier.
    switch (tur) {
    case atGerilim:
        return {{"12 V", 12}, {"24 V", 24}};
    case atIp:
        return {{"IP20 (iç mekân)", "IP20"}, {"IP67 (dış mekân)", "IP67"}};
    case atAksesuarTuru:
        return {{"Köşe aparatı", "kose"}, {"T bağlantı aparatı", "t_baglanti"}, {"Fitil", "fitil"}};
    case atOlcuBirimi:
        return {{"Adet", "adet"}, {"Metre", "metre"}};
    default:
        return {};
    }
}

bool BaglantiAlani(TAlanTuru tur)
{
    // HucreyiDonustur names the link types in its own switch, so a new one has to be added there
    // too.
    return tur == atAraKayit || tur == atKoseAparati;
}

TMalzemeTuru BagliMalzemeTuru(TAlanTuru tur)
{
    // Meaningful for link fields only: every type but atKoseAparati yields mtAraKayit.
    return tur == atKoseAparati ? mtAksesuar : mtAraKayit;
}

QString BagliAltTur(TAlanTuru tur)
{
    // Must equal the corner code in SabitSecenekler, or no corner piece is found by name.
    return tur == atKoseAparati ? "kose" : "";
}

QString GosterilenDeger(const TMalzemeAlani& alan, const TDeger& deger, QChar ondalikIsareti)
{
    if (alan.Olcek == 1 || DegerYok(deger))
        return DegerMetni(deger);
    return FormatFloat("0.####", static_cast<double>(DegerSayisi(deger)) / alan.Olcek, ondalikIsareti);
}

TOkunanSayi SayiAlaniniOku(const TMalzemeAlani& alan, const QString& metin, QChar ondalikIsareti, TSayiKaynagi kaynak)
{
    // An empty optional field is a success without a value.
    if (metin.isEmpty() && alan.Varsayilan.isEmpty())
        return {};

    // The scale has to divide TCurrency::One evenly. For a price the unit is 10000 / 100 = 100, so
    // "12.5" is 125000 ten-thousandths and is stored as 1250.
    const std::int64_t birim = TCurrency::One / alan.Olcek; // One stored unit, in ten-thousandths of a shown one.
    const auto sayi = ParseCurrency(metin, ondalikIsareti);
    // The limit is in stored units, hence the factor, whose 64 bits keep the product of a large
    // int from overflowing.
    if (!sayi || sayi->TenThousandths < 0 || sayi->TenThousandths > alan.EnCok * birim)
        return {.Hata = TSayiHatasi::Gecersiz};
    // A digit typed beyond four decimals is one that no scale keeps, and rounding would hide it.
    const TDecimal yazilan = TDecimal::Parse(metin, ondalikIsareti).value();
    const bool yazildigiGibi = kaynak == TSayiKaynagi::Yazilan;
    // A typed negative so small that it rounds to zero passes the test above and is caught here by
    // its sign.
    if (yazildigiGibi && yazilan.Negative)
        return {.Hata = TSayiHatasi::Gecersiz};
    // Birim covers a value finer than the stored unit and one below the minimum: a price of 12.345
    // leaves a remainder of 50, and a length of 0 misses its minimum of 1.
    if ((yazildigiGibi && yazilan.Decimals() > TCurrency::Decimals) || sayi->TenThousandths % birim != 0 ||
        sayi->TenThousandths < alan.EnAz * birim)
        return {.Hata = TSayiHatasi::Birim};
    return {sayi->TenThousandths / birim};
}
