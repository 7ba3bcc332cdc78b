#pragma once

#include "planner/core/dmVeritabani.h"
#include "planner/windows/uSekmeDuzeni.h"

/// Every stored quote, and what becomes of one: its PDF, a revision, the order, the installation and the service sheet.
/// While an installation is being edited the list and the quote shown do not change.
class TGecmisSekmesi : public QWidget {
public:
    explicit TGecmisSekmesi(TdmVeritabani& veritabani);

    /// Reads the list again and stays on the quote shown; raises when it cannot be read.
    void Yenile();
    /// Drops the search, which might hide the quote.
    void YeniTeklifiGoster(std::int64_t kimlik);

    std::function<void(const TTeklif&)> RevizyonIstendi;

private:
    void AyrintilariKur(QVBoxLayout* sutun, QVBoxLayout* montaj);

    void GecmisListesiniDoldur(std::int64_t kimlik);
    void GecmisiYukle(std::int64_t kimlik);
    void GecmisKaydiniGoster();
    void KalemiGoster();
    void KontrolleriGuncelle();

    void SipariseCevir();
    void MontajDuzenle();
    void MontajIptal();
    void TakilanDegisti();
    void PlaniMontajaAktar();
    void BelgePdfKaydet(const QString& baslik, const QString& dosyaAdi, const TBelge& belge);

    TdmVeritabani& FVeritabani;
    std::vector<TTeklifOzet> FTeklifSatirlari; ///< Those in the list.
    TTeklif FGecmis;                           ///< The one shown, with the installed materials as they are typed.
    bool FMontajDuzenleniyor = false;

    QLineEdit* FGecmisArama;
    QListWidget* FGecmisListesi;
    QLabel* FGecmisBaslik;
    QLabel* FGecmisBilgi;
    QPushButton* FTeklifPdf;
    QPushButton* FRevizyon;
    QPushButton* FSiparis;
    QPushButton* FServisPdf;
    QComboBox* FKalemSecimi;
    QPlainTextEdit* FPlanlanan;
    QPlainTextEdit* FTakilan;
    QPushButton* FPlanKopyala;
    QPushButton* FMontaj;
    QPushButton* FMontajIptal;
};
