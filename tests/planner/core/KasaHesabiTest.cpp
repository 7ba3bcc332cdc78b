/*
 * Checks the calculation that turns the description of a light box into materials: frame, cross
 * members, LED rows, offcuts and transformers. Most tests take the sample box TOrnekKasa, change a
 * few fields, chaining Olcu and CiftTarafli, and compare what Hesapla returns or the message it
 * throws. BarDizisi and LedTuketimHesapla are also called directly, the first against an
 * independent formula. Lengths are in millimetres, power in milliwatts and current in
 * milliamperes, so the exact numbers mark where rounding and limits set in.
 */
#include "planner/core/uLedYerlesimi.h"
#include "tests/planner/core/uOrnekKasa.h"
#include "tests/support/uTesting.h"

#include <climits>

using testing::DoubleEq;
using testing::ElementsAre;

namespace {

/// Lengths along the row; cut pieces are negative.
std::vector<int> Uzunluklar(const std::vector<TBarYerlesimi>& sira)
{
    std::vector<int> uzunluklar;
    for (const TBarYerlesimi& parca : sira)
        uzunluklar.push_back(parca.Kesilmis ? -parca.UzunlukMm : parca.UzunlukMm);
    return uzunluklar;
}

/// The best row by arithmetic: the longest cover with the most whole bars, the rest in the longest cuts.
std::vector<int> EnIyiSira(int bar, int adim, int kullanilabilir)
{
    // Tries each possible number of whole bars and fills the rest with the largest multiple of the
    // cutting step. With bar 48, step 7 and 100 mm usable, no whole bar covers 98, one covers 97
    // and two cover 96, so cuts alone win.
    int tam = 0;
    int kalan = 0;
    for (int boylar = 0; boylar * bar <= kullanilabilir; ++boylar) {
        const int kesik = (kullanilabilir - boylar * bar) / adim * adim;
        // At equal cover the later candidate wins, the one with more whole bars. With bar 50, step
        // 10 and 120 mm, none, one and two bars all reach 120; two bars and a 20 remain.
        if (boylar * bar + kesik >= tam * bar + kalan)
            std::tie(tam, kalan) = std::pair(boylar, kesik);
    }
    std::vector<int> sira(tam, bar);
    // back() is negative, so adding it shortens the rest. A cut must be shorter than a bar: for
    // bar 48 and step 7 the longest is 42, and 98 becomes 42, 42 and 14.
    for (; kalan > 0; kalan += sira.back())
        sira.push_back(-std::min(kalan, (bar - 1) / adim * adim));
    return sira;
}

} // namespace

TEST(KasaHesabi, MeasuresASingleSidedBox)
{
    // The sample box measures 1000 x 600, which gives a perimeter of 3200. The sheet is cut 5 mm
    // smaller each way, 995 x 595, and so fits the 595 x 995 stock only when turned. The seal is
    // 250 mm longer than the perimeter.
    TOrnekKasa kasa;
    kasa.Girdi.CiftLedDuzlemi = true; // Means nothing on this profile.
    kasa.Girdi.Levha.EnMm = 595;      // The cut fits exactly, turned.
    kasa.Girdi.Levha.BoyMm = 995;
    const TKasaSonucu sonuc = kasa.Hesapla();

    EXPECT_EQ(std::tuple(sonuc.ProfilCevresiMm, sonuc.FitilMm, sonuc.KoseAparatiAdedi), std::tuple(3200, 3450, 4));
    EXPECT_EQ(std::tuple(sonuc.LevhaEnMm, sonuc.LevhaBoyMm, sonuc.LedDuzlemAdedi), std::tuple(995, 595, 1));
    EXPECT_DOUBLE_EQ(sonuc.BaskiEnMm, 985);
    EXPECT_DOUBLE_EQ(sonuc.FiyatlandirmaAlaniM2, 0.6);
    // A double-sided box is priced for both faces: 2 x 0.6.
    EXPECT_DOUBLE_EQ(kasa.CiftTarafli().Hesapla().FiyatlandirmaAlaniM2, 1.2);
}

TEST(KasaHesabi, CrossMembersStartAt1500AndNeverLieOnTheFrame)
{
    // Members stand 1200 mm apart. At 2400 the second one would coincide with the frame and is
    // dropped; one millimetre more and it stays.
    const std::pair<int, std::vector<int>> durumlar[] = {
        {1499, {}}, {1500, {1200}}, {2400, {1200}}, {2401, {1200, 2400}}};
    for (const auto& [boy, konumlar] : durumlar) {
        const TKasaSonucu tekYuz = TOrnekKasa().Olcu(800, boy).Hesapla();
        EXPECT_EQ(tekYuz.AraKayitKonumlariMm, konumlar);
        EXPECT_EQ(tekYuz.AraKayitBoyuMm, konumlar.empty() ? 0 : 780);
        EXPECT_EQ(tekYuz.TBaglantiAdedi, 0);
        // The same edge laid the other way must give as many members. Double-sided, each takes two
        // T connectors; single-sided, none.
        EXPECT_EQ(TOrnekKasa().Olcu(boy, 800).CiftTarafli().Hesapla().TBaglantiAdedi, 2 * std::ssize(konumlar));
    }
}

TEST(KasaHesabi, RowsSpreadEvenlyFromMarginToMargin)
{
    const auto siralar = [](int bosluk, int aralik) {
        TOrnekKasa kasa;
        kasa.Girdi.LedBoslukMm = bosluk;
        kasa.Girdi.LedAralikMm = aralik;
        return kasa.Hesapla().LedSiraKonumlariMm;
    };
    // The 500 mm between the margins holds two gaps of 250. At most 249 needs three gaps, so the
    // rows move closer, to 166.67. A huge spacing still leaves a row at both margins, and margins
    // that meet in the middle leave a single row.
    EXPECT_THAT(siralar(50, 250), ElementsAre(50, 300, 550));
    EXPECT_THAT(siralar(50, 249), ElementsAre(50, DoubleEq(50 + 500.0 / 3), DoubleEq(50 + 1000.0 / 3), 550));
    EXPECT_THAT(siralar(0, INT_MAX), ElementsAre(0, 600));
    EXPECT_THAT(siralar(300, 250), ElementsAre(300));

    TOrnekKasa kasa;
    kasa.Girdi.LedYon = lyOtomatik;
    // Rows run along the shorter side, and a square box gets horizontal ones. Vertical rows are
    // spread across the width, as the 300 mm box shows.
    EXPECT_TRUE(kasa.Olcu(600, 600).Hesapla().LedYatay);
    EXPECT_FALSE(kasa.Olcu(601, 600).Hesapla().LedYatay);
    kasa.Girdi.LedYon = lyDikey;
    EXPECT_THAT(kasa.Olcu(300, 600).Hesapla().LedSiraKonumlariMm, ElementsAre(50, 250));
}

TEST(KasaHesabi, ARowIsCentredAndItsPowerRoundedUp)
{
    TOrnekKasa kasa;
    kasa.Led.GucMiliwatt = 514;
    // 1351 less two margins of 50 leaves 1251, of which 1200 is covered. The row starts at (1351 -
    // 1200) / 2 = 75.5, and 51 mm stay uncovered.
    const TKasaSonucu sonuc = kasa.Olcu(1351, 600).Hesapla();

    ASSERT_THAT(Uzunluklar(sonuc.SiraBarlari), ElementsAre(500, 500, -200));
    EXPECT_EQ(sonuc.SiraBarlari[0].BaslangicMm, 75.5);
    EXPECT_EQ(sonuc.SiraBarlari[2].BaslangicMm, 1075.5);
    // 514 * 200 / 500 = 205.6, rounded up. A row then draws 514 + 514 + 206 = 1234 and three rows
    // 3702. With 30 percent reserve that is 4812.6, so 4813, and at 12 V it takes 402 mA; both are
    // rounded up.
    EXPECT_EQ(sonuc.SiraBarlari[2].GucMiliwatt, 206);
    EXPECT_EQ(sonuc.SiraSonuBoslukMm, 51);
    EXPECT_EQ(std::tuple(sonuc.ToplamGucMiliwatt, sonuc.GuvenliGucMiliwatt, sonuc.GerekenAkimMiliamper),
              std::tuple(3702, 4813, 402));
}

TEST(KasaHesabi, TheRowSearchFindsTheBestCover)
{
    TOrnekKasa kasa;
    // In most of these pairs the bar is not a multiple of the step, so taking as many whole bars
    // as possible is not always the longest cover.
    for (const auto& [bar, adim] : {std::pair(50, 10), {48, 7}, {31, 30}, {25, 9}, {12, 1}}) {
        kasa.Led.UzunlukMm = bar;
        kasa.Led.KesimAraligiMm = adim;
        // Starts at one cutting step, the shortest length that can hold a piece.
        for (int kullanilabilir = adim; kullanilabilir < 300; ++kullanilabilir)
            ASSERT_EQ(Uzunluklar(BarDizisi({kasa.Led}, kasa.Girdi, kullanilabilir, kullanilabilir)),
                      EnIyiSira(bar, adim, kullanilabilir))
                << kullanilabilir;
    }
}

TEST(KasaHesabi, OffcutsAreUsedBeforeNewBars)
{
    // Kalan is what is left of all opened bars together: Boylar * 1000 less the pieces. In the
    // first case six copies need 12 whole bars, and six pieces of 300 come from two more, each
    // leaving 100.
    struct TDurum {
        std::vector<int> Sira;
        int Kopya, Boylar, Kalan;
    };
    // In the last case three pieces of 600 open three bars and leave 400 each, too short for 450.
    // Two pieces of 450 share a fourth bar and the third opens a fifth: 5000 - 3150 = 1850.
    for (const TDurum& durum : {TDurum{{1000, 1000, 300}, 6, 14, 200},
                                {{300, 600}, 2, 2, 200},
                                {{700, 100}, 4, 4, 800},           // One offcut is used up and one begun.
                                {{700, 200, 150, 100}, 3, 4, 550}, // What an offcut leaves is used again.
                                {{600, 450}, 3, 5, 1850}}) {       // The offcuts are too short.
        // Built by hand with a single LED plane and a single row, so the number of copies alone
        // repeats the pieces.
        TKasaSonucu sonuc{.Girdi = {.Adet = durum.Kopya}, .LedDuzlemAdedi = 1, .LedSiraKonumlariMm = {0}};
        for (const int uzunluk : durum.Sira)
            sonuc.SiraBarlari.push_back(
                {.Bar = {.Kimlik = 1, .UzunlukMm = 1000}, .UzunlukMm = uzunluk, .Kesilmis = uzunluk < 1000});
        const std::vector<TLedTuketimi> tuketim = LedTuketimHesapla(sonuc);
        ASSERT_EQ(tuketim.size(), 1u);
        EXPECT_EQ(std::pair(tuketim[0].StokBarAdedi, tuketim[0].KalanMm),
                  (std::pair<std::int64_t, std::int64_t>(durum.Boylar, durum.Kalan)));
    }
}

TEST(KasaHesabi, EachGroupGetsTheSmallestTransformerThatKeepsTheReserve)
{
    // Three rows of one whole bar each, unless the box is wider.
    const auto gruplar = [](int barGucu, int en = 600) {
        TOrnekKasa kasa;
        kasa.Led.GucMiliwatt = barGucu;
        // Each of these three has ample power but fails on one other point: too little current,
        // the wrong protection class for an indoor box, or the wrong voltage. If one were
        // accepted, its name would show up in the result.
        kasa.Trafolar.push_back({4, "weak current", "IP20", 1'000, 900'000, 12});
        kasa.Trafolar.push_back({5, "outdoor", "IP67", 90'000, 900'000, 12});
        kasa.Trafolar.push_back({6, "24 V", "IP20", 90'000, 900'000, 24});
        QStringList metinler;
        for (const auto& [trafo, yuk] : kasa.Olcu(en, 600).Hesapla().TrafoGruplari)
            metinler << trafo.Ad + ":" + QString::number(yuk);
        return metinler.join(u' ');
    };
    // 3 * 25,641 = 76,923, which with 30 percent reserve just fits 100,000; one milliwatt more per
    // bar does not. At 115,384 a single bar already fills 150,000, so each row needs its own
    // transformer.
    EXPECT_EQ(gruplar(25'641), "T100:76923");
    EXPECT_EQ(gruplar(25'642), "T150:76926");
    EXPECT_EQ(gruplar(115'384), "T150:115384 T150:115384 T150:115384");
    // 700 mm has room for a whole bar and a 100 mm cut of 10,000 per row. Two bars and one cut
    // make 110,000; a second cut would need 156,000 with the reserve.
    EXPECT_EQ(gruplar(50'000, 700), "T150:110000 T100:70000"); // A small piece goes back to the first group.
}

TEST(KasaHesabi, RefusesWhatCannotBeBuilt)
{
    // Makes the box, the fabric and the sheet fit for outdoors together, so that the check reached
    // next is the one for the LED bar and, once that is suitable too, the one for the transformer.
    const auto disMekan = [](TOrnekKasa& kasa) {
        kasa.Girdi.DisMekan = kasa.Girdi.Kumas.DisMekanaUygun = kasa.Girdi.Levha.DisMekan = true;
    };
    const char* const barYok = "Kullanılabilir alana sığan uygun LED bar bulunamadı.";
    const char* const araKayitHatasi = "Profilin ara kayıt tanımı veya bağlantı payı geçersiz.";
    // Many values lie just past the edge: a width of 199 leaves 99 mm, less than one cut of 100;
    // 599 leaves 499, too short for an uncuttable bar of 500; a sheet of 594 is below the 595
    // needed; a cross member across 20 mm would have no length. 115,385 with reserve is just above
    // 150,000.
    const std::pair<std::function<void(TOrnekKasa&)>, QString> durumlar[] = {
        {[](auto& kasa) { kasa.Girdi.Adet = 0; }, "En, boy ve adet sıfırdan büyük olmalıdır."},
        {[](auto& kasa) { kasa.Girdi.LedKimligi = 0; }, "Hesaplama için kullanılacak LED modelini seçiniz."},
        {[](auto& kasa) { kasa.Girdi.Kumas = {}; }, "Bir kasa profili ve kumaş seçiniz."},
        {[](auto& kasa) { kasa.Olcu(600, 6001); }, "Kasa kenarı seçilen stok profil boyunu aşıyor."},
        {[](auto& kasa) { kasa.Girdi.Renk = " "; }, "Profil rengini giriniz."},
        {[](auto& kasa) { kasa.Girdi.LedAralikMm = 0; },
         "LED boşluğu, sıra aralığı ve gerilim değerlerini kontrol ediniz."},
        {[](auto& kasa) { kasa.Girdi.DisMekan = true; }, "Dış mekâna uygun bir kumaş seçiniz."},
        {[](auto& kasa) { kasa.Olcu(1500, 20); }, araKayitHatasi},
        {[](auto& kasa) { kasa.Olcu(1500, 600).Girdi.Profil.AraKayitProfilKimligi = 0; }, araKayitHatasi},
        {[](auto& kasa) { kasa.Girdi.Levha.DisMekan = true; }, "Seçilen mekâna uygun bir arka levha seçiniz."},
        {[](auto& kasa) { kasa.Olcu(600, 5); }, "Arka levhanın kesim ölçüleri sıfırdan büyük olmalıdır."},
        {[](auto& kasa) { kasa.Girdi.Levha.EnMm = 594; }, "Arka levha seçilen stok ebadına sığmıyor."},
        {[](auto& kasa) { kasa.Girdi.LedBoslukMm = 301; }, "LED kenar boşluğu kasa ölçülerini aşıyor."},
        {[](auto& kasa) { kasa.Olcu(100, 600); }, "LED için kullanılabilir uzunluk sıfırdan büyük olmalıdır."},
        {[](auto& kasa) { kasa.Led.KesimAraligiMm = 500; }, "Bar 50 için kesim aralığını kontrol edin."},
        {[](auto& kasa) { kasa.Olcu(199, 600); }, barYok},
        {[](auto& kasa) { kasa.Olcu(599, 600).Led.Kesilebilir = false; }, barYok},
        {[](auto& kasa) { kasa.Girdi.GerilimVolt = 24; }, barYok},
        {disMekan, barYok},
        {[&](auto& kasa) {
             disMekan(kasa);
             kasa.Led.DisMekanaUygun = true;
         },
         "Seçilen mekân ve gerilim için uygun trafo bulunamadı."},
        {[](auto& kasa) { kasa.Led.GucMiliwatt = 115'385; }, "Bar 50 için yeterli trafo kapasitesi yok."}};
    for (const auto& [degistir, mesaj] : durumlar) {
        // A new sample box for each case, so that only one thing is wrong at a time.
        TOrnekKasa kasa;
        degistir(kasa);
        EXPECT_EQ(ErrorOf([&] { kasa.Hesapla(); }), mesaj);
    }
}

TEST(KasaHesabi, TheLargestCatalogValuesDoNotOverflow)
{
    TOrnekKasa kasa;
    // A 900 mm cut of such a bar draws 900 mW, but length times power on the way there does not
    // fit 32 bits. Three rows in 999 boxes are all cut from one bar.
    kasa.Led.UzunlukMm = kasa.Led.GucMiliwatt = INT_MAX;
    kasa.Trafolar = {{1, "T", "IP20", INT_MAX, INT_MAX, 12}};
    const TKasaSonucu sonuc = kasa.Olcu(1000, 600, 999).Hesapla();
    EXPECT_EQ(sonuc.ToplamGucMiliwatt, 2700);
    EXPECT_EQ(sonuc.LedTuketimleri.at(0).KalanMm, INT_MAX - 900 * 3 * 999);

    kasa.Girdi.Profil.StokBoyuMm = INT_MAX;
    // The wide margin leaves 1000 mm for LEDs, so the rows stay few and short while the frame is
    // huge. The seal is 2 * (2,400,000,000 + 250), beyond 32 bits.
    kasa.Girdi.LedBoslukMm = 299'999'500;
    EXPECT_EQ(kasa.Olcu(600'000'000, 600'000'000).CiftTarafli().Hesapla().FitilMm, 4'800'000'500);
}

TEST(KasaHesabi, WhatCannotBeHeldIsRefused)
{
    struct TDurum {
        int En, Boy, Aralik, Bar, Adim;
    };
    // Each case makes one quantity too large, as named beside it. In the last one, 99,901 rows of
    // 200 pieces come to almost 20 million per plane, although neither number is large by itself.
    for (const TDurum& durum : {TDurum{INT_MAX, INT_MAX, 250, 500, 100}, // cross members
                                {1000, 9'000'000, 1, 500, 100},          // rows
                                {90'000'000, 600, 250, 500, 100},        // one row's length
                                {400'000, 600, 250, INT_MAX, 1},         // the search
                                {100'000, 100'000, 1, 500, 100}}) {      // pieces
        TOrnekKasa kasa;
        // The longest possible stock profile keeps the check on the box's edge from refusing the
        // size first.
        kasa.Olcu(durum.En, durum.Boy).CiftTarafli().Girdi.Profil.StokBoyuMm = INT_MAX;
        kasa.Girdi.LedAralikMm = durum.Aralik;
        kasa.Led.UzunlukMm = durum.Bar;
        kasa.Led.KesimAraligiMm = durum.Adim;
        EXPECT_TRUE(ErrorOf([&] { kasa.Hesapla(); }).contains("yapılamayacak kadar büyük")) << durum.En;
    }
}
