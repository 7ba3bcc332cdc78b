/*
 * Searches the customers, shows one on a card and saves the card. FMusteriler holds the full set
 * and FMusteriSatirlari the rows that pass the search, row for row as in the list. FMusteriKimlik
 * ties the card to its stored customer, and 0 makes the next save a new one. Kaydedildi and
 * TaslagaIstendi are called without a test, so the owner must set both before the user can press
 * the buttons.
 */
#include "planner/windows/uMusteriSekmesi.h"

#include "common/ui/uDialogs.h"
#include "planner/windows/uKayitSecimi.h"

namespace {

// These are the row numbers of FTur, so they must follow the order of its entries.
enum TTurSatiri { Sahis, Firma };

} // namespace

QString MusteriMetni(const TMusteri& musteri)
{
    return musteri.Ad + " · " + musteri.Telefon;
}

TMusteriSekmesi::TMusteriSekmesi(TdmVeritabani& veritabani) : FVeritabani(veritabani)
{
    const auto [sol, sag, _] = TIkiSutun(this);
    FMusteriArama = MetinKutusuEkle(
        sol, "FMusteriArama", "Müşteri ara", [this] { MusteriListesiniSuz(); }, "Ad, firma, telefon veya adres");
    DugmeEkle(sol, "btnYeniMusteri", "Yeni müşteri", [this] { YeniMusteri(); });
    FMusteriListesi = NewList(
        "FMusteriListesi", [this] { MusteriListesiSecildi(); }, 38);
    sol->addWidget(FMusteriListesi);

    sag->addWidget(BaslikEtiketi("Müşteri kartı"));
    FTur = SecimEkle(sag, "FTur", "Müşteri türü", {"Şahıs", "Firma"});
    FAd = MetinKutusuEkle(sag, "FAd", "Ad soyad veya firma unvanı");
    FYetkili = MetinKutusuEkle(sag, "FYetkili", "Yetkili kişi");
    FTelefon = MetinKutusuEkle(sag, "FTelefon", "Telefon");
    FEposta = MetinKutusuEkle(sag, "FEposta", "E-posta");
    FAdres = MetinKutusuEkle(sag, "FAdres", "Adres");
    FVergiDairesi = MetinKutusuEkle(sag, "FVergiDairesi", "Vergi dairesi");
    FVergiNo = MetinKutusuEkle(sag, "FVergiNo", "Firma vergi numarası");
    DugmeEkle(sag, "btnMusteriKaydet", "Müşteriyi kaydet", [this] { MusteriKartiniKaydet(); });
    // Only the id is passed on; changes on the card that were not saved do not go with it.
    DugmeEkle(sag, "btnTaslaktaSec", "Bu müşteriyi teklif taslağında seç", [this] { TaslagaIstendi(FMusteriKimlik); });
    sag->addStretch();
}

void TMusteriSekmesi::MusterileriGoster(std::vector<TMusteri> musteriler)
{
    FMusteriler = std::move(musteriler);
    MusteriListesiniSuz();
}

void TMusteriSekmesi::MusteriListesiniSuz()
{
    // Both sides go through AramaMetni, so "ÇIĞ" finds "çiğ". An empty search is contained in
    // every text and lets all customers through.
    const QString aranan = AramaMetni(FMusteriArama->text().trimmed());
    FMusteriSatirlari = Suz(FMusteriler, [&](const TMusteri& musteri) {
        return AramaMetni(musteri.Ad + u' ' + musteri.Telefon + u' ' + musteri.Adres).contains(aranan);
    });
    // When the search hides the card's customer the row is -1, so nothing is marked.
    FillList(FMusteriListesi, KayitMetinleri(FMusteriSatirlari, MusteriMetni),
             KayitSatiri(FMusteriSatirlari, FMusteriKimlik));
}

void TMusteriSekmesi::MusteriListesiSecildi()
{
    // With no row selected the card is left alone, and the vector is not indexed with -1.
    if (const int satir = SelectedRow(FMusteriListesi); satir >= 0)
        MusteriKartiniGoster(FMusteriSatirlari[satir]);
}

void TMusteriSekmesi::YeniMusteri()
{
    SelectRow(FMusteriListesi, NoRow);
    MusteriKartiniGoster({});
    FAd->setFocus();
}

void TMusteriSekmesi::MusteriKartiniGoster(const TMusteri& musteri)
{
    FMusteriKimlik = musteri.Kimlik;
    FTur->setCurrentIndex(musteri.Firma ? Firma : Sahis);
    FAd->setText(musteri.Ad);
    FYetkili->setText(musteri.Yetkili);
    FTelefon->setText(musteri.Telefon);
    FEposta->setText(musteri.Eposta);
    FAdres->setText(musteri.Adres);
    FVergiDairesi->setText(musteri.VergiDairesi);
    FVergiNo->setText(musteri.VergiNo);
}

TMusteri TMusteriSekmesi::MusteriKartiniOku() const
{
    // The tax fields are stored for a firm only; for a person they are saved empty even if the
    // boxes still hold text.
    const bool firma = FTur->currentIndex() == Firma;
    return {.Kimlik = FMusteriKimlik,
            .Firma = firma,
            .Ad = FAd->text().trimmed(),
            .Yetkili = FYetkili->text().trimmed(),
            .Telefon = FTelefon->text().trimmed(),
            .Eposta = FEposta->text().trimmed(),
            .Adres = FAdres->text().trimmed(),
            .VergiDairesi = firma ? FVergiDairesi->text().trimmed() : QString(),
            .VergiNo = firma ? FVergiNo->text().trimmed() : QString()};
}

void TMusteriSekmesi::MusteriKartiniKaydet()
{
    Attempt(this, "Müşteri kaydedilemedi. ", [this] {
        TMusteri musteri = MusteriKartiniOku();
        // Read before the id is overwritten, since afterwards a new customer looks like any other.
        const bool yeni = musteri.Kimlik == 0;
        musteri.Kimlik = FVeritabani.MusteriKaydet(musteri);
        // The card takes the stored id before Kaydedildi runs, so a list refilled from there can
        // mark the customer, and a second save updates the same record.
        MusteriKartiniGoster(musteri);
        Kaydedildi(musteri.Kimlik, yeni);
        ShowInformation(this, "Müşteri kartı kaydedildi.");
    });
}
