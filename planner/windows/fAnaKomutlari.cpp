/*
 * Carries out the menu commands: it opens the catalog and the job records, and backs up or
 * restores the database. Work that can fail runs inside Attempt, whose result decides whether a
 * follow-up step is taken. Both forms are kept between uses and share FVeritabani with the main
 * window, so a restore discards them and reloads the catalog.
 */
#include "common/uErrors.h"
#include "common/ui/uDialogs.h"
#include "planner/windows/fAna.h"
#include "planner/windows/uBaglantiAc.h"
#include "planner/windows/uPencereAraclari.h"

#include <QDateTime>

namespace {

TFileDialog YedekDiyalogu(const QString& onerilenAd = {})
{
    return {.Filter = "Zorvalen veritabanı (*.db)",
            .DefaultExtension = "db",
            .FileName = onerilenAd,
            .ConfirmOverwrite = false};
}

} // namespace

void TfrmAna::MalzemeKatalogunuAc(TKatalogAcilisEylemi eylem)
{
    Attempt(this, "Malzeme kataloğu açılamadı. ", [&] {
        if (!FKatalogFormu) {
            FKatalogFormu = std::make_unique<TfrmMalzemeKatalogu>(this);
            // Connected only when the form is created; doing it at each opening would run
            // KatalogKapandi several times for one closing.
            On(FKatalogFormu.get(), &QDialog::finished, [this] { KatalogKapandi(); });
        }
        FKatalogFormu->Hazirla(FVeritabani, eylem);
        // open returns at once, so changes are picked up in KatalogKapandi and not after this
        // call.
        FKatalogFormu->open();
    });
}

void TfrmAna::KatalogKapandi()
{
    if (!FKatalogFormu->Degisti())
        return;
    // Comes before the reload, so that the old result goes even if loading fails, and so that the
    // messages below replace the status text it sets.
    GirdiDegisti();
    try {
        FGirdiPaneli->KataloguYukle(FVeritabani);
        FDurum->setText("Malzeme kataloğu güncellendi. Sonucu yenilemek için Hesapla düğmesine basın.");
    } catch (const std::exception& hata) {
        FDurum->setText("Katalog yenilenemedi. " + ErrorMessage(hata));
    }
}

void TfrmAna::IsKayitlariniAc(bool hesabiEkle)
{
    Attempt(this, "İş kayıtları açılamadı. ", [&] {
        if (!FIsKayitlari)
            FIsKayitlari = std::make_unique<TfrmIsKayitlari>(this, FVeritabani);
        // True comes only from FTeklifeEkle, which is enabled only while FSonuc holds a valid
        // result.
        if (hesabiEkle)
            FIsKayitlari->HesapEkle(FSonuc);
        else
            FIsKayitlari->GecmisiAc();
        FIsKayitlari->open();
    });
}

void TfrmAna::YerelYedekAl()
{
    // Zero-padded from year to second, so that the suggested names sort by time.
    const QString zaman = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QString dosya = Dialogs().ChooseFileToSave(this, YedekDiyalogu("Zorvalen-yedek-" + zaman + ".db"));
    // An empty name means that the user cancelled; the backup is then not attempted.
    if (!dosya.isEmpty() && Attempt(this, "Yedek alınamadı. ", [&] { FVeritabani.YedekAl(dosya); }))
        ShowInformation(this, "Yerel veritabanı yedeklendi." + YolSatiri(dosya));
}

void TfrmAna::YedektenGeriYukle()
{
    const QString soru =
        "Kayıtlar seçilen yedekteki duruma dönecek. Mevcut veritabanının kopyası otomatik saklanacak ve "
        "kaydedilmemiş teklif taslağı kapanacak. Devam edilsin mi?";
    const QString dosya = Dialogs().ChooseFileToOpen(this, YedekDiyalogu());
    if (dosya.isEmpty() || !Dialogs().Confirm(this, soru + YolSatiri(dosya)))
        return;

    QString guvenlikKopyasi;
    std::optional<QString> sonrakiHata;
    const auto geriYukle = [&] {
        try {
            guvenlikKopyasi = FVeritabani.YedegiGeriYukle(dosya);
        } catch (const EYedekYuklendi& hata) {
            guvenlikKopyasi = hata.GuvenlikKopyasi;
            sonrakiHata = ErrorMessage(hata);
        }
    };
    if (Attempt(this, "Yedek geri yüklenemedi. ", geriYukle))
        GeriYuklenenVeriyiAc(guvenlikKopyasi, sonrakiHata);
}

void TfrmAna::GeriYuklenenVeriyiAc(const QString& guvenlikKopyasi, std::optional<QString> hata)
{
    // What they hold belongs to the data that are gone.
    FIsKayitlari.reset();
    FKatalogFormu.reset();
    GirdiDegisti();
    if (!hata) {
        try {
            FGirdiPaneli->KataloguYukle(FVeritabani);
            ShowInformation(this, "Yedek geri yüklendi. Önceki veritabanının kopyası kaydedildi." +
                                      YolSatiri(guvenlikKopyasi));
            return;
        } catch (const std::exception& yuklemeHatasi) {
            hata = ErrorMessage(yuklemeHatasi);
        }
    }
    // Reached only with a value in `hata`, either passed in or set by the handler above. Only the
    // constructor sets this flag to true, so calculation, catalog and job records stay disabled
    // until a restart.
    FVeriHazir = false;
    ArayuzDurumunuGuncelle();
    ShowWarning(this, "Yedek geri yüklendi. Kataloğu açmak için uygulamayı yeniden başlatın.\r\n" + *hata +
                          YolSatiri(guvenlikKopyasi));
}

void TfrmAna::KullanimVideolari()
{
    Attempt(this, {}, [] { BaglantiAc(ZORVALEN_VIDEO_URL); });
}

void TfrmAna::ProgramHakkinda()
{
    ShowInformation(this, "Zorvalen\r\nIşıklı tekstil tabela hesaplama ve üretim planlama uygulaması.");
}
