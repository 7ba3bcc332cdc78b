#pragma once

#include "planner/core/dmVeritabani.h"

#include <QDialog>

class QTabWidget;
class TGecmisSekmesi;
class TMusteriSekmesi;
class TTaslakSekmesi;

/// Customers, the quote draft and the history of quotes and orders. The tabs do not know each other: what passes
/// between them passes through here. The draft lives as long as this window.
class TfrmIsKayitlari : public QDialog {
public:
    TfrmIsKayitlari(QWidget* sahip, TdmVeritabani& veritabani);

    // The two ways in; each brings its tab to the front.

    /// Adds the result to the draft as a line without a price.
    void HesapEkle(const TKasaSonucu& sonuc);
    void GecmisiAc();

private:
    /// Reads the customers again. The one with that id becomes the draft's; with 0 the draft's choice stays.
    void MusteriSecimiDoldur(std::int64_t kimlik);
    void MusteriKaydedildi(std::int64_t kimlik, bool yeni);
    void MusteriyiTaslaktaSec(std::int64_t kimlik);
    void TeklifKaydedildi(std::int64_t kimlik);
    void RevizyonOlustur(TTeklif teklif);
    void SekmeyiGoster(QWidget* sekme);

    TdmVeritabani& FVeritabani;
    QTabWidget* FSekmeler;
    TMusteriSekmesi* FMusteriSekmesi;
    TTaslakSekmesi* FTaslakSekmesi;
    TGecmisSekmesi* FGecmisSekmesi;
};
