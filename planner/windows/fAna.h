#pragma once

#include "planner/core/uProfilKesimPlani.h"
#include "planner/windows/fIsKayitlari.h"
#include "planner/windows/fMalzemeKatalogu.h"
#include "planner/windows/uGirdiPaneli.h"
#include "planner/windows/uReceteGorunumu.h"

#include <QMainWindow>

#include <memory>
#include <optional>

/// Zorvalen's main window: the calculator, and the menus that lead to everything else.
class TfrmAna : public QMainWindow {
public:
    /// Opens or creates the database. When that fails the status line says why, and the window stays usable.
    explicit TfrmAna(const QString& veritabaniDosyasi);

private:
    // The controls and their places (fAnaYerlesim.cpp).
    void MenuleriKur();
    void KontrolleriKur();
    QWidget* BannerKur();
    void SonucPaneliniKur();
    void YerlesimiGuncelle();
    bool eventFilter(QObject* nesne, QEvent* olay) override;

    // The calculation (fAna.cpp).
    void ArayuzDurumunuGuncelle();
    void GirdiDegisti();
    void Hesapla();
    void SonucuKaldir(const QString& durum);
    void OnizlemeCiz(QPainter& tuval);
    void PdfOlustur();

    // The menu commands (fAnaKomutlari.cpp).
    void MalzemeKatalogunuAc(TKatalogAcilisEylemi eylem);
    void KatalogKapandi();
    void IsKayitlariniAc(bool hesabiEkle);
    void YerelYedekAl();
    void YedektenGeriYukle();
    /// `hata` is the restore's own failure after its copy landed, if any.
    void GeriYuklenenVeriyiAc(const QString& guvenlikKopyasi, std::optional<QString> hata);
    void KullanimVideolari();
    void ProgramHakkinda();

    TdmVeritabani FVeritabani;
    bool FVeriHazir = false; ///< The database is open and the catalog loaded.
    // Created on first use, and freed before the database that they refer to.
    std::unique_ptr<TfrmMalzemeKatalogu> FKatalogFormu;
    std::unique_ptr<TfrmIsKayitlari> FIsKayitlari;

    bool FSonucVar = false; ///< FSonuc and FPlan are shown, and belong to the inputs as they stand.
    TKasaSonucu FSonuc;
    std::vector<TStokBoyu> FPlan;

    QMenu* menuUrunler = nullptr;
    QMenu* menuIsKayitlari = nullptr;
    QScrollArea* FKaydirma = NewScrollBox("FKaydirma");
    TGirdiPaneli* FGirdiPaneli = new TGirdiPaneli([this] { GirdiDegisti(); });
    QPushButton* FHesapla = NewButton("FHesapla", "Hesapla", [this] { Hesapla(); });
    QWidget* FSonucPaneli = new QWidget;
    QLabel* FDurum = NewWrappedLabel("Ölçüleri ve malzemeleri seçerek kasa hesabını yapın.", "FDurum");
    TPaintBox* FOnizleme = new TPaintBox("FOnizleme", [this](QPainter& tuval) { OnizlemeCiz(tuval); });
    TReceteGorunumu* FOzet = new TReceteGorunumu("FOzet");
    QPushButton* FPdf = NewButton("FPdf", "Üretim Reçetesi PDF Kaydet", [this] { PdfOlustur(); });
    QPushButton* FTeklifeEkle = NewButton("FTeklifeEkle", "Teklife Ekle", [this] { IsKayitlariniAc(true); });
};
