/*
 * Turns the boxes of an order into a list of stock bars and the pieces cut from each. Every box
 * line is broken into runs of equal pieces, which are checked against their stock length and
 * grouped by profile, stock length and colour. Each group is then cut longest piece first, and its
 * bars are appended to one shared plan. The checks come before any cutting, and the cutting loop
 * relies on them.
 */
#include "planner/core/uProfilKesimPlani.h"

#include "common/uFormat.h"
#include "planner/core/uHesapSiniri.h"

#include <algorithm>
#include <map>

namespace {

/// Equal pieces, one or more to a box.
struct TKesim {
    TProfilParcasi Parca;
    std::int64_t Adet = 0;
};

// Each of the four sides is needed once per box. Cross members are needed once per position, so 3
// positions in 10 boxes give 30 pieces.
std::vector<TKesim> KalemKesimleri(const TKasaSonucu& sonuc, int kalemNo)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    const TProfil& profil = girdi.Profil;
    const QString renk = girdi.Renk.trimmed();
    const auto kenar = [&](const char* ad, int uzunlukMm) {
        return TKesim{{profil.Kimlik, profil.Ad, renk, ad, profil.StokBoyuMm, uzunlukMm, kalemNo}, girdi.Adet};
    };

    std::vector kesimler{kenar("Üst", girdi.EnMm), kenar("Alt", girdi.EnMm), kenar("Sol", girdi.BoyMm),
                         kenar("Sağ", girdi.BoyMm)};
    if (!sonuc.AraKayitKonumlariMm.empty()) {
        kesimler.push_back({{profil.AraKayitProfilKimligi, profil.AraKayitProfilAdi, renk, "Ara kayıt",
                             profil.AraKayitStokBoyuMm, sonuc.AraKayitBoyuMm, kalemNo},
                            std::ssize(sonuc.AraKayitKonumlariMm) * girdi.Adet});
    }
    return kesimler;
}

/// Pieces with the same key may share a bar. Colours are compared without the case of a to z, and only of those.
using TGrupAnahtari = std::tuple<std::int64_t, int, QString>;

// "beyaz" and "BEYAZ" get one key, but "gümüş" becomes "GüMüş" and stays apart from "GÜMÜŞ". The
// piece itself keeps the colour as it was written.
TGrupAnahtari GrupAnahtari(const TProfilParcasi& parca)
{
    QString renk = parca.Renk;
    for (QChar& harf : renk) {
        if (harf >= u'a' && harf <= u'z')
            harf = harf.toUpper();
    }
    return {parca.ProfilKimligi, parca.StokBoyuMm, renk};
}

/// Opens bars of the group's own at the end of the plan.
void GrubuKes(std::vector<TKesim> kesimler, int testerePayiMm, std::vector<TStokBoyu>& plan)
{
    // Negating the length puts the longest first. Line number and piece name settle ties, so equal
    // lengths come out in a steady order.
    std::ranges::sort(kesimler, {}, [](const TKesim& kesim) {
        return std::tuple(-kesim.Parca.UzunlukMm, kesim.Parca.KalemNo, kesim.Parca.ParcaAdi);
    });

    // Bars before this index belong to other groups and must not be searched.
    const std::size_t ilkBoy = plan.size();
    for (const auto& [parca, adet] : kesimler) {
        const int gerekenMm = parca.UzunlukMm + testerePayiMm;
        std::size_t boy = ilkBoy; // A bar too short for one piece is too short for its equals as well.
        // With 6000 mm bars and a 5 mm saw, two pieces of 2500 leave 6000 - 2 × 2505 = 990. A
        // piece of 900 takes 905 of that and leaves 85, so a second one opens a new bar.
        for (std::int64_t kesilen = 0; kesilen < adet; ++kesilen) {
            while (boy < plan.size() && plan[boy].KalanMm < gerekenMm)
                ++boy;
            if (boy == plan.size())
                plan.push_back({.KalanMm = parca.StokBoyuMm});
            plan[boy].Parcalar.push_back(parca);
            plan[boy].KalanMm -= gerekenMm;
            plan[boy].TestereKaybiMm += testerePayiMm;
        }
    }
}

} // namespace

std::vector<TStokBoyu> ProfilKesimPlaniOlustur(const std::vector<TKasaSonucu>& sonuclar, int testerePayiMm)
{
    if (testerePayiMm < 0)
        throw EArgumentError("Testere payı negatif olamaz.");

    std::map<TGrupAnahtari, std::vector<TKesim>> gruplar;
    TInt128 parcaAdedi = 0;
    int kalemNo = 0;
    for (const TKasaSonucu& sonuc : sonuclar) {
        for (const TKesim& kesim : KalemKesimleri(sonuc, ++kalemNo)) {
            const TProfilParcasi& parca = kesim.Parca;
            // Added in 64 bits so that the sum cannot overflow. Passing this check also means that
            // a fresh bar always holds at least one piece in GrubuKes, and that its int sum fits.
            if (parca.UzunlukMm <= 0 || parca.StokBoyuMm < std::int64_t{parca.UzunlukMm} + testerePayiMm) {
                throw EArgumentError(
                    Format("%d. kalemde %s, testere payıyla stok boyuna sığmıyor.", kalemNo, parca.ParcaAdi));
            }
            gruplar[GrupAnahtari(parca)].push_back(kesim);
            parcaAdedi += kesim.Adet;
        }
    }
    // Checked before cutting, because GrubuKes loops once for every single piece.
    SiniriDenetle(parcaAdedi);

    std::vector<TStokBoyu> plan;
    for (const auto& [anahtar, kesimler] : gruplar)
        GrubuKes(kesimler, testerePayiMm, plan);
    return plan;
}
