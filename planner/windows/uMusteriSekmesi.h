#pragma once

#include "planner/core/dmVeritabani.h"
#include "planner/windows/uSekmeDuzeni.h"

/// How a customer reads in a list or a choice.
QString MusteriMetni(const TMusteri& musteri);

/// The customer list with its search, and the card of one customer.
class TMusteriSekmesi : public QWidget {
public:
    explicit TMusteriSekmesi(TdmVeritabani& veritabani);

    /// Refills the list; the card stays as it is.
    void MusterileriGoster(std::vector<TMusteri> musteriler);

    std::function<void(std::int64_t kimlik, bool yeni)> Kaydedildi;
    /// The user wants the card's customer for the draft; the id is 0 for a card that was never saved.
    std::function<void(std::int64_t kimlik)> TaslagaIstendi;

private:
    void MusteriListesiniSuz();
    void MusteriListesiSecildi();
    void YeniMusteri();
    void MusteriKartiniGoster(const TMusteri& musteri);
    TMusteri MusteriKartiniOku() const;
    void MusteriKartiniKaydet();

    TdmVeritabani& FVeritabani;
    std::vector<TMusteri> FMusteriler;
    std::vector<TMusteri> FMusteriSatirlari; ///< Those in the list.
    std::int64_t FMusteriKimlik = 0;         ///< The one on the card.

    QLineEdit* FMusteriArama;
    QListWidget* FMusteriListesi;
    QComboBox* FTur;
    QLineEdit* FAd;
    QLineEdit* FYetkili;
    QLineEdit* FTelefon;
    QLineEdit* FEposta;
    QLineEdit* FAdres;
    QLineEdit* FVergiDairesi;
    QLineEdit* FVergiNo;
};
