#pragma once

#include "planner/core/dmVeritabani.h"
#include "planner/windows/uSekmeDuzeni.h"

/// The quote that is being written: its terms, its lines and their running totals. Nothing is stored until it is saved.
class TTaslakSekmesi : public QWidget {
public:
    explicit TTaslakSekmesi(TdmVeritabani& veritabani);

    void MusterileriGoster(std::vector<TMusteri> musteriler, std::int64_t seciliKimlik);
    /// False, and nothing changes, when that customer is not offered.
    bool MusteriyiSec(std::int64_t kimlik);
    TMusteri SeciliMusteri() const;

    /// Replaces the terms and the lines; the chosen customer stays.
    void TaslagiGoster(const TTeklif& teklif);
    /// Adds a line whose price is still to be typed. Raises EInvalidOperation when the draft is full.
    void KalemEkle(const TTeklifKalemi& kalem);
    bool KalemVar() const { return !FTaslak.Kalemler.empty(); }

    std::function<void(std::int64_t kimlik)> Kaydedildi;

private:
    /// The controls of one line.
    struct TTaslakSatiri {
        QWidget* Panel;
        QLineEdit* Aciklama;
        QLineEdit* Fiyat;
    };

    void TaslakSatiriEkle(const TTeklifKalemi& kalem, const QString& fiyat);
    void TaslakSatiriniCikar(QWidget* panel);
    void TaslakTutariniGuncelle();
    QString TutarMetni() const;
    TTeklif TaslagiOku() const;
    void TaslagiKaydet();

    TdmVeritabani& FVeritabani;
    std::vector<TMusteri> FMusteriler;
    TTeklif FTaslak;                             ///< What the user types stays in the controls until it is read.
    std::vector<TTaslakSatiri> FTaslakSatirlari; ///< Row for row with FTaslak.Kalemler.

    QComboBox* FMusteriSecimi;
    QLineEdit* FSatici;
    QLineEdit* FIsAdi;
    QLineEdit* FMontajYeri;
    QLineEdit* FGecerlilik;
    QLineEdit* FKdv;
    QLineEdit* FTeslim;
    QLineEdit* FOdeme;
    QLineEdit* FNot;
    QLabel* FTaslakTutar;
    QPushButton* FTaslakKaydet;
    QVBoxLayout* FTaslakPaneli;
};
