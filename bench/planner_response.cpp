// Times what a user of Zorvalen waits for, painting included: a search keystroke over 5,000 quotes, and calculating,
// scrolling and resizing the longest recipe of the sample catalog.

#include "common/uFormat.h"
#include "common/ui/uApplication.h"
#include "planner/windows/fAna.h"
#include "tests/support/planner/uVeritabaniOrnekleri.h"
#include "tests/support/uWindowDriver.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <iostream>

namespace {

constexpr int TeklifAdedi = 5000;

// Saves one quote through the program's own database class, then multiplies it with plain SQL up
// to TeklifAdedi quotes.
void TeklifleriKaydet(const QString& dosya)
{
    TdmVeritabani veritabani;
    veritabani.Ac(dosya);
    TMusteri musteri{.Ad = "Işık Reklamcılık", .Telefon = "0212 555 00 00", .Adres = "Şişli, İstanbul"};
    musteri.Kimlik = veritabani.MusteriKaydet(musteri);
    veritabani.TeklifKaydet(OrnekTeklif(musteri));

    // The rest are copies, written in one transaction rather than with a wait for the disk each.
    QString komutlar =
        "BEGIN; CREATE TEMP TABLE t AS SELECT * FROM teklifler; CREATE TEMP TABLE k AS SELECT * FROM teklif_kalemleri;";
    for (int no = 2; no <= TeklifAdedi; ++no) {
        // Each round changes the temporary rows in place and inserts them again, so it builds on
        // the round before. The items stay with their quote because teklif_id rises by one just as
        // no does, which relies on the first quote having id 1.
        komutlar += Format("UPDATE t SET id = %d, teklif_no = 'TK-2025-%.5d', is_adi = 'Mağaza cephesi %d';"
                           "UPDATE k SET id = id + 1, teklif_id = teklif_id + 1;"
                           "INSERT INTO teklifler SELECT * FROM t; INSERT INTO teklif_kalemleri SELECT * FROM k;",
                           no, no, no);
    }
    Sql(dosya, komutlar + "COMMIT");
}

void Olc(const char* ad, int turAdedi, const std::function<void(int tur)>& eylem)
{
    // Times are kept in a list, as the median needs them sorted: of 5 rounds it is element 2, of
    // 10 the upper of the two middle ones. At least one round is needed.
    std::vector<double> milisaniyeler;
    for (int tur = 0; tur < turAdedi; ++tur) {
        QElapsedTimer sure;
        sure.start();
        eylem(tur);
        // Handles the repaints the action has queued while the clock still runs, so they count
        // too.
        QCoreApplication::processEvents();
        milisaniyeler.push_back(static_cast<double>(sure.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(milisaniyeler);
    std::cout << Format("%s: median %.1f ms, slowest %.1f ms\n", ad, milisaniyeler[turAdedi / 2], milisaniyeler.back())
                     .toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication uygulama(argc, argv, "Zorvalen");
    const TTempFolder klasor;
    TeklifleriKaydet(klasor.Path("zorvalen.db"));
    TfrmAna pencere(klasor.Path("zorvalen.db"));
    pencere.show();
    const TWindowDriver kullanici(pencere);

    kullanici.Choose("FProfil", 3);
    kullanici.Choose("FLedSecimi", 0);
    kullanici.Click("FCiftLed");
    kullanici.Type("FEn", "5900");
    kullanici.Type("FBoy", "5900");
    kullanici.Type("FAdet", "999");
    Olc("calculating 999 boxes", 5, [&](int) { kullanici.Click("FHesapla"); });
    QScrollBar* cubuk = kullanici.Find<QAbstractScrollArea>("FOzet").verticalScrollBar();
    Olc("scrolling their recipe", 200, [&](int tur) { cubuk->setValue(cubuk->maximum() / 200 * tur); });
    // Widths go from 800 to 890, a new one each round, so no call finds the size unchanged.
    Olc("resizing the window", 10, [&](int tur) { pencere.resize(800 + 10 * tur, 766); });

    kullanici.Click("menuIsGecmisi");
    QCoreApplication::processEvents();
    // Typed without the ğ of the saved names. Each round passes one more letter, from "m" up to
    // the whole text.
    const QString aranan = "magaza cephesi 4999";
    Olc("a search keystroke", static_cast<int>(aranan.size()),
        [&](int tur) { kullanici.Type("FGecmisArama", aranan.first(tur + 1)); });
    // Only quote 4999 bears that number, so one item left means the search worked. The times do
    // not affect the exit code.
    return kullanici.Items("FGecmisListesi").size() == 1 ? 0 : 1;
}
