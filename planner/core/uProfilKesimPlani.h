#pragma once

#include "planner/core/uIsikliKasaHesabi.h"

struct TProfilParcasi {
    std::int64_t ProfilKimligi = 0;
    QString ProfilAdi;
    QString Renk;
    QString ParcaAdi;
    int StokBoyuMm = 0;
    int UzunlukMm = 0;
    int KalemNo = 0; ///< The box line that the piece belongs to, from 1.
};

/// One stock bar and what is cut from it.
struct TStokBoyu {
    std::vector<TProfilParcasi> Parcalar;
    int KalanMm = 0;
    int TestereKaybiMm = 0;
};

/// Cuts the frames and cross members of all boxes from stock bars, first fit by decreasing length. Every piece costs
/// the saw allowance, and only pieces of one profile and colour share a bar. Raises EArgumentError when one cannot fit.
std::vector<TStokBoyu> ProfilKesimPlaniOlustur(const std::vector<TKasaSonucu>& sonuclar, int testerePayiMm);
