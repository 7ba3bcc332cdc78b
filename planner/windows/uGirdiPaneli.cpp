/*
 * Gathers the inputs of a box calculation and turns them into one TKasaGirdisi. KataloguYukle
 * reads the stored records; the location then narrows the fabrics and back sheets, and location
 * and voltage together narrow the LEDs, so the LEDs are filtered once both are set. A choice is
 * read back by its row in the vector that filled it, so a vector and its control must be refilled
 * together. GirdiOku checks the typed numbers when the input is read, not while they are typed.
 */
#include "planner/windows/uGirdiPaneli.h"

#include "common/uErrors.h"
#include "common/uFormat.h"
#include "planner/core/uBirimler.h"
#include "planner/windows/uKayitSecimi.h"

namespace {

constexpr int EnCokKasa = 999;
constexpr int SatirAraligi = 11;
constexpr int EnDarAralik = 3;

// The range is tested on the parsed value before the cast to int, so a number too large for int is
// refused, not cut short. With limits 1 and 999, both 0 and 1000 raise, as does text that gives no
// number.
int TamSayiOku(const QString& metin, const char* alanAdi, int enAz, int enCok)
{
    const auto sayi = ParseInteger(metin);
    if (!sayi || *sayi < enAz || *sayi > enCok)
        throw EArgumentError(Format("%s %d ile %d arasında bir tam sayı olmalıdır.", alanAdi, enAz, enCok));
    return static_cast<int>(*sayi);
}

/// Offers the records by name and chooses the one with that id, or else the first.
template <class TKayit>
void AdlariDoldur(QComboBox* secim, const std::vector<TKayit>& kayitlar, std::int64_t kimlik)
{
    SecimiDoldur(secim, KayitMetinleri(kayitlar, &TKayit::Ad), std::max(0, KayitSatiri(kayitlar, kimlik)));
}

QString LedMetni(const TLedBar& led)
{
    return Format("%s (%.1f cm, %d V)", led.Ad, Santimetre(led.UzunlukMm), led.GerilimVolt);
}

/// The left part gets an equal share unless it has a width of its own.
QHBoxLayout* YanYana(const char* ad, QLayout* sol, QLayout* sag, int solPay = 1)
{
    auto* satir = new QHBoxLayout;
    satir->setObjectName(ad);
    satir->setSpacing(12);
    satir->addLayout(sol, solPay);
    satir->addLayout(sag, 1);
    return satir;
}

} // namespace

// The controls are created by their member initialisers, which pass FGirdiDegisti on, so that
// field must stay declared before them.
TGirdiPaneli::TGirdiPaneli(THandler girdiDegisti) : FGirdiDegisti(std::move(girdiDegisti))
{
    setObjectName("FGirdiPaneli");
    // This is only a hint for on-screen keyboards; other characters can still arrive, and
    // TamSayiOku deals with them.
    for (QLineEdit* sayi : {FEn, FBoy, FAdet, FBosluk, FAralik})
        sayi->setInputMethodHints(Qt::ImhDigitsOnly);
    FAdet->setFixedWidth(80);
    KontrolleriYerlestir();
}

void TGirdiPaneli::KontrolleriYerlestir()
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins({});
    sutun->setSpacing(SatirAraligi);
    sutun->addWidget(NewHeading("Kasa hesabı", 23, "lblGirdiBaslik"));
    sutun->addLayout(YanYana("satirOlcu", Captioned("En (mm)", FEn), Captioned("Boy (mm)", FBoy)));
    sutun->addLayout(
        YanYana("satirAdetRenk", Captioned("Kasa adedi", FAdet), Captioned("Profil rengi / RAL", FRenk), 0));
    sutun->addLayout(Captioned("Kasa profili", FProfil));
    sutun->addLayout(Captioned("Kullanım alanı", FMekan));
    sutun->addLayout(Captioned("Kumaş", FKumas));
    sutun->addLayout(Captioned("Arka levha", FLevha));
    sutun->addLayout(
        YanYana("satirLedYonGerilim", Captioned("LED yönü", FYon), Captioned("Sistem gerilimi", FGerilim)));
    sutun->addLayout(Captioned("Kullanılacak LED modeli", FLedSecimi));
    sutun->addLayout(YanYana("satirLedAraliklari", Captioned("Kenar boşluğu (mm)", FBosluk),
                             Captioned("Sıra aralığı (mm)", FAralik)));
    sutun->addWidget(FCiftLed);
}

void TGirdiPaneli::YuksekligeSigdir(int yukseklik)
{
    QLayout* sutun = layout();
    const int bosluklar = std::max(1, sutun->count() - 1);
    // The height at full spacing is worked out from the current spacing, so repeated calls give
    // the same answer and the rows spread out again when there is room.
    const int tamBoy = sizeHint().height() + (SatirAraligi - sutun->spacing()) * bosluklar;
    const int fazla = std::max(0, tamBoy - yukseklik);
    // The excess is shared among the gaps and rounded up. With 10 gaps and 25 pixels too many,
    // each gap gives up 3, which takes the spacing from 11 to 8 and saves 30.
    const int aralik = std::max(EnDarAralik, SatirAraligi - (fazla + bosluklar - 1) / bosluklar);
    if (aralik != sutun->spacing()) // Each change asks for another layout.
        sutun->setSpacing(aralik);
}

void TGirdiPaneli::KataloguYukle(TdmVeritabani& veritabani)
{
    // Copied before the vectors are replaced, because the old defaults are needed below to tell
    // typed values from untouched ones.
    const TProfil oncekiProfil = SeciliKayit(FProfil, FProfiller);
    const QString bosluk = FBosluk->text();
    const QString aralik = FAralik->text();

    // All five or none, so that the choices never show other records than those behind them.
    std::tie(FProfiller, FKumaslar, FLevhalar, FLedler, FTrafolar) =
        std::tuple{veritabani.ProfilleriOku(), veritabani.KumaslariOku(), veritabani.LevhalariOku(),
                   veritabani.LedleriOku(), veritabani.TrafolariOku()};

    AdlariDoldur(FProfil, FProfiller, oncekiProfil.Kimlik);
    ProfiliUygula();
    // ProfiliUygula has just written the profile's defaults over both boxes. Text that differed
    // from the old default was typed by the user and is put back; an untouched 50 becomes 55 if
    // the stored default did. When the profile is gone, the new one's defaults stand.
    if (KayitSatiri(FProfiller, oncekiProfil.Kimlik) >= 0) {
        if (bosluk != Format("%d", oncekiProfil.LedBoslukMm))
            FBosluk->setText(bosluk);
        if (aralik != Format("%d", oncekiProfil.LedAralikMm))
            FAralik->setText(aralik);
    }
    // The filtered vectors still hold the old records here, in step with the choices, so the
    // chosen ids can be read before the refill replaces both.
    UygunMalzemeleriDoldur(SeciliKayit(FKumas, FUygunKumaslar).Kimlik, SeciliKayit(FLevha, FUygunLevhalar).Kimlik);
    LedleriDoldur(SeciliLedKimligi());
}

TKasaGirdisi TGirdiPaneli::GirdiOku() const
{
    TKasaGirdisi girdi;
    girdi.LedKimligi = SeciliLedKimligi();
    if (girdi.LedKimligi == 0)
        throw EArgumentError("Stoktan kullanılacak LED modelini seçiniz.");
    if (FProfil->currentIndex() < 0 || FKumas->currentIndex() < 0)
        throw EArgumentError("Profil ve kumaş seçiniz.");
    girdi.Profil = SeciliKayit(FProfil, FProfiller);
    girdi.Kumas = SeciliKayit(FKumas, FUygunKumaslar);
    // A double-sided profile takes no back sheet, so the record stays empty whatever the disabled
    // choice shows.
    if (!girdi.Profil.CiftTarafli)
        girdi.Levha = SeciliKayit(FLevha, FUygunLevhalar);

    // The chosen profile's stock length is the upper limit for both sides and for the LED
    // distances.
    const int stokBoyuMm = girdi.Profil.StokBoyuMm;
    girdi.EnMm = TamSayiOku(FEn->text(), "En", 1, stokBoyuMm);
    girdi.BoyMm = TamSayiOku(FBoy->text(), "Boy", 1, stokBoyuMm);
    girdi.Adet = TamSayiOku(FAdet->text(), "Adet", 1, EnCokKasa);
    girdi.Renk = FRenk->text().trimmed();
    girdi.DisMekan = DisMekan();
    girdi.CiftLedDuzlemi = FCiftLed->isChecked();
    // The row number becomes the enum value, so the entries of FYon must keep the order of
    // TLedYon.
    girdi.LedYon = static_cast<TLedYon>(FYon->currentIndex());
    girdi.LedBoslukMm = TamSayiOku(FBosluk->text(), "LED kenar boşluğu", 0, stokBoyuMm);
    girdi.LedAralikMm = TamSayiOku(FAralik->text(), "LED sıra aralığı", 1, stokBoyuMm);
    girdi.GerilimVolt = GerilimVolt();
    return girdi;
}

void TGirdiPaneli::ProfilDegisti()
{
    ProfiliUygula();
    FGirdiDegisti();
}

void TGirdiPaneli::MekanDegisti()
{
    // Each fabric and sheet suits one location only, so no earlier choice could carry over; id 0
    // asks for the first that suits.
    UygunMalzemeleriDoldur(0, 0);
    // The voltage is set before the LEDs are filtered by it. The texts must equal the entries of
    // FGerilim, or the choice would not move.
    FGerilim->setCurrentText(DisMekan() ? "24 V" : "12 V");
    GerilimDegisti();
}

void TGirdiPaneli::GerilimDegisti()
{
    LedleriDoldur(SeciliLedKimligi());
    FGirdiDegisti();
}

void TGirdiPaneli::ProfiliUygula()
{
    if (FProfil->currentIndex() < 0)
        return;
    const TProfil profil = SeciliKayit(FProfil, FProfiller);
    FBosluk->setText(Format("%d", profil.LedBoslukMm));
    FAralik->setText(Format("%d", profil.LedAralikMm));
    FCiftLed->setEnabled(profil.CiftTarafli);
    // The tick survives a change between double-sided profiles and is cleared by a single-sided
    // one.
    FCiftLed->setChecked(profil.CiftTarafli && FCiftLed->isChecked());
    FLevha->setEnabled(!profil.CiftTarafli);
}

void TGirdiPaneli::UygunMalzemeleriDoldur(std::int64_t kumasKimligi, std::int64_t levhaKimligi)
{
    FUygunKumaslar = Suz(FKumaslar, [this](const TKumas& kumas) { return kumas.DisMekanaUygun == DisMekan(); });
    FUygunLevhalar = Suz(FLevhalar, [this](const TLevha& levha) { return levha.DisMekan == DisMekan(); });
    AdlariDoldur(FKumas, FUygunKumaslar, kumasKimligi);
    AdlariDoldur(FLevha, FUygunLevhalar, levhaKimligi);
}

void TGirdiPaneli::LedleriDoldur(std::int64_t ledKimligi)
{
    FUygunLedler = Suz(FLedler, [this](const TLedBar& led) {
        // Outdoors only suitable LEDs are offered, while indoors both kinds are, unlike fabrics
        // and sheets, which must match the location exactly.
        return led.GerilimVolt == GerilimVolt() && (!DisMekan() || led.DisMekanaUygun);
    });
    // No other model steps in for one that is gone: which LED is in stock only the user knows.
    SecimiDoldur(FLedSecimi, KayitMetinleri(FUygunLedler, LedMetni), KayitSatiri(FUygunLedler, ledKimligi));
}

std::int64_t TGirdiPaneli::SeciliLedKimligi() const
{
    return SeciliKayit(FLedSecimi, FUygunLedler).Kimlik;
}

bool TGirdiPaneli::DisMekan() const
{
    return FMekan->currentIndex() == 1;
}

int TGirdiPaneli::GerilimVolt() const
{
    return 12 * (FGerilim->currentIndex() + 1);
}
