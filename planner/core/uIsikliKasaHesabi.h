#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A sign box: the catalog materials that it is made of, what the user asks for, and what follows from that.
// A Kimlik is a catalog id, 0 for none. Rates are basis points (10000 = 100 %).

/// The direction of the LED rows. Automatic rows run along the shorter side, along the width of a square.
enum TLedYon { lyOtomatik, lyYatay, lyDikey };

/// A frame profile with its cross-member profile folded in.
struct TProfil {
    std::int64_t Kimlik = 0;
    QString Ad;
    bool CiftTarafli = false; ///< Two print faces and no back sheet.
    int StokBoyuMm = 0;
    int LedBoslukMm = 0; ///< Default edge margin.
    int LedAralikMm = 0; ///< Default row pitch.
    std::int64_t AraKayitProfilKimligi = 0;
    QString AraKayitProfilAdi;
    int AraKayitStokBoyuMm = 0;
    int AraKayitBaglantiPayiMm = 0; ///< A cross member is this much shorter than the short side.
};

struct TKumas {
    std::int64_t Kimlik = 0;
    QString Ad;
    int KucultmeBazPuan = 0; ///< The print is this much smaller than the frame.
    bool DisMekanaUygun = false;
};

struct TLevha {
    std::int64_t Kimlik = 0;
    QString Ad;
    int KalinlikMm = 0;
    int EnMm = 0;
    int BoyMm = 0;
    bool DisMekan = false;
};

struct TLedBar {
    std::int64_t Kimlik = 0;
    QString Ad;
    int UzunlukMm = 0;
    int GucMiliwatt = 0;
    int GerilimVolt = 0;
    bool Kesilebilir = false;
    int KesimAraligiMm = 0;  ///< 0 when unset.
    int MercekAraligiMm = 0; ///< 0 when unset; only the drawing uses it.
    bool DisMekanaUygun = false;
};

struct TTrafo {
    std::int64_t Kimlik = 0;
    QString Ad;
    QString IpSinifi; ///< "IP20" or "IP67".
    int AkimMiliamper = 0;
    int GucMiliwatt = 0;
    int GerilimVolt = 0;
};

/// One line of identical boxes, by their outer size.
struct TKasaGirdisi {
    std::int64_t LedKimligi = 0;
    int EnMm = 0;
    int BoyMm = 0;
    int Adet = 0;
    QString Renk;
    bool DisMekan = false;
    bool CiftLedDuzlemi = false; ///< Counts on a double-sided profile only.
    TLedYon LedYon = lyOtomatik;
    int LedBoslukMm = 0;
    int LedAralikMm = 0;
    int GerilimVolt = 0;
    TProfil Profil;
    TKumas Kumas;
    TLevha Levha;
};

/// One piece of an LED row.
struct TBarYerlesimi {
    TLedBar Bar;
    double BaslangicMm = 0; ///< Along the row, from the box edge.
    int UzunlukMm = 0;
    int GucMiliwatt = 0;
    bool Kesilmis = false;
};

/// What all boxes of a line take from the stock of one LED model.
struct TLedTuketimi {
    TLedBar Bar;
    std::int64_t StokBarAdedi = 0;
    std::int64_t KesilenParcaAdedi = 0;
    std::int64_t KullanilanMm = 0;
    std::int64_t KalanMm = 0;
};

struct TTrafoGrubu {
    TTrafo Trafo;
    std::int64_t YukMiliwatt = 0;
};

/// Every figure is for one box, except LedTuketimleri.
struct TKasaSonucu {
    TKasaGirdisi Girdi;
    std::int64_t ProfilCevresiMm = 0;
    int AraKayitBoyuMm = 0;
    int KoseAparatiAdedi = 0;
    int TBaglantiAdedi = 0;
    std::vector<int> AraKayitKonumlariMm; ///< Along the long side.
    int LevhaEnMm = 0;                    ///< 0 on a double-sided profile.
    int LevhaBoyMm = 0;
    double BaskiEnMm = 0;
    double BaskiBoyMm = 0;
    double FiyatlandirmaAlaniM2 = 0;
    std::int64_t FitilMm = 0;
    int BaskiYuzAdedi = 0;
    int LedDuzlemAdedi = 0;
    bool LedYatay = false;                  ///< The rows run along the width.
    std::vector<double> LedSiraKonumlariMm; ///< Across the rows, from the box edge.
    std::vector<TBarYerlesimi> SiraBarlari; ///< One row; all rows are alike.
    std::vector<TLedTuketimi> LedTuketimleri;
    int SiraSonuBoslukMm = 0; ///< Left without LED in a row, both ends together.
    std::int64_t ToplamGucMiliwatt = 0;
    std::int64_t GuvenliGucMiliwatt = 0; ///< With the 30 % reserve.
    std::int64_t GerekenAkimMiliamper = 0;
    std::vector<TTrafoGrubu> TrafoGruplari;

    /// The LED rows of all planes of one box.
    std::int64_t ToplamSiraAdedi() const { return std::ssize(LedSiraKonumlariMm) * std::int64_t{LedDuzlemAdedi}; }
};

/// Calculates a line from the catalog's active LED models and transformers. Raises EArgumentError on invalid input
/// and on a box that cannot be built or is too large to calculate.
TKasaSonucu KasaHesapla(const TKasaGirdisi& girdi, const std::vector<TLedBar>& ledler,
                        const std::vector<TTrafo>& trafolar);
