/*
 * Works out what an illuminated box needs: frame, cross members, back sheet, print, LED rows,
 * power and power supplies. KasaHesapla checks the input and then hands one result object through
 * a chain of steps, each adding its own fields. The order matters, because later steps read what
 * earlier ones stored: print needs the perimeter and face count, power needs the LED bars, and the
 * supplies are shared out over those bars at the end. Input that cannot be built stops the chain
 * with EArgumentError.
 */
#include "planner/core/uIsikliKasaHesabi.h"

#include "common/uFormat.h"
#include "planner/core/uBirimler.h"
#include "planner/core/uHesapSiniri.h"
#include "planner/core/uLedYerlesimi.h"

#include <algorithm>

namespace {

constexpr int AraKayitEsigiMm = 1500; ///< A side this long needs cross members.
constexpr int AraKayitAraligiMm = 1200;
// Taken off the full width and the full height once, not at each edge.
constexpr int LevhaPayiMm = 5;
// Added once for each printed face.
constexpr int FitilPayiMm = 250;
constexpr int GuvenliYukYuzdesi = 130;

void GirdiyiDenetle(const TKasaGirdisi& girdi)
{
    if (girdi.EnMm <= 0 || girdi.BoyMm <= 0 || girdi.Adet <= 0)
        throw EArgumentError("En, boy ve adet sıfırdan büyük olmalıdır.");
    if (girdi.LedKimligi <= 0)
        throw EArgumentError("Hesaplama için kullanılacak LED modelini seçiniz.");
    if (girdi.Profil.Kimlik <= 0 || girdi.Kumas.Kimlik <= 0)
        throw EArgumentError("Bir kasa profili ve kumaş seçiniz.");
    // Each side is cut in one piece, so the longer one must fit into a stock length.
    if (girdi.Profil.StokBoyuMm < std::max(girdi.EnMm, girdi.BoyMm))
        throw EArgumentError("Kasa kenarı seçilen stok profil boyunu aşıyor.");
    if (girdi.Renk.trimmed().isEmpty())
        throw EArgumentError("Profil rengini giriniz.");
    if (girdi.LedBoslukMm < 0 || girdi.LedAralikMm <= 0 || girdi.GerilimVolt <= 0)
        throw EArgumentError("LED boşluğu, sıra aralığı ve gerilim değerlerini kontrol ediniz.");
    if (girdi.DisMekan && !girdi.Kumas.DisMekanaUygun)
        throw EArgumentError("Dış mekâna uygun bir kumaş seçiniz.");
}

void CerceveyiHesapla(TKasaSonucu& sonuc)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    // Widened before adding, so two large sides cannot overflow an int.
    sonuc.ProfilCevresiMm = 2 * (std::int64_t{girdi.EnMm} + girdi.BoyMm);
    sonuc.BaskiYuzAdedi = girdi.Profil.CiftTarafli ? 2 : 1;
    // A second LED plane needs both a double-sided profile and the request for it.
    sonuc.LedDuzlemAdedi = girdi.Profil.CiftTarafli && girdi.CiftLedDuzlemi ? 2 : 1;
    sonuc.KoseAparatiAdedi = 4 * sonuc.BaskiYuzAdedi;
}

void AraKayitlariHesapla(TKasaSonucu& sonuc)
{
    const TProfil& profil = sonuc.Girdi.Profil;
    const auto [kisaKenar, uzunKenar] = std::minmax(sonuc.Girdi.EnMm, sonuc.Girdi.BoyMm);
    // At 1499 mm there is no cross member; 1500 mm gives the first.
    if (uzunKenar < AraKayitEsigiMm)
        return;

    // Cross members run parallel to the shorter side, and the allowance is taken off once for the
    // whole length.
    sonuc.AraKayitBoyuMm = kisaKenar - profil.AraKayitBaglantiPayiMm;
    if (profil.AraKayitProfilKimligi == 0 || sonuc.AraKayitBoyuMm <= 0)
        throw EArgumentError("Profilin ara kayıt tanımı veya bağlantı payı geçersiz.");

    // Subtracting 1 keeps a member from landing on the far edge: 2400 mm gives one at 1200, and
    // 3600 mm gives two at 1200 and 2400.
    const int adet = (uzunKenar - 1) / AraKayitAraligiMm;
    SiniriDenetle(adet);
    for (int no = 1; no <= adet; ++no)
        sonuc.AraKayitKonumlariMm.push_back(no * AraKayitAraligiMm);
    sonuc.TBaglantiAdedi = profil.CiftTarafli ? 2 * adet : 0;
}

void LevhayiHesapla(TKasaSonucu& sonuc)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    // A double-sided box has a print on both faces and no back sheet, so the chosen sheet is not
    // even checked.
    if (girdi.Profil.CiftTarafli)
        return;

    sonuc.LevhaEnMm = girdi.EnMm - LevhaPayiMm;
    sonuc.LevhaBoyMm = girdi.BoyMm - LevhaPayiMm;
    const auto [kesimKisa, kesimUzun] = std::minmax(sonuc.LevhaEnMm, sonuc.LevhaBoyMm);
    // Both sizes are sorted so that the cut may be turned on the stock: 1995 x 995 fits a sheet of
    // 1000 x 2000.
    const auto [stokKisa, stokUzun] = std::minmax(girdi.Levha.EnMm, girdi.Levha.BoyMm);
    if (girdi.Levha.Kimlik <= 0 || girdi.Levha.DisMekan != girdi.DisMekan)
        throw EArgumentError("Seçilen mekâna uygun bir arka levha seçiniz.");
    if (kesimKisa <= 0)
        throw EArgumentError("Arka levhanın kesim ölçüleri sıfırdan büyük olmalıdır.");
    if (kesimKisa > stokKisa || kesimUzun > stokUzun)
        throw EArgumentError("Arka levha seçilen stok ebadına sığmıyor.");
}

void BaskiyiHesapla(TKasaSonucu& sonuc)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    // The shrinkage is in hundredths of a percent: 150 gives 0.985, so a 2000 mm side is printed
    // at 1970 mm.
    const double oran = (10'000.0 - girdi.Kumas.KucultmeBazPuan) / 10'000;
    sonuc.BaskiEnMm = girdi.EnMm * oran;
    sonuc.BaskiBoyMm = girdi.BoyMm * oran;
    // Priced on the full box size, not on the shrunken print: 1000 x 2000 mm with two faces is 4
    // m².
    sonuc.FiyatlandirmaAlaniM2 = static_cast<double>(girdi.EnMm) * girdi.BoyMm * sonuc.BaskiYuzAdedi / 1e6;
    sonuc.FitilMm = (sonuc.ProfilCevresiMm + FitilPayiMm) * sonuc.BaskiYuzAdedi;
}

/// Spread evenly from margin to margin, no further apart than the pitch.
std::vector<double> SiraKonumlari(const TKasaGirdisi& girdi, int dikKenarMm)
{
    // For a 1000 mm side, a 50 mm margin and a 200 mm pitch, the span is 900 mm. That needs 5 gaps
    // of 180 mm, so 6 rows run from 50 to 950.
    const std::int64_t aciklikMm = dikKenarMm - 2 * girdi.LedBoslukMm;
    const std::int64_t araAdedi = YukariBol(aciklikMm, girdi.LedAralikMm);
    SiniriDenetle(araAdedi + 1);

    std::vector<double> konumlar{static_cast<double>(girdi.LedBoslukMm)};
    // A span of 0 leaves no gaps: the loop is skipped, nothing is divided by 0, and one row
    // remains. Multiplying before dividing puts the last row exactly on the margin.
    for (std::int64_t ara = 1; ara <= araAdedi; ++ara)
        konumlar.push_back(girdi.LedBoslukMm + static_cast<double>(ara * aciklikMm) / static_cast<double>(araAdedi));
    return konumlar;
}

void LedleriYerlestir(TKasaSonucu& sonuc, const std::vector<TLedBar>& ledler)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    // Automatic direction runs the rows along the shorter side; a square box gets horizontal rows.
    sonuc.LedYatay = girdi.LedYon == lyYatay || (girdi.LedYon == lyOtomatik && girdi.EnMm <= girdi.BoyMm);
    const int siraKenariMm = sonuc.LedYatay ? girdi.EnMm : girdi.BoyMm;
    const int dikKenarMm = sonuc.LedYatay ? girdi.BoyMm : girdi.EnMm;
    // Keeps both the row length and the span between the outer rows from going negative, which
    // SiraKonumlari relies on. Halving the side, unlike doubling the margin, cannot overflow.
    if (girdi.LedBoslukMm > std::min(siraKenariMm, dikKenarMm) / 2)
        throw EArgumentError("LED kenar boşluğu kasa ölçülerini aşıyor.");

    const int kullanilabilirMm = siraKenariMm - 2 * girdi.LedBoslukMm;
    sonuc.LedSiraKonumlariMm = SiraKonumlari(girdi, dikKenarMm);
    sonuc.SiraBarlari = BarDizisi(ledler, girdi, kullanilabilirMm, siraKenariMm);
    // Counts the bars of the whole box. The wide type holds the product even when it is far above
    // the limit.
    SiniriDenetle(TInt128{sonuc.ToplamSiraAdedi()} * sonuc.SiraBarlari.size());

    // What the bars leave uncovered of the usable row length.
    sonuc.SiraSonuBoslukMm = kullanilabilirMm;
    for (const TBarYerlesimi& parca : sonuc.SiraBarlari)
        sonuc.SiraSonuBoslukMm -= parca.UzunlukMm;
    sonuc.LedTuketimleri = LedTuketimHesapla(sonuc);
}

void GucuHesapla(TKasaSonucu& sonuc)
{
    for (const TBarYerlesimi& parca : sonuc.SiraBarlari)
        sonuc.ToplamGucMiliwatt += parca.GucMiliwatt * sonuc.ToplamSiraAdedi();
    // The reserve is added before the current is derived: 100,000 mW becomes 130,000 mW, and at 24
    // V that is 5416.7, rounded up to 5417 mA.
    sonuc.GuvenliGucMiliwatt = YukariBol(sonuc.ToplamGucMiliwatt * GuvenliYukYuzdesi, 100);
    sonuc.GerekenAkimMiliamper = YukariBol(sonuc.GuvenliGucMiliwatt, sonuc.Girdi.GerilimVolt);
}

/// Usable power in mW: a unit is limited by its rated current as well as by its rated power.
std::int64_t TrafoKapasitesi(const TTrafo& trafo)
{
    // Milliamperes times volts are milliwatts: a unit rated 60,000 mW but only 2400 mA at 24 V
    // counts as 57,600 mW.
    return std::min<std::int64_t>(trafo.GucMiliwatt, std::int64_t{trafo.AkimMiliamper} * trafo.GerilimVolt);
}

/// The load in mW that a unit carries with the reserve to spare.
std::int64_t YukButcesi(const TTrafo& trafo)
{
    // Rounds down so that the reserve is kept in full: 57,600 mW of capacity carries 44,307 mW.
    return TrafoKapasitesi(trafo) * 100 / GuvenliYukYuzdesi;
}

/// Smallest first; never empty.
std::vector<TTrafo> UygunTrafolar(const TKasaGirdisi& girdi, std::vector<TTrafo> trafolar)
{
    std::erase_if(trafolar, [&](const TTrafo& trafo) {
        return trafo.IpSinifi != (girdi.DisMekan ? "IP67" : "IP20") || trafo.GerilimVolt != girdi.GerilimVolt ||
               TrafoKapasitesi(trafo) <= 0;
    });
    if (trafolar.empty())
        throw EArgumentError("Seçilen mekân ve gerilim için uygun trafo bulunamadı.");
    // TrafolariDagit depends on this order, both for the largest unit and for its binary search.
    // The id settles ties, so the choice does not depend on the order of the input.
    std::ranges::sort(trafolar, {},
                      [](const TTrafo& trafo) { return std::pair(TrafoKapasitesi(trafo), trafo.Kimlik); });
    return trafolar;
}

/// Groups the pieces of one box, first fit by decreasing power, within the budget of the largest unit. Each group then
/// gets the smallest unit that carries it.
std::vector<TTrafoGrubu> TrafolariDagit(const TKasaSonucu& sonuc, const std::vector<TTrafo>& trafolar)
{
    const std::vector<TTrafo> adaylar = UygunTrafolar(sonuc.Girdi, trafolar);
    const std::int64_t butce = YukButcesi(adaylar.back());
    // The bars of one row; each entry stands for as many pieces as there are rows in the box.
    std::vector<TBarYerlesimi> parcalar = sonuc.SiraBarlari;
    std::ranges::stable_sort(parcalar, std::greater(), &TBarYerlesimi::GucMiliwatt);

    std::vector<TTrafoGrubu> gruplar;
    for (auto parca = parcalar.begin(); parca != parcalar.end();) {
        const int guc = parca->GucMiliwatt;
        // A piece above the budget would fit no group, and the loop below would open new ones
        // without end.
        if (guc > butce)
            throw EArgumentError(Format("%s için yeterli trafo kapasitesi yok.", parca->Bar.Ad));

        // Pieces of equal power are placed in one walk over the groups.
        std::int64_t bekleyen = 0;
        for (; parca != parcalar.end() && parca->GucMiliwatt == guc; ++parca)
            bekleyen += sonuc.ToplamSiraAdedi();
        for (std::size_t grup = 0; bekleyen > 0; ++grup) {
            if (grup == gruplar.size())
                gruplar.emplace_back();
            // Only whole pieces are taken: with a budget of 100,000 mW, a group already at 40,000
            // accepts two pieces of 30,000. A full group takes none and the walk moves on; a new
            // group takes at least one, so the loop ends.
            const std::int64_t alinan = std::min(bekleyen, (butce - gruplar[grup].YukMiliwatt) / guc);
            gruplar[grup].YukMiliwatt += alinan * guc;
            bekleyen -= alinan;
        }
    }

    // The search always finds a unit, because no group exceeds the budget of the largest one.
    for (TTrafoGrubu& grup : gruplar)
        grup.Trafo = *std::ranges::lower_bound(adaylar, grup.YukMiliwatt, {}, YukButcesi);
    return gruplar;
}

} // namespace

TKasaSonucu KasaHesapla(const TKasaGirdisi& girdi, const std::vector<TLedBar>& ledler,
                        const std::vector<TTrafo>& trafolar)
{
    // Has to run first: later steps divide by the pitch and the voltage and take positive sizes
    // for granted.
    GirdiyiDenetle(girdi);
    TKasaSonucu sonuc{.Girdi = girdi};
    CerceveyiHesapla(sonuc);
    AraKayitlariHesapla(sonuc);
    LevhayiHesapla(sonuc);
    BaskiyiHesapla(sonuc);
    LedleriYerlestir(sonuc, ledler);
    GucuHesapla(sonuc);
    sonuc.TrafoGruplari = TrafolariDagit(sonuc, trafolar);
    return sonuc;
}
