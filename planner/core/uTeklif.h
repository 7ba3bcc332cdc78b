#pragma once

#include "planner/core/uIsikliKasaHesabi.h"
#include "planner/core/uReceteSatiri.h"

// The job records. Amounts are whole kuruş, dates are "yyyy-mm-dd", and a Kimlik is 0 until the record is stored.

struct TMusteri {
    std::int64_t Kimlik = 0;
    bool Firma = false; ///< A company rather than a person.
    QString Ad;
    QString Yetkili;
    QString Telefon;
    QString Eposta;
    QString Adres;
    QString VergiDairesi;
    QString VergiNo;
};

/// One row of the quote history.
struct TTeklifOzet {
    std::int64_t Kimlik = 0;
    std::int64_t OncekiKimlik = 0; ///< The quote that this one revises.
    QString No;
    QString Tarih;
    QString Durum;        ///< "taslak", "teklif" or "siparis".
    QString SiparisNo;    ///< Empty before the order.
    QString MontajTarihi; ///< Empty before the installation record.
    QString MusteriAdi;
    QString Telefon;
    QString IsAdi;
    QString MontajYeri;
};

struct TTeklifKalemi {
    std::int64_t Kimlik = 0;
    std::int64_t BirimKurus = 0;
    TKasaGirdisi Girdi; ///< Its Adet is the quantity.
    QString Aciklama;
    QString Planlanan; ///< Materials, one per line.
    QString Takilan;   ///< What was really installed, likewise.

    std::int64_t Tutar() const;
};

/// The most lines that one quote can have.
inline constexpr std::size_t EnCokKalem = 100;

/// The totals raise EArgumentError rather than overflow.
struct TTeklif {
    TTeklifOzet Ozet;
    TMusteri Musteri;
    QString Satici;
    QString TeslimSuresi;
    QString OdemeKosullari;
    QString Notlar;
    int GecerlilikGun = 0;
    int KdvBazPuan = 0;
    std::vector<TTeklifKalemi> Kalemler;

    std::int64_t AraToplam() const;
    /// To the nearest kuruş, halves up.
    std::int64_t KdvTutari() const;
    std::int64_t GenelToplam() const;
};

QString KurusMetni(std::int64_t kurus);
QString DurumMetni(const TTeklifOzet& ozet);

/// The snapshot in which a quote keeps its customer and its seller; it has no Kimlik.
QString MusteriJson(const TMusteri& musteri);
/// What is missing or unreadable stays empty.
TMusteri MusteriJsondanOku(const QString& metin);

/// An unpriced line with its description and its planned materials.
TTeklifKalemi TeklifKalemiOlustur(const TKasaSonucu& sonuc);

TBelge TeklifBelgesiSatirlari(const TTeklif& teklif);
TBelge ServisFoyuSatirlari(const TTeklif& teklif);
