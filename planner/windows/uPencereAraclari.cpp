/*
 * Sizes and centres windows, and saves a PDF under a name the user picks, reporting how it went.
 */
#include "planner/windows/uPencereAraclari.h"

#include "common/ui/uDialogs.h"
#include "common/ui/uScreenFit.h"
#include "common/ui/uWidgets.h"

#include <QDir>
#include <QScreen>

void EkranaOrtala(QWidget& pencere, QSize boyut)
{
    pencere.resize(boyut);
    PlaceCentred(pencere, pencere.screen()->availableGeometry().center());
}

void PdfKaydet(QWidget* pencere, const QString& onerilenAd, const std::function<void(const QString& dosya)>& yaz)
{
    const QString dosya = Dialogs().ChooseFileToSave(pencere, {"PDF belgesi (*.pdf)", "pdf", onerilenAd});
    if (dosya.isEmpty())
        return;
    // The wait cursor lives inside the lambda, so it is gone before the success message opens.
    // That message is skipped when the writing failed.
    const bool yazildi = Attempt(pencere, "PDF kaydedilemedi. ", [&] {
        const TWaitCursor bekle;
        yaz(dosya);
    });
    if (yazildi)
        ShowInformation(pencere, "PDF kaydedildi." + YolSatiri(dosya));
}

QString YolSatiri(const QString& yol)
{
    return "\r\n" + QDir::toNativeSeparators(yol);
}
