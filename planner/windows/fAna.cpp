/*
 * Runs the calculation of the main window: it turns the inputs into a result and a cutting plan,
 * and shows them as a recipe, a preview and a PDF. FVeriHazir and FSonucVar decide what the user
 * may do, and each change of either is followed by ArayuzDurumunuGuncelle, which sets the buttons
 * and menus and repaints the preview.
 */
#include "planner/windows/fAna.h"

#include "common/uErrors.h"
#include "common/ui/uDialogs.h"
#include "planner/core/uPdfBelgesi.h"
#include "planner/core/uRecete.h"
#include "planner/core/uTeknikCizim.h"
#include "planner/windows/uPencereAraclari.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>

TfrmAna::TfrmAna(const QString& veritabaniDosyasi)
{
    setWindowTitle("Zorvalen");
    // Has to run before ArayuzDurumunuGuncelle, which uses menu pointers that are null until then.
    MenuleriKur();
    KontrolleriKur();
    EkranaOrtala(*this, {760, 766});

    try {
        FVeritabani.Ac(veritabaniDosyasi);
        FGirdiPaneli->KataloguYukle(FVeritabani);
        // Set only when both steps above succeeded; otherwise the buttons and menus that need data
        // stay disabled.
        FVeriHazir = true;
        FDurum->setText("Kullanılacak LED modelini seçip Hesapla düğmesine basın.");
    } catch (const std::exception& hata) {
        FDurum->setText("Veritabanı açılamadı. " + ErrorMessage(hata));
    }
    ArayuzDurumunuGuncelle();
}

void TfrmAna::ArayuzDurumunuGuncelle()
{
    FHesapla->setEnabled(FVeriHazir);
    menuUrunler->setEnabled(FVeriHazir);
    menuIsKayitlari->setEnabled(FVeriHazir);
    FPdf->setEnabled(FVeriHazir && FSonucVar);
    FTeklifeEkle->setEnabled(FVeriHazir && FSonucVar);
    FOnizleme->update();
}

void TfrmAna::GirdiDegisti()
{
    // Without a result the status line is left alone, so an earlier message such as a database
    // failure stays readable.
    if (FSonucVar)
        SonucuKaldir("Girdiler değişti. Sonucu yenilemek için Hesapla düğmesine basın.");
}

void TfrmAna::Hesapla()
{
    try {
        const TWaitCursor bekle;
        FSonuc = KasaHesapla(FGirdiPaneli->GirdiOku(), FGirdiPaneli->Ledler(), FGirdiPaneli->Trafolar());
        // FSonuc is already new if this line throws, while FPlan is still the old one. The handler
        // therefore drops the result, and FSonucVar is set only after all three steps.
        FPlan = ProfilKesimPlaniOlustur({FSonuc}, FVeritabani.TesterePayiniOku());
        FOzet->ReceteyiGoster(ReceteOlustur(FSonuc, FPlan));
    } catch (const std::exception& hata) {
        SonucuKaldir(ErrorMessage(hata));
        ShowWarning(this, ErrorMessage(hata));
        return;
    }

    FSonucVar = true;
    FDurum->setText("Yeşil tam LED, diğer renkler ek parçalar. Trafo konumu şematiktir.");
    ArayuzDurumunuGuncelle();
    if (FSonucPaneli->y() > FGirdiPaneli->y()) // In one column the result lies below the inputs, out of sight.
        FKaydirma->verticalScrollBar()->setValue(FSonucPaneli->y() - 10);
}

void TfrmAna::SonucuKaldir(const QString& durum)
{
    FSonucVar = false;
    FOzet->ReceteyiTemizle();
    FDurum->setText(durum);
    ArayuzDurumunuGuncelle();
}

void TfrmAna::OnizlemeCiz(QPainter& tuval)
{
    tuval.setPen(QColor(0xFFD1DBE4));
    tuval.setBrush(QColor(0xFFF7F9FC));
    // The pen draws one pixel beyond the rectangle's width and height, so both are reduced by 1 to
    // keep the right and bottom edges visible.
    tuval.drawRect(FOnizleme->rect().adjusted(0, 0, -1, -1));
    if (FSonucVar)
        TeknikCizimiCiz(tuval, FOnizleme->rect(), FSonuc);
}

void TfrmAna::PdfOlustur()
{
    // FPdf is enabled only while a result is shown, so FSonuc and FPlan belong together here.
    PdfKaydet(this, "Zorvalen-uretim-recetesi.pdf",
              [this](const QString& dosya) { RecetePdfKaydet(dosya, FSonuc, FPlan); });
}
