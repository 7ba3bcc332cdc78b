#pragma once

#include "common/ui/uWidgets.h"
#include "planner/core/dmVeritabani.h"

/// The calculator's inputs, with the catalog records that they offer.
class TGirdiPaneli : public QWidget {
public:
    /// `girdiDegisti` runs on every edit that the user makes.
    explicit TGirdiPaneli(THandler girdiDegisti);

    /// Reads the catalog again, keeping the user's choices and what the user typed.
    void KataloguYukle(TdmVeritabani& veritabani);
    /// Raises EArgumentError for the first input that is missing or out of range.
    TKasaGirdisi GirdiOku() const;

    /// Brings the rows closer together where the panel would be taller than that, as on a short screen, so that the
    /// button at its foot stays in sight; never closer than a few pixels.
    void YuksekligeSigdir(int yukseklik);

    const std::vector<TLedBar>& Ledler() const { return FLedler; }
    const std::vector<TTrafo>& Trafolar() const { return FTrafolar; }

private:
    void KontrolleriYerlestir();

    void ProfilDegisti();
    void MekanDegisti();
    void GerilimDegisti();

    void ProfiliUygula();
    void UygunMalzemeleriDoldur(std::int64_t kumasKimligi, std::int64_t levhaKimligi);
    void LedleriDoldur(std::int64_t ledKimligi);

    std::int64_t SeciliLedKimligi() const;
    bool DisMekan() const;
    int GerilimVolt() const;

    const THandler FGirdiDegisti;

    std::vector<TProfil> FProfiller;
    std::vector<TKumas> FKumaslar;
    std::vector<TLevha> FLevhalar;
    std::vector<TLedBar> FLedler;
    std::vector<TTrafo> FTrafolar;
    // What suits the chosen location and voltage, row for row as in the choices.
    std::vector<TKumas> FUygunKumaslar;
    std::vector<TLevha> FUygunLevhalar;
    std::vector<TLedBar> FUygunLedler;

    QLineEdit* FEn = NewEdit("FEn", "1200", FGirdiDegisti);
    QLineEdit* FBoy = NewEdit("FBoy", "800", FGirdiDegisti);
    QLineEdit* FAdet = NewEdit("FAdet", "1", FGirdiDegisti);
    QLineEdit* FRenk = NewEdit("FRenk", "Eloksal gri", FGirdiDegisti);
    QComboBox* FProfil = NewChoice("FProfil", {}, [this] { ProfilDegisti(); });
    QComboBox* FMekan = NewChoice("FMekan", {"İç mekân", "Dış mekân"}, [this] { MekanDegisti(); });
    QComboBox* FKumas = NewChoice("FKumas", {}, FGirdiDegisti);
    QComboBox* FLevha = NewChoice("FLevha", {}, FGirdiDegisti);
    QComboBox* FYon = NewChoice("FYon", {"Otomatik", "Yatay", "Dikey"}, FGirdiDegisti);
    QComboBox* FGerilim = NewChoice("FGerilim", {"12 V", "24 V"}, [this] { GerilimDegisti(); });
    QComboBox* FLedSecimi = NewChoice("FLedSecimi", {}, FGirdiDegisti);
    QLineEdit* FBosluk = NewEdit("FBosluk", {}, FGirdiDegisti);
    QLineEdit* FAralik = NewEdit("FAralik", {}, FGirdiDegisti);
    QCheckBox* FCiftLed = NewCheckBox("FCiftLed", "İki LED düzlemi (çift yüz)", false, FGirdiDegisti);
};
