/*
 * Writes the production recipe of one box line as a flat list of headings and text lines. Yaz
 * calls the sections in their printed order, and each appends to the shared FBelge. The sections
 * only format figures that the calculation and the cutting plan already hold; their own arithmetic
 * is limited to multiplying per-box figures by the number of boxes and adding up the bars' waste.
 * Some figures already cover all boxes and must not be multiplied again.
 */
#include "planner/core/uRecete.h"

#include "common/uFormat.h"
#include "planner/core/uBirimler.h"

#include <algorithm>

namespace {

class TReceteYazici {
public:
    explicit TReceteYazici(const TKasaSonucu& sonuc) : FSonuc(sonuc), FGirdi(sonuc.Girdi), FAdet(sonuc.Girdi.Adet) {}

    // Callable only on a temporary, because it moves the finished document out and leaves the
    // writer without one.
    TBelge Yaz(const std::vector<TStokBoyu>& plan) &&
    {
        BaslikEkle("ÜRETİM REÇETESİ");
        SatirEkle(Format("%d adet kasa · %.1f × %.1f cm", FAdet, Santimetre(FGirdi.EnMm), Santimetre(FGirdi.BoyMm)));
        KasayiYaz();
        YuzeyleriYaz();
        LedYerlesiminiYaz();
        LedStogunuYaz();
        ElektrigiYaz();
        KesimPlaniniYaz(plan);
        return std::move(FBelge);
    }

private:
    void BaslikEkle(const QString& metin) { FBelge.push_back({metin, true}); }
    void SatirEkle(const QString& metin) { FBelge.push_back({metin, false}); }

    void KasayiYaz()
    {
        BaslikEkle("Kasa ve aksesuarlar");
        SatirEkle(FGirdi.Profil.Ad + " · " + FGirdi.Renk);
        SatirEkle(Format("Kasa çevresi %.2f m/adet · Toplam %.2f m", Metre(FSonuc.ProfilCevresiMm),
                         Metre(FSonuc.ProfilCevresiMm * FAdet)));
        SatirEkle(Format("Köşe aparatı %d adet/kasa · Toplam %d adet", FSonuc.KoseAparatiAdedi,
                         FSonuc.KoseAparatiAdedi * FAdet));
        // Cross members and T connectors get a line only when the box has some, while corner
        // brackets are listed even at zero.
        if (const auto araKayit = std::ssize(FSonuc.AraKayitKonumlariMm); araKayit > 0) {
            SatirEkle(Format("Ara kayıt %d adet/kasa · Kesim boyu %.1f cm · Toplam %d adet", araKayit,
                             Santimetre(FSonuc.AraKayitBoyuMm), araKayit * FAdet));
        }
        if (FSonuc.TBaglantiAdedi > 0) {
            SatirEkle(Format("T bağlantı %d adet/kasa · Toplam %d adet", FSonuc.TBaglantiAdedi,
                             FSonuc.TBaglantiAdedi * FAdet));
        }
    }

    void YuzeyleriYaz()
    {
        BaslikEkle("Arka levha, kumaş ve fitil");
        // A sheet width below 1 is how the result says that there is no back sheet, so no material
        // name or cutting size is printed for it.
        if (FSonuc.LevhaEnMm < 1) {
            SatirEkle("Çift taraflı kasa · Arka levha kullanılmaz.");
        } else {
            SatirEkle(FGirdi.Levha.Ad);
            SatirEkle(Format("Arka levha kesimi %.1f × %.1f cm · Toplam %d adet", Santimetre(FSonuc.LevhaEnMm),
                             Santimetre(FSonuc.LevhaBoyMm), FAdet));
        }
        SatirEkle(FGirdi.Kumas.Ad);
        // Counted in faces, not boxes: 2 faces on each of 5 boxes make 10 prints.
        SatirEkle(Format("Net baskı %.2f × %.2f cm/yüz · Toplam %d yüz", Santimetre(FSonuc.BaskiEnMm),
                         Santimetre(FSonuc.BaskiBoyMm), FSonuc.BaskiYuzAdedi * FAdet));
        SatirEkle(Format("Fitil %.2f m/kasa · Toplam %.2f m", Metre(FSonuc.FitilMm), Metre(FSonuc.FitilMm * FAdet)));
    }

    void LedYerlesiminiYaz()
    {
        const std::vector<TBarYerlesimi>& parcalar = FSonuc.SiraBarlari;
        BaslikEkle("LED yerleşimi");
        // Only the first bar's name is printed, and an empty row has none to print.
        if (!parcalar.empty())
            SatirEkle(parcalar.front().Bar.Ad);
        SatirEkle(
            Format("%d sıra/kasa · %d LED düzlemi/kasa", FSonuc.LedSiraKonumlariMm.size(), FSonuc.LedDuzlemAdedi));

        // Joins neighbours of the same length and cut state into one line. Bars of 1000, 1000 and
        // a cut 400 mm give one line for 2 full bars and one for 1 cut piece. Equal bars that are
        // not next to each other would get separate lines, so the order of SiraBarlari matters. A
        // cut piece stays apart from a full bar even at the same length.
        for (auto ilk = parcalar.begin(); ilk != parcalar.end();) {
            const auto farkli = std::find_if(ilk, parcalar.end(), [&](const TBarYerlesimi& parca) {
                return parca.UzunlukMm != ilk->UzunlukMm || parca.Kesilmis != ilk->Kesilmis;
            });
            const double boy = Santimetre(ilk->UzunlukMm);
            SatirEkle(ilk->Kesilmis ? Format("Her sıraya %d adet %.1f cm kesilmiş ek parça", farkli - ilk, boy)
                                    : Format("Her sıraya %d adet %.1f cm tam bar", farkli - ilk, boy));
            ilk = farkli;
        }
        if (FSonuc.SiraSonuBoslukMm > 0)
            SatirEkle(Format("Kesim aralığından kalan boşluk %.1f cm/sıra", Santimetre(FSonuc.SiraSonuBoslukMm)));
    }

    void LedStogunuYaz()
    {
        BaslikEkle("LED stok ihtiyacı · Tüm kasalar");
        // These amounts are printed under a heading for all boxes, so unlike most other sections
        // nothing here is multiplied by FAdet.
        for (const TLedTuketimi& tuketim : FSonuc.LedTuketimleri) {
            SatirEkle(Format("%s · %d adet stok bar", tuketim.Bar.Ad, tuketim.StokBarAdedi));
            SatirEkle(Format("%d adet kesilmiş parça · Kalan kullanılabilir uzunluk %.1f cm", tuketim.KesilenParcaAdedi,
                             Santimetre(tuketim.KalanMm)));
        }
    }

    void ElektrigiYaz()
    {
        BaslikEkle("Elektrik ve trafo · Bir kasa için");
        // The doubled percent sign prints as one. The 30 is only text: the power and current with
        // the allowance come ready from the result, so a change of the allowance there needs a
        // change here too.
        SatirEkle(Format("LED yükü %.2f W · %%30 payla %.2f W / %.2f A", Watt(FSonuc.ToplamGucMiliwatt),
                         Watt(FSonuc.GuvenliGucMiliwatt), Amper(FSonuc.GerekenAkimMiliamper)));
        const auto trafoAdedi = std::ssize(FSonuc.TrafoGruplari);
        SatirEkle(Format("%d trafo/kasa · Tüm kasalar için %d trafo", trafoAdedi, trafoAdedi * FAdet));
        int no = 0;
        // One line for each transformer of a single box, numbered from 1; only the count above is
        // given for all boxes as well.
        for (const auto& [trafo, yuk] : FSonuc.TrafoGruplari) {
            SatirEkle(Format("Trafo %d · %d V / %.2f A · %.0f W · %s · Bağlanacak LED yükü %.2f W", ++no,
                             trafo.GerilimVolt, Amper(trafo.AkimMiliamper), Watt(trafo.GucMiliwatt), trafo.IpSinifi,
                             Watt(yuk)));
        }
    }

    void KesimPlaniniYaz(const std::vector<TStokBoyu>& plan)
    {
        // Summed in 64 bits because a long plan can pass the range of int: with 6000 mm left on
        // each bar, the 357,914th would overflow it.
        std::int64_t kayipMm = 0;
        std::int64_t kalanMm = 0;
        for (const TStokBoyu& boy : plan) {
            kayipMm += boy.TestereKaybiMm;
            kalanMm += boy.KalanMm;
        }
        BaslikEkle("Profil kesim planı · Tüm kasalar");
        SatirEkle(Format("%d stok boyu · Toplam testere kaybı %.1f cm · Toplam kalan %.1f cm", plan.size(),
                         Santimetre(kayipMm), Santimetre(kalanMm)));
        int no = 0;
        // The number is the bar's place in the plan. It goes up for a bar without pieces too,
        // though StokBoyunuYaz prints nothing for one.
        for (const TStokBoyu& boy : plan)
            StokBoyunuYaz(++no, boy);
    }

    void StokBoyunuYaz(int no, const TStokBoyu& boy)
    {
        if (boy.Parcalar.empty())
            return;
        // The first piece speaks for the whole bar, since the plan puts only one profile, stock
        // length and colour on it. Where the colours differ in letter case, the first piece's
        // spelling is shown.
        const TProfilParcasi& ilk = boy.Parcalar.front();
        BaslikEkle(Format("Stok boyu %d · %s · %s · %.1f cm", no, ilk.ProfilAdi, ilk.Renk, Santimetre(ilk.StokBoyuMm)));
        for (const TProfilParcasi& parca : boy.Parcalar)
            SatirEkle(Format("%s · %.1f cm", parca.ParcaAdi, Santimetre(parca.UzunlukMm)));
        // Pieces, saw loss and remainder add up to the stock length: 2500 + 2500 + 900 + 15 + 85 =
        // 6000 mm.
        SatirEkle(Format("Testere kaybı %.1f cm · Kalan profil %.1f cm", Santimetre(boy.TestereKaybiMm),
                         Santimetre(boy.KalanMm)));
    }

    // Both refer to the caller's result, which must outlive the writer. ReceteOlustur keeps to
    // this by using the writer within one expression.
    const TKasaSonucu& FSonuc;
    const TKasaGirdisi& FGirdi;
    const std::int64_t FAdet; ///< 64 bits wide, and so is every total that it multiplies.
    TBelge FBelge;
};

} // namespace

TBelge ReceteOlustur(const TKasaSonucu& sonuc, const std::vector<TStokBoyu>& plan)
{
    return TReceteYazici(sonuc).Yaz(plan);
}
