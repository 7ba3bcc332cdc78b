#include "planner/core/uLedYerlesimi.h"

#include "common/uFormat.h"
#include "planner/core/uBirimler.h"
#include "planner/core/uHesapSiniri.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// The search keeps one state per millimetre and tries every candidate on each.
constexpr std::int64_t EnUzunSiraMm = 5'000'000;
constexpr std::int64_t EnCokDeneme = 1'000'000'000;

/// Leaves room in 64 bits for the offcuts on top of what is built in.
constexpr std::int64_t EnCokToplamLedMm = std::numeric_limits<std::int64_t>::max() / 4;

bool Kullanilabilir(const TLedBar& bar, const TKasaGirdisi& girdi)
{
    return bar.Kimlik == girdi.LedKimligi && bar.GerilimVolt == girdi.GerilimVolt &&
           (!girdi.DisMekan || bar.DisMekanaUygun) && bar.UzunlukMm > 0 && bar.GucMiliwatt > 0;
}

/// The whole bar and every length that can be cut from it, as far as they fit the row.
std::vector<TBarYerlesimi> AdayParcalar(const std::vector<TLedBar>& ledler, const TKasaGirdisi& girdi,
                                        int kullanilabilirMm)
{
    std::vector<TBarYerlesimi> adaylar;
    for (const TLedBar& bar : ledler) {
        if (!Kullanilabilir(bar, girdi))
            continue;
        if (bar.UzunlukMm <= kullanilabilirMm)
            adaylar.push_back({.Bar = bar, .UzunlukMm = bar.UzunlukMm, .GucMiliwatt = bar.GucMiliwatt});
        if (!bar.Kesilebilir)
            continue;
        if (bar.KesimAraligiMm <= 0 || bar.KesimAraligiMm >= bar.UzunlukMm)
            throw EArgumentError(Format("%s için kesim aralığını kontrol edin.", bar.Ad));

        const int kesimAdedi = std::min(bar.UzunlukMm - 1, kullanilabilirMm) / bar.KesimAraligiMm;
        SiniriDenetle(kesimAdedi);
        for (int kesim = 1; kesim <= kesimAdedi; ++kesim) {
            const int uzunluk = kesim * bar.KesimAraligiMm;
            const auto guc = static_cast<int>(YukariBol(std::int64_t{bar.GucMiliwatt} * uzunluk, bar.UzunlukMm));
            adaylar.push_back({.Bar = bar, .UzunlukMm = uzunluk, .GucMiliwatt = guc, .Kesilmis = true});
        }
    }
    return adaylar;
}

/// The best way found to cover one length exactly.
struct TKaplama {
    int TamBarMm = 0;
    int ParcaAdedi = 0;
    int KesikAdedi = 0;
    const TBarYerlesimi* SonParca = nullptr; ///< Null for the empty row and for a length that nothing covers.

    TKaplama Uzat(const TBarYerlesimi& parca) const
    {
        return {TamBarMm + (parca.Kesilmis ? 0 : parca.UzunlukMm), ParcaAdedi + 1, KesikAdedi + parca.Kesilmis, &parca};
    }

    /// Smaller is better.
    auto Maliyet() const { return std::tuple(-TamBarMm, ParcaAdedi, KesikAdedi, SonParca->Bar.UzunlukMm); }
};

/// The pieces of the longest cover; there is at least one candidate, and all of them fit.
std::vector<TBarYerlesimi> EnIyiKaplama(const std::vector<TBarYerlesimi>& adaylar, int kullanilabilirMm)
{
    SiniriDenetle(kullanilabilirMm, EnUzunSiraMm);
    SiniriDenetle(TInt128{kullanilabilirMm} * adaylar.size(), EnCokDeneme);

    std::vector<TKaplama> kaplamalar(kullanilabilirMm + 1);
    int kaplananMm = 0;
    for (int uzunluk = 1; uzunluk <= kullanilabilirMm; ++uzunluk) {
        TKaplama& enIyi = kaplamalar[uzunluk];
        for (const TBarYerlesimi& aday : adaylar) {
            const int oncesi = uzunluk - aday.UzunlukMm;
            if (oncesi < 0 || (oncesi > 0 && !kaplamalar[oncesi].SonParca))
                continue;
            const TKaplama yeni = kaplamalar[oncesi].Uzat(aday);
            if (!enIyi.SonParca || yeni.Maliyet() < enIyi.Maliyet())
                enIyi = yeni;
            kaplananMm = uzunluk;
        }
    }

    SiniriDenetle(kaplamalar[kaplananMm].ParcaAdedi);
    std::vector<TBarYerlesimi> parcalar;
    for (int kalan = kaplananMm; kalan > 0; kalan -= parcalar.back().UzunlukMm)
        parcalar.push_back(*kaplamalar[kalan].SonParca);
    return parcalar;
}

/// The offcuts of one LED model.
class TArtikStogu {
public:
    /// Cuts pieces from the shortest offcuts that suffice, then from new bars; returns the number of new bars.
    std::int64_t Kes(int parcaMm, std::int64_t adet, int barMm)
    {
        for (auto artik = FAdetler.lower_bound(parcaMm); adet > 0 && artik != FAdetler.end();) {
            auto& [artikMm, eldeki] = *artik;
            const std::int64_t kesilen = std::min(adet, eldeki * (artikMm / parcaMm));
            eldeki -= Bol(artikMm, parcaMm, kesilen);
            adet -= kesilen;
            artik = eldeki == 0 ? FAdetler.erase(artik) : std::next(artik);
        }
        return Bol(barMm, parcaMm, adet);
    }

private:
    /// Cuts the pieces from lengths of one size and keeps what is left; returns how many such lengths that takes.
    std::int64_t Bol(int kaynakMm, int parcaMm, std::int64_t adet)
    {
        const int birindenCikan = kaynakMm / parcaMm;
        const auto sonuncudanCikan = static_cast<int>(adet % birindenCikan);
        if (adet >= birindenCikan)
            FAdetler[kaynakMm % parcaMm] += adet / birindenCikan;
        if (sonuncudanCikan > 0)
            ++FAdetler[kaynakMm - sonuncudanCikan * parcaMm];
        return YukariBol(adet, birindenCikan);
    }

    std::map<int, std::int64_t> FAdetler; ///< By length in mm; sparse, because a bar may be of any length.
};

TLedTuketimi ModelTuketimi(const TLedBar& bar, const std::vector<TBarYerlesimi>& parcalar, std::int64_t siraAdedi)
{
    TLedTuketimi tuketim{.Bar = bar};
    TArtikStogu artiklar;
    for (const TBarYerlesimi& parca : parcalar) {
        if (parca.Bar.Kimlik != bar.Kimlik)
            continue;
        SiniriDenetle(tuketim.KullanilanMm + TInt128{parca.UzunlukMm} * siraAdedi, EnCokToplamLedMm);
        tuketim.KullanilanMm += parca.UzunlukMm * siraAdedi;
        tuketim.KesilenParcaAdedi += parca.Kesilmis ? siraAdedi : 0;
        tuketim.StokBarAdedi += artiklar.Kes(parca.UzunlukMm, siraAdedi, bar.UzunlukMm);
    }
    tuketim.KalanMm = bar.UzunlukMm * tuketim.StokBarAdedi - tuketim.KullanilanMm;
    return tuketim;
}

} // namespace

std::vector<TBarYerlesimi> BarDizisi(const std::vector<TLedBar>& ledler, const TKasaGirdisi& girdi,
                                     int kullanilabilirMm, int siraKenariMm)
{
    if (kullanilabilirMm <= 0)
        throw EArgumentError("LED için kullanılabilir uzunluk sıfırdan büyük olmalıdır.");
    const std::vector<TBarYerlesimi> adaylar = AdayParcalar(ledler, girdi, kullanilabilirMm);
    if (adaylar.empty())
        throw EArgumentError("Kullanılabilir alana sığan uygun LED bar bulunamadı.");

    std::vector<TBarYerlesimi> parcalar = EnIyiKaplama(adaylar, kullanilabilirMm);
    std::ranges::sort(parcalar, {}, [](const auto& parca) { return std::pair(parca.Kesilmis, -parca.UzunlukMm); });

    int bosMm = siraKenariMm;
    for (const TBarYerlesimi& parca : parcalar)
        bosMm -= parca.UzunlukMm;
    double konumMm = bosMm / 2.0;
    for (TBarYerlesimi& parca : parcalar) {
        parca.BaslangicMm = konumMm;
        konumMm += parca.UzunlukMm;
    }
    return parcalar;
}

std::vector<TLedTuketimi> LedTuketimHesapla(const TKasaSonucu& sonuc)
{
    std::vector<TBarYerlesimi> parcalar = sonuc.SiraBarlari;
    std::ranges::stable_sort(parcalar, std::greater(), &TBarYerlesimi::UzunlukMm);

    std::vector<TLedTuketimi> tuketimler;
    for (const TBarYerlesimi& parca : parcalar) {
        if (std::ranges::none_of(tuketimler,
                                 [&](const auto& sayilan) { return sayilan.Bar.Kimlik == parca.Bar.Kimlik; }))
            tuketimler.push_back(ModelTuketimi(parca.Bar, parcalar, sonuc.ToplamSiraAdedi() * sonuc.Girdi.Adet));
    }
    return tuketimler;
}
