/*
 * Joins the customer, draft and history tabs in one dialog and carries events between them. The
 * constructor installs this window's methods as the tabs' callbacks; a tab then reports a customer
 * id, a quote id or a whole quote, and the window reloads or selects what depends on it. Both ways
 * in from outside first read the customers again, so the tabs work with a current list when one of
 * them comes to the front.
 */
#include "planner/windows/fIsKayitlari.h"

#include "common/ui/uDialogs.h"
#include "planner/windows/uGecmisSekmesi.h"
#include "planner/windows/uMusteriSekmesi.h"
#include "planner/windows/uPencereAraclari.h"
#include "planner/windows/uTaslakSekmesi.h"

#include <QTabWidget>

TfrmIsKayitlari::TfrmIsKayitlari(QWidget* sahip, TdmVeritabani& veritabani)
    : QDialog(sahip), FVeritabani(veritabani), FSekmeler(new QTabWidget),
      FMusteriSekmesi(new TMusteriSekmesi(veritabani)), FTaslakSekmesi(new TTaslakSekmesi(veritabani)),
      FGecmisSekmesi(new TGecmisSekmesi(veritabani))
{
    FMusteriSekmesi->Kaydedildi = std::bind_front(&TfrmIsKayitlari::MusteriKaydedildi, this);
    FMusteriSekmesi->TaslagaIstendi = std::bind_front(&TfrmIsKayitlari::MusteriyiTaslaktaSec, this);
    FTaslakSekmesi->Kaydedildi = std::bind_front(&TfrmIsKayitlari::TeklifKaydedildi, this);
    FGecmisSekmesi->RevizyonIstendi = std::bind_front(&TfrmIsKayitlari::RevizyonOlustur, this);

    auto* sutun = new QVBoxLayout(this);
    DugmeEkle(sutun, "btnHesaplayiciyaDon", "Hesaplayıcıya dön", [this] { close(); });
    sutun->addWidget(FSekmeler);
    FSekmeler->setObjectName("FSekmeler");
    FSekmeler->addTab(FMusteriSekmesi, "Müşteriler");
    FSekmeler->addTab(FTaslakSekmesi, "Teklif taslağı");
    FSekmeler->addTab(FGecmisSekmesi, "Teklif ve servis geçmişi");

    setWindowTitle("Müşteri ve İş Kayıtları");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(700, 420);
    EkranaOrtala(*this, {1020, 760});
}

void TfrmIsKayitlari::HesapEkle(const TKasaSonucu& sonuc)
{
    MusteriSecimiDoldur(0);
    FTaslakSekmesi->KalemEkle(TeklifKalemiOlustur(sonuc));
    SekmeyiGoster(FTaslakSekmesi);
}

void TfrmIsKayitlari::GecmisiAc()
{
    MusteriSecimiDoldur(0);
    FGecmisSekmesi->Yenile();
    SekmeyiGoster(FGecmisSekmesi);
}

void TfrmIsKayitlari::MusteriSecimiDoldur(std::int64_t kimlik)
{
    const std::vector<TMusteri> musteriler = FVeritabani.MusterileriOku();
    // The draft's present customer is asked for before its list is refilled, because the argument
    // is evaluated ahead of the call.
    FTaslakSekmesi->MusterileriGoster(musteriler, kimlik != 0 ? kimlik : FTaslakSekmesi->SeciliMusteri().Kimlik);
    FMusteriSekmesi->MusterileriGoster(musteriler);
}

void TfrmIsKayitlari::MusteriKaydedildi(std::int64_t kimlik, bool yeni)
{
    // A new customer goes straight into a draft that has none: new id 7 with draft id 0 passes 7.
    // If the draft already has customer 3, or an old card was changed, 0 is passed.
    MusteriSecimiDoldur(yeni && FTaslakSekmesi->SeciliMusteri().Kimlik == 0 ? kimlik : 0);
}

void TfrmIsKayitlari::MusteriyiTaslaktaSec(std::int64_t kimlik)
{
    if (kimlik == 0)
        ShowWarning(this, "Önce müşteri kartını kaydedin.");
    else if (FTaslakSekmesi->MusteriyiSec(kimlik))
        SekmeyiGoster(FTaslakSekmesi);
}

void TfrmIsKayitlari::TeklifKaydedildi(std::int64_t kimlik)
{
    FGecmisSekmesi->YeniTeklifiGoster(kimlik);
    SekmeyiGoster(FGecmisSekmesi);
}

void TfrmIsKayitlari::RevizyonOlustur(TTeklif teklif)
{
    // A revision is refused while the draft holds lines, and the quote given here is then dropped
    // without changing either tab.
    if (FTaslakSekmesi->KalemVar()) {
        ShowWarning(this, "Önce açık taslağı kaydedin veya taslaktaki kalemleri çıkarın.");
        return;
    }
    MusteriSecimiDoldur(teklif.Musteri.Kimlik);
    // The link names the direct predecessor: revising quote 12, itself a revision of 9, replaces
    // the 9 with 12.
    teklif.Ozet.OncekiKimlik = teklif.Ozet.Kimlik;
    FTaslakSekmesi->TaslagiGoster(teklif);
    SekmeyiGoster(FTaslakSekmesi);
}

void TfrmIsKayitlari::SekmeyiGoster(QWidget* sekme)
{
    FSekmeler->setCurrentWidget(sekme);
    FSekmeler->setFocus(); // From here Tab leads through the page in its order.
}
