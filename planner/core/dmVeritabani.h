#pragma once

#include "planner/core/uIsikliKasaHesabi.h"
#include "planner/core/uMalzemeKatalogu.h"
#include "planner/core/uSqlite.h"
#include "planner/core/uTeklif.h"

#include <optional>

/// A restore whose copy has landed, after which a step failed: the data are the backup's now, and the connection is
/// to be trusted only after a new start.
class EYedekYuklendi : public EError {
public:
    EYedekYuklendi(const QString& mesaj, const QString& guvenlikKopyasi)
        : EError(mesaj), GuvenlikKopyasi(guvenlikKopyasi)
    {
    }

    QString GuvenlikKopyasi; ///< As the restore returns it.
};

/// The one connection to the user's database, and every read and write of stored data. An operation that fails
/// changes nothing. For the UI thread only.
class TdmVeritabani {
public:
    // The file (dmVeritabani.cpp).

    /// The folder of the user's data; it need not exist yet. Refuses when the user has no home folder to hold it.
    static QString YerelDizin();
    /// Opens or creates the file and brings its schema up to date. After a failure no file is open.
    void Ac(const QString& dosyaYolu);
    /// Writes a complete copy as a new file.
    void YedekAl(const QString& dosya);
    /// Replaces all data by those of a valid backup. Returns the path of the copy that it made of the old data. A
    /// failure once the backup's data are in place raises EYedekYuklendi; any other failure changes nothing.
    QString YedegiGeriYukle(const QString& dosya);

    // The catalog (dmVeritabaniKatalog.cpp). The typed readers give active records only.

    /// The frame profiles, each with its cross member if that is active.
    std::vector<TProfil> ProfilleriOku();
    std::vector<TKumas> KumaslariOku();
    std::vector<TLevha> LevhalariOku();
    /// The longest first.
    std::vector<TLedBar> LedleriOku();
    std::vector<TTrafo> TrafolariOku();
    /// In mm.
    int TesterePayiniOku();

    /// All records of the kind: the active ones first, then by name.
    std::vector<TMalzemeOzet> KatalogListesi(TMalzemeTuru tur);
    TMalzemeDegerleri KatalogDegerleri(TMalzemeTuru tur, std::int64_t kimlik);
    /// Adds a record when `kimlik` is 0, else updates it. Returns its id.
    std::int64_t KatalogKaydet(TMalzemeTuru tur, std::int64_t kimlik, const TMalzemeDegerleri& degerler);
    /// Writes all the rows or none; an error names its worksheet row.
    void KatalogTopluKaydet(TMalzemeTuru tur, const std::vector<TMalzemeAktarimSatiri>& satirlar);

    // The job records (dmVeritabaniIsKayitlari.cpp).

    std::vector<TMusteri> MusterileriOku();
    /// Adds a customer whose Kimlik is 0, else updates it. Returns its id.
    std::int64_t MusteriKaydet(const TMusteri& musteri);
    /// The newest first, each with its customer as it was when the quote was given.
    std::vector<TTeklifOzet> TeklifleriOku();
    /// Of a line's profile, fabric and back sheet only the ids are stored.
    TTeklif TeklifOku(std::int64_t kimlik);
    /// Always stores a new quote, dated today. Returns its id.
    std::int64_t TeklifKaydet(const TTeklif& teklif);
    void SipariseCevir(std::int64_t kimlik);
    /// Stores the installed materials of an order's lines. The date of the first such record stays.
    void MontajKaydet(const TTeklif& teklif);

private:
    TSqliteBaglantisi& Baglanti();

    template <class TKayit>
    std::vector<TKayit> KayitlariOku(const QString& sql, TKayit (*satiriOku)(const TSorgu&),
                                     const TSqlParametreleri& parametreler = {})
    {
        std::vector<TKayit> kayitlar;
        for (TSorgu sorgu = Baglanti().Sorgu(sql, parametreler); sorgu.Sonraki();)
            kayitlar.push_back(satiriOku(sorgu));
        return kayitlar;
    }

    /// Runs inside the caller's transaction.
    std::int64_t KatalogYaz(TMalzemeTuru tur, std::int64_t kimlik, const TMalzemeDegerleri& degerler);

    std::optional<TSqliteBaglantisi> FBaglanti;
};
