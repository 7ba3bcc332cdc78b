/*
 * Checks the money, the customer snapshot and the printed texts of a quote. One filled-in quote
 * feeds both the customer's document and the service sheet, and BelgeMetni joins their lines so
 * that one comparison covers order, headings and omissions. Other tests build a quote line from a
 * calculated box, or only the few fields that a total needs.
 */
#include "common/uErrors.h"
#include "planner/core/uTeklif.h"
#include "tests/planner/core/uOrnekKasa.h"
#include "tests/support/uTesting.h"

namespace {

TTeklif BelgelikTeklif()
{
    // The blank address and the empty lines in Takilan, with their mixed line endings, are there
    // to be dropped from the documents. A KdvBazPuan of 2050 stands for 20,5 %.
    return {
        .Ozet = {.No = "TK-2025-00042",
                 .Tarih = "2025-03-01",
                 .SiparisNo = "SP-00042",
                 .MontajTarihi = "2025-04-02",
                 .IsAdi = "Vitrin",
                 .MontajYeri = "Şişli"},
        .Musteri = {.Firma = true, .Ad = "Işık AŞ", .Telefon = "555", .Adres = " ", .VergiNo = "123"},
        .Satici = "Atölye",
        .OdemeKosullari = "Peşin",
        .Notlar = "Nakliye dahil",
        .GecerlilikGun = 15,
        .KdvBazPuan = 2050,
        .Kalemler = {{.BirimKurus = 123'456, .Girdi = {.Adet = 3}, .Aciklama = "Kasa", .Takilan = " a\r\n\r\nb\rc "}}};
}

/// Headings start with "# ".
QString BelgeMetni(const TBelge& belge)
{
    QStringList satirlar;
    for (const auto& [metin, baslik] : belge)
        satirlar << (baslik ? "# " : "") + metin;
    return satirlar.join(u'|');
}

} // namespace

TEST(Teklif, VatRoundsToTheNearestKurusAndTotalsNeverWrap)
{
    const auto teklif = [](std::int64_t fiyat, int adet, int oran) {
        return TTeklif{.KdvBazPuan = oran, .Kalemler = {{.BirimKurus = fiyat, .Girdi = {.Adet = adet}}}};
    };
    // 12347 × 20 % is 2469,4 and rounds down; 5 × 10 % is exactly 0,5 and rounds up to 1.
    EXPECT_EQ(teklif(12'347, 1, 2000).KdvTutari(), 2469);
    EXPECT_EQ(teklif(5, 1, 1000).KdvTutari(), 1);
    // At 100 % the total still fits in 64 bits, but the amount multiplied by 10'000 does not, so a
    // plain product before the division would overflow. Five such units exceed the range
    // themselves and must throw.
    EXPECT_EQ(teklif(INT64_MAX / 4, 1, 10'000).GenelToplam(), INT64_MAX / 4 * 2);
    EXPECT_THROW(teklif(INT64_MAX / 4, 5, 0).GenelToplam(), EArgumentError);
}

TEST(Teklif, TheSnapshotIsPlainAsciiAndReadsBack)
{
    const QString json = MusteriJson({9, true, "Ş\"", "y", "t", "e", "a", "d", "n"});
    // The leading 9 does not appear in the text, and Ş is written as an escape, which keeps the
    // snapshot ASCII.
    EXPECT_EQ(json, R"({"ad":"\u015E\"","firma":true,"yetkili":"y","telefon":"t","eposta":"e","adres":"a",)"
                    R"("vergi_dairesi":"d","vergi_no":"n"})");
    EXPECT_EQ(MusteriJson(MusteriJsondanOku(json)), json);
    // Text that is empty, cut off or of the wrong shape reads as a blank customer instead of
    // failing, so a quote with such a snapshot can still be read.
    for (const char* okunamayan : {"", "[]", "{\"ad\":", "{\"ad\":null}"})
        EXPECT_EQ(MusteriJson(MusteriJsondanOku(okunamayan)), MusteriJson({})) << okunamayan;
}

TEST(Teklif, ALineListsTheMaterialsOfOneBox)
{
    // The quantity of 2 must not enter these amounts: the 18 LED pieces are those of one box, 6
    // cut and 12 whole.
    const TTeklifKalemi satir = TeklifKalemiOlustur(TOrnekKasa().Olcu(1550, 600, 2).CiftTarafli().Hesapla());
    EXPECT_EQ(satir.Aciklama, Regional("Işıklı kasa · 155,0 × 60,0 cm · Kasa 10 · Gri"));
    EXPECT_EQ(satir.Planlanan, Regional("Kasa profili · Kasa 10 · 4,30 m/kasa\r\n"
                                        "Ara kayıt · Kayıt 2 · 1 adet/kasa · 58,0 cm\r\n"
                                        "Köşe aparatı · 8 adet/kasa\r\n"
                                        "T bağlantı aparatı · 2 adet/kasa\r\n"
                                        "Kumaş · Tekstil · 2 yüz/kasa · 152,68 × 59,10 cm\r\n"
                                        "Fitil · 9,10 m/kasa\r\n"
                                        "LED · Bar 50 · 12 V · 4,80 W · 40,0 cm · 6 adet/kasa\r\n"
                                        "LED · Bar 50 · 12 V · 6,00 W · 50,0 cm · 12 adet/kasa\r\n"
                                        "Trafo · T150 · 12 V · 150,00 W · IP20 · 1 adet/kasa"));
    EXPECT_TRUE(TeklifKalemiOlustur(TOrnekKasa().Hesapla())
                    .Planlanan.contains(Regional(
                        "m/kasa\r\nKöşe aparatı · 4 adet/kasa\r\nArka levha · Forex · 99,5 × 59,5 cm/kasa\r\n")));
}

TEST(Teklif, ItsDocumentsLeaveOutWhatIsBlank)
{
    TTeklif teklif = BelgelikTeklif();
    // 3 × 1.234,56 is 3.703,68; 20,5 % of that is 759,2544, rounded to 759,25, and the sum is
    // 4.462,93. The order number and installation date stay out of this document, and prices stay
    // out of the service sheet.
    EXPECT_EQ(BelgeMetni(TeklifBelgesiSatirlari(teklif)),
              Regional("# Atölye|# TK-2025-00042  ·  2025-03-01|Teklif geçerliliği 15 gün|# Müşteri|Işık AŞ|555|123|"
                       "# Vitrin|Montaj yeri Şişli|# Kasa|3 adet × 1.234,56 TL  ·  3.703,68 TL|Ara toplam  3.703,68 TL|"
                       "KDV %20,5  ·  759,25 TL|# Genel toplam  4.462,93 TL|Ödeme koşulları Peşin|Nakliye dahil"));
    EXPECT_EQ(BelgeMetni(ServisFoyuSatirlari(teklif)), "# Vitrin|TK-2025-00042  ·  SP-00042|Montaj kaydı 2025-04-02|"
                                                       "Işık AŞ  ·  555|Montaj yeri Şişli|# Kasa  ·  3 adet|a|b|c");
    // The number is still stored; only the customer's kind decides whether it is printed.
    teklif.Musteri.Firma = false;
    EXPECT_FALSE(BelgeMetni(TeklifBelgesiSatirlari(teklif)).contains("|123|")) << "a person's tax number";
}
