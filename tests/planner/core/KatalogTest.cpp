/*
 * Checks the material catalogue, from reading a number typed or imported for a field to the
 * records the calculation receives. MalzemeAlanlari describes the fields of a material kind in
 * order, and a record is a list of values in that same order, so the tests address fields by
 * position. The fixture's helpers read a whole record, change one value and save it again, which
 * sends the change through all the checks of KatalogKaydet. Refusals are compared by their
 * messages.
 */
#include "common/uFormat.h"
#include "tests/planner/uVeritabaniTesti.h"

using testing::ElementsAre;

namespace {

class Katalog : public TVeritabaniTesti {
protected:
    // Saves the complete record, not just the one field, so rules that link several fields are
    // applied as well. at() throws if the position does not exist for this kind.
    void Degistir(TMalzemeTuru tur, std::int64_t kimlik, std::size_t alan, const TDeger& deger)
    {
        TMalzemeDegerleri degerler = Veri.KatalogDegerleri(tur, kimlik);
        degerler.at(alan) = deger;
        Veri.KatalogKaydet(tur, kimlik, degerler);
    }

    void AktifYap(TMalzemeTuru tur, std::int64_t kimlik, bool aktif)
    {
        // Relies on the active flag being the last field of the kind; a field added behind it
        // would be changed instead.
        Degistir(tur, kimlik, MalzemeAlanlari(tur).size() - 1, aktif ? 1 : 0);
    }
};

// The quotes, semicolon and dashes in the name would break an SQL statement put together from
// text. The empty value stands for a field left blank.
const TMalzemeDegerleri Led{"O'Neil\"; --", 1000, 1, 50, 25, 7500, 24, {}, 1, 1999, 1};

} // namespace

TEST(MalzemeAlanlari, NumbersAreScaledExactlyOrRefused)
{
    using enum TSayiHatasi;
    const TMalzemeAlani derinlik = MalzemeAlanlari(mtAraKayit)[1], fiyat = MalzemeAlanlari(mtAraKayit)[3],
                        kucultme = MalzemeAlanlari(mtKumas)[1], mercek = MalzemeAlanlari(mtLed)[4],
                        guc = MalzemeAlanlari(mtLed)[5];
    // Prices are kept in hundredths and power in thousandths, as whole numbers up to
    // 2,147,483,647: 21474836.47 just fits. 12.345 would be 1234.5 and is refused as finer than
    // the unit, while 19.989999999999998, a typical floating-point trace, counts as 19.99. An
    // empty text is fine only where the field may stay blank.
    const std::tuple<TMalzemeAlani, const char*, TDeger, TSayiHatasi> durumlar[]{
        {fiyat, "12.34", 1234, Yok},
        {fiyat, "19.989999999999998", 1999, Yok},
        {fiyat, "7.0000000000000007E-2", 7, Yok},
        {fiyat, "21474836.47", 2147483647, Yok},
        {fiyat, "21474836.48", {}, Gecersiz},
        {fiyat, "12.345", {}, Birim},
        {fiyat, "-1", {}, Gecersiz},
        {fiyat, "1e400", {}, Gecersiz},
        {fiyat, "", {}, Gecersiz},
        {kucultme, "99.99", 9999, Yok},
        {kucultme, "100", {}, Gecersiz},
        {guc, "0.001", 1, Yok},
        {guc, "12.0005", {}, Birim},
        {derinlik, "0", {}, Birim},
        {derinlik, "4.5", {}, Birim},
        {mercek, "", {}, Yok}};
    for (const auto& [alan, metin, deger, hata] : durumlar) {
        const TOkunanSayi sayi = SayiAlaniniOku(alan, metin, u'.', TSayiKaynagi::Tablolama);
        EXPECT_TRUE(sayi.Deger == deger && sayi.Hata == hata) << alan.Sutun << ' ' << metin;
    }
}

TEST(MalzemeAlanlari, ATypedNumberCountsEveryDigitAndAStoredOneIsRoundedFirst)
{
    // Folds value and error into one text so that a table row can hold both outcomes: "birim" for
    // a number that does not fit the unit, "sayı" for one that is not acceptable at all.
    const auto okunan = [](const TMalzemeAlani& alan, const char* metin, TSayiKaynagi kaynak) {
        const TOkunanSayi sayi = SayiAlaniniOku(alan, metin, u'.', kaynak);
        return sayi.Hata == TSayiHatasi::Yok     ? DegerMetni(sayi.Deger)
               : sayi.Hata == TSayiHatasi::Birim ? "birim"
                                                 : "sayı";
    };
    const TMalzemeAlani fiyat = MalzemeAlanlari(mtAraKayit)[3], uzunluk = MalzemeAlanlari(mtLed)[1],
                        guc = MalzemeAlanlari(mtLed)[5], kucultme = MalzemeAlanlari(mtKumas)[1];
    // The text, then what the editor makes of it, then what a workbook import does.
    const std::tuple<TMalzemeAlani, const char*, const char*, const char*> durumlar[]{
        {fiyat, "12.34999", "birim", "1235"},    {fiyat, "19.989999999999998", "birim", "1999"},
        {uzunluk, "100.00001", "birim", "100"},  {guc, "2.99999", "birim", "3000"},
        {kucultme, "99.99001", "birim", "9999"}, {fiyat, "-0.00001", "sayı", "0"},
        {fiyat, "12.3400", "1234", "1234"},      {fiyat, "1234e-2", "1234", "1234"},
        {guc, "0.0004", "birim", "birim"},       {fiyat, "21474836.48", "sayı", "sayı"}};
    for (const auto& [alan, metin, yazilan, tablolanan] : durumlar) {
        EXPECT_EQ(okunan(alan, metin, TSayiKaynagi::Yazilan), yazilan) << metin;
        EXPECT_EQ(okunan(alan, metin, TSayiKaynagi::Tablolama), tablolanan) << metin;
    }
}

TEST_F(Katalog, TheFieldTablesCoverEveryColumn)
{
    for (const TMalzemeTuru tur : {mtKasaProfili, mtLed, mtTrafo, mtLevha, mtKumas, mtAksesuar}) {
        QStringList sutunlar;
        for (const TMalzemeAlani& alan : MalzemeAlanlari(tur))
            sutunlar << alan.Sutun;
        // Compares in both directions: a new column without a field fails, and so does a field
        // without a column. The two names left out have no entry in the field tables.
        EXPECT_THAT(
            Sql(Dosya, Format("SELECT name FROM pragma_table_info('%s') WHERE name NOT IN ('id', 'profil_turu')",
                              TabloAdi(tur))),
            testing::UnorderedElementsAreArray(sutunlar));
    }
}

TEST_F(Katalog, WhatIsSavedReachesTheCalculation)
{
    using testing::FieldsAre;
    const auto led = Veri.KatalogKaydet(mtLed, 0, Led);
    // Saved before the frame, which needs its id.
    const auto araKayit = Veri.KatalogKaydet(mtAraKayit, 0, {"Kayıt", 20, 5000, 0, 0, 1});
    const auto profil = Veri.KatalogKaydet(mtKasaProfili, 0, {"İnce", 30, 6500, 0, 0, 1, 1, araKayit, 12, 35, 80, 1});
    EXPECT_EQ(Veri.KatalogDegerleri(mtLed, led), Led);
    EXPECT_THAT(Veri.LedleriOku().front(), FieldsAre(led, "O'Neil\"; --", 1000, 7500, 24, true, 50, 25, true));
    EXPECT_THAT(Veri.ProfilleriOku().front(),
                FieldsAre(profil, "İnce", true, 6500, 35, 80, araKayit, "Kayıt", 5000, 12));
    EXPECT_THAT(Veri.TrafolariOku().back(), FieldsAre(9, "Örnek 24 V / 240 W IP67", "IP67", 10000, 240000, 24));
    EXPECT_THAT(Veri.LevhalariOku().back(), FieldsAre(3, "4 mm alüminyum kompozit", 4, 1500, 3050, true));

    AktifYap(mtKumas, 3, false);
    EXPECT_THAT(Veri.KumaslariOku(),
                ElementsAre(FieldsAre(1, "Samba Backlit", 150, false), FieldsAre(2, "İthal tekstil", 100, false)));
    // The new name begins with a small letter and still comes before "Silikon fitil". The inactive
    // entry goes last, although its K would put it ahead of the S.
    Degistir(mtAksesuar, 2, 0, "a bağlantı");
    AktifYap(mtAksesuar, 1, false);
    EXPECT_THAT(Veri.KatalogListesi(mtAksesuar), ElementsAre(FieldsAre(2, "a bağlantı", "t_baglanti", true),
                                                             FieldsAre(3, "Silikon fitil", "fitil", true),
                                                             FieldsAre(1, "Köşe L aparatı", "kose", false)));

    EXPECT_EQ(Veri.TesterePayiniOku(), 4);
    // A stored 0 counts as a real setting and does not fall back to 4. With two records the first
    // one decides.
    Sql(Dosya, "INSERT INTO firma_ayarlari (firma_unvani, testere_payi_mm) VALUES ('A', 0), ('B', 9)");
    EXPECT_EQ(Veri.TesterePayiniOku(), 0);
}

TEST_F(Katalog, AnActiveFrameNeverDependsOnAnInactiveCrossMember)
{
    constexpr std::size_t AraKayitAlani = 7;
    const QString aktifSecin = "Aktif kasa profili için aktif bir ara kayıt seçiniz.";
    EXPECT_EQ(Ret([&] { AktifYap(mtAraKayit, 1, false); }), "Bu ara kaydı kullanan aktif kasa profilleri var.");
    // Profile 3 is itself a frame, so it cannot serve as a cross member.
    EXPECT_EQ(Ret([&] { Degistir(mtKasaProfili, 2, AraKayitAlani, 3); }), aktifSecin);

    // Frame 2 gives up its cross member and the other frames are switched off; only then is
    // nothing active left that uses cross member 1.
    Degistir(mtKasaProfili, 2, AraKayitAlani, {});
    for (const int kasa : {3, 4, 5, 6})
        AktifYap(mtKasaProfili, kasa, false);
    AktifYap(mtAraKayit, 1, false);
    EXPECT_EQ(Ret([&] { AktifYap(mtKasaProfili, 3, true); }), aktifSecin);
    EXPECT_THAT(Veri.ProfilleriOku(), ElementsAre(testing::Field(&TProfil::AraKayitProfilKimligi, 0)));
}

TEST_F(Katalog, ARefusedWriteChangesNothing)
{
    constexpr std::size_t KesimAraligiAlani = 3;
    // Neither a blank step nor one that is not shorter than the bar is accepted for a cuttable
    // LED.
    for (const TDeger& aralik : {TDeger(), TDeger(960)})
        EXPECT_EQ(Ret([&] { Degistir(mtLed, 1, KesimAraligiAlani, aralik); }),
                  "Kesilebilir LED için sıfırdan büyük ve bar boyundan küçük bir kesim aralığı girin.");
    EXPECT_EQ(Ret([&] { Veri.KatalogKaydet(mtTrafo, 0, Led); }), "Malzeme alanları eksik.");
    // Id 1 belongs to a cross member, so asking for it as a frame finds nothing, and neither does
    // writing to it below.
    EXPECT_EQ(Ret([&] { Veri.KatalogDegerleri(mtKasaProfili, 1); }), "Malzeme kaydı bulunamadı.");
    EXPECT_EQ(Ret([&] { Veri.KatalogKaydet(mtKasaProfili, 1, Veri.KatalogDegerleri(mtKasaProfili, 2)); }),
              "Malzeme kaydı yazılamadı.");

    TMalzemeDegerleri gucsuz = Led;
    gucsuz[5] = 0;
    EXPECT_THAT(Ret([&] {
                    // Each entry holds its row in the workbook, the id, with 0 for a new record,
                    // and the values. The message names row 7, not the third place in the list.
                    Veri.KatalogTopluKaydet(mtLed, {{2, 0, Led}, {3, 1, Led}, {7, 0, gucsuz}});
                }).toStdString(),
                testing::StartsWith("Excel satırı 7: Kayıt, veritabanı kurallarına uymuyor (CHECK"));
}
