/*
 * Checks how frame pieces are laid out on stock bars, and the text of the production recipe built
 * from that layout. Sample boxes are calculated into result lines, and the planner turns those
 * lines into bars. Boylar flattens the bars into short strings; Recete passes one result and its
 * plan to the recipe builder and marks the headings. Exact expected texts therefore pin piece
 * order, bar order and the arithmetic together.
 */
#include "common/uFormat.h"
#include "planner/core/uRecete.h"
#include "tests/planner/core/uOrnekKasa.h"
#include "tests/support/uTesting.h"

#include <climits>

namespace {

/// Each bar as its pieces with their line numbers, then what is left and what the saw took.
QStringList Boylar(const std::vector<TKasaSonucu>& satirlar, int pay)
{
    QStringList boylar;
    for (const TStokBoyu& bar : ProfilKesimPlaniOlustur(satirlar, pay)) {
        QString metin;
        // The line number follows the piece name directly, so "Alt2" is the Alt piece of the
        // second line passed in.
        for (const TProfilParcasi& parca : bar.Parcalar)
            metin += Format("%s%d ", parca.ParcaAdi, parca.KalemNo);
        boylar << metin + Format("%d/%d", bar.KalanMm, bar.TestereKaybiMm);
    }
    return boylar;
}

/// Headings start with "# ".
QString Recete(const TOrnekKasa& kasa)
{
    const TKasaSonucu sonuc = kasa.Hesapla();
    QString metin;
    for (const auto& [satir, baslik] : ReceteOlustur(sonuc, ProfilKesimPlaniOlustur({sonuc}, 4)))
        metin += (baslik ? "# " : "") + satir + "\n";
    return metin;
}

} // namespace

TEST(KesimPlani, FillsTheFirstBarWithRoomLongestPiecesFirst)
{
    // Two Alt pieces with 4 mm of saw allowance each leave 1992 mm of a 6000 mm bar, too little
    // for the third at 2004. The first Sağ still goes back into bar 1, since 1992 - 1004 = 988.
    // The 980 mm crossbars get a bar of their own.
    EXPECT_EQ(Boylar({TOrnekKasa().Olcu(2000, 1000, 3).Hesapla()}, 4),
              QStringList({"Ara kayıt1 Ara kayıt1 Ara kayıt1 3048/12", "Alt1 Alt1 Sağ1 988/12", "Alt1 Üst1 Sağ1 988/12",
                           "Üst1 Üst1 Sağ1 988/12", "Sol1 Sol1 Sol1 2988/12"}));
}

TEST(KesimPlani, LinesShareBarsOnlyInOneColour)
{
    const auto boylar = [](const char* ilk, const char* ikinci) {
        std::vector satirlar(2, TOrnekKasa().Olcu(600, 600).Hesapla());
        satirlar[0].Girdi.Renk = ilk;
        satirlar[1].Girdi.Renk = ikinci;
        return Boylar(satirlar, 0);
    };
    EXPECT_EQ(boylar("ral 9005", " RAL 9005 "), QStringList{"Alt1 Sağ1 Sol1 Üst1 Alt2 Sağ2 Sol2 Üst2 1200/0"});
    EXPECT_EQ(boylar("gümüş", "gÜmÜş"), QStringList({"Alt2 Sağ2 Sol2 Üst2 3600/0", "Alt1 Sağ1 Sol1 Üst1 3600/0"}));
}

TEST(KesimPlani, EveryPieceMustFitWithItsSawAllowance)
{
    const TKasaSonucu kucuk = TOrnekKasa().Hesapla();
    TKasaSonucu uzun = TOrnekKasa().Olcu(600, 5996).Hesapla();
    const auto hata = [&](int pay) { return ErrorOf([&] { Boylar({kucuk, uzun}, pay); }); };
    // 5996 + 4 fills the 6000 mm bar exactly and is accepted; an allowance of 5 needs 6001. With
    // INT_MAX the sum must not wrap round and seem to fit.
    EXPECT_EQ(hata(4), "");
    EXPECT_EQ(hata(5), "2. kalemde Sol, testere payıyla stok boyuna sığmıyor.");
    EXPECT_EQ(hata(INT_MAX), "1. kalemde Üst, testere payıyla stok boyuna sığmıyor.");
    EXPECT_EQ(hata(-1), "Testere payı negatif olamaz.");
    uzun.Girdi.Adet = INT_MAX;
    EXPECT_TRUE(hata(4).contains("yapılamayacak kadar büyük"));
    // The quantity is still INT_MAX here, so the message also fixes that a piece without room is
    // reported before an excessive count.
    uzun.Girdi.Profil.AraKayitStokBoyuMm = 0;
    EXPECT_EQ(hata(4), "2. kalemde Ara kayıt, testere payıyla stok boyuna sığmıyor.");
}

TEST(Recete, ListsEverythingForADoubleSidedBox)
{
    // The figures depend on each other: 3 rows on 2 planes give 12 full bars and 6 cut pieces per
    // box, so 12 × 6,00 + 6 × 4,80 = 100,80 W. Two boxes use 24 whole bars and 12 more for the
    // cuts, 36 in total, and each cut leaves 10 cm, 120 cm together.
    EXPECT_EQ(Recete(TOrnekKasa().Olcu(1550, 600, 2).CiftTarafli()), Regional(R"(# ÜRETİM REÇETESİ
2 adet kasa · 155,0 × 60,0 cm
# Kasa ve aksesuarlar
Kasa 10 · Gri
Kasa çevresi 4,30 m/adet · Toplam 8,60 m
Köşe aparatı 8 adet/kasa · Toplam 16 adet
Ara kayıt 1 adet/kasa · Kesim boyu 58,0 cm · Toplam 2 adet
T bağlantı 2 adet/kasa · Toplam 4 adet
# Arka levha, kumaş ve fitil
Çift taraflı kasa · Arka levha kullanılmaz.
Tekstil
Net baskı 152,68 × 59,10 cm/yüz · Toplam 4 yüz
Fitil 9,10 m/kasa · Toplam 18,20 m
# LED yerleşimi
Bar 50
3 sıra/kasa · 2 LED düzlemi/kasa
Her sıraya 2 adet 50,0 cm tam bar
Her sıraya 1 adet 40,0 cm kesilmiş ek parça
Kesim aralığından kalan boşluk 5,0 cm/sıra
# LED stok ihtiyacı · Tüm kasalar
Bar 50 · 36 adet stok bar
12 adet kesilmiş parça · Kalan kullanılabilir uzunluk 120,0 cm
# Elektrik ve trafo · Bir kasa için
LED yükü 100,80 W · %30 payla 131,04 W / 10,92 A
1 trafo/kasa · Tüm kasalar için 2 trafo
Trafo 1 · 12 V / 12,50 A · 150 W · IP20 · Bağlanacak LED yükü 100,80 W
# Profil kesim planı · Tüm kasalar
3 stok boyu · Toplam testere kaybı 4,0 cm · Toplam kalan 820,0 cm
# Stok boyu 1 · Kayıt 2 · Gri · 600,0 cm
Ara kayıt · 58,0 cm
Ara kayıt · 58,0 cm
Testere kaybı 0,8 cm · Kalan profil 483,2 cm
# Stok boyu 2 · Kasa 10 · Gri · 600,0 cm
Alt · 155,0 cm
Alt · 155,0 cm
Üst · 155,0 cm
Sağ · 60,0 cm
Sağ · 60,0 cm
Testere kaybı 2,0 cm · Kalan profil 13,0 cm
# Stok boyu 3 · Kasa 10 · Gri · 600,0 cm
Üst · 155,0 cm
Sol · 60,0 cm
Sol · 60,0 cm
Testere kaybı 1,2 cm · Kalan profil 323,8 cm
)"));
}

TEST(Recete, ASmallSingleSidedBoxHasItsSheetAndNoNeedlessLines)
{
    const QString recete = Recete(TOrnekKasa().Olcu(1000, 600, 3));
    EXPECT_TRUE(recete.contains(Regional("\nForex\nArka levha kesimi 99,5 × 59,5 cm · Toplam 3 adet\n")));
    for (const char* olmayan : {"Ara kayıt", "T bağlantı", "kalan boşluk", "Çift taraflı"})
        EXPECT_FALSE(recete.contains(olmayan)) << olmayan;
}

TEST(Recete, TotalsOfTheLongestStockBarsDoNotOverflow)
{
    TOrnekKasa kasa;
    kasa.Girdi.Profil.StokBoyuMm = kasa.Girdi.Profil.AraKayitStokBoyuMm = INT_MAX;
    // Two bars of INT_MAX mm hold 4294967294 mm. Pieces of 4780 mm and five saw allowances of 4 mm
    // leave 4294962494 mm, which a 32-bit sum cannot hold.
    EXPECT_TRUE(Recete(kasa.Olcu(1500, 600)).contains(Regional("Toplam kalan 429496249,4 cm")));
}
