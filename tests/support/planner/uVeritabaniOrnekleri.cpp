#include "tests/support/planner/uVeritabaniOrnekleri.h"

#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"

#include <QScopeGuard>

#include <sqlite3.h>

QStringList Sql(const QString& dosya, const QString& komutlar)
{
    const auto satirEkle = [](void* satirlar, int adet, char** hucreler, char**) {
        QStringList satir;
        for (const char* hucre : std::span(hucreler, adet))
            satir << (hucre ? hucre : "NULL");
        *static_cast<QStringList*>(satirlar) << satir.join(u'|');
        return 0;
    };
    sqlite3* baglanti = nullptr;
    const auto kapanis = qScopeGuard([&] { sqlite3_close(baglanti); });
    QStringList satirlar;
    if (sqlite3_open(qUtf8Printable(dosya), &baglanti) != SQLITE_OK ||
        sqlite3_exec(baglanti, qUtf8Printable(komutlar), satirEkle, &satirlar, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(baglanti));
    return satirlar;
}

QStringList Dokum(const QString& dosya)
{
    QString komutlar = "PRAGMA user_version; PRAGMA application_id; SELECT sql FROM sqlite_master ORDER BY name;";
    for (const QString& tablo : Sql(dosya, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        komutlar += Format("SELECT '%s', * FROM %s;", tablo, tablo);
    return Sql(dosya, komutlar);
}

TTeklif OrnekTeklif(const TMusteri& musteri, std::size_t kalemAdedi)
{
    const TTeklifKalemi kalem{.BirimKurus = 123'456,
                              .Girdi = {.EnMm = 1205,
                                        .BoyMm = 800,
                                        .Adet = 3,
                                        .Renk = "Eloksal gri",
                                        .DisMekan = true,
                                        .LedYon = lyDikey,
                                        .LedBoslukMm = 40,
                                        .LedAralikMm = 90,
                                        .GerilimVolt = 24,
                                        .Profil = {.Kimlik = 4},
                                        .Kumas = {.Kimlik = 3},
                                        .Levha = {.Kimlik = 2}},
                              .Aciklama = "Işıklı kasa",
                              .Planlanan = "Profil\r\nKumaş"};
    return {.Ozet = {.IsAdi = "Vitrin", .MontajYeri = "Kadıköy"},
            .Musteri = musteri,
            .Satici = " Işık Reklam ",
            .TeslimSuresi = "7 gün",
            .OdemeKosullari = "Peşin",
            .Notlar = "Montaj dahil",
            .GecerlilikGun = 15,
            .KdvBazPuan = 2000,
            .Kalemler = std::vector(kalemAdedi, kalem)};
}

void LedKitabiYaz(const QString& dosya, int ilk, int adet, const QString& fiyat)
{
    std::vector<TExcelSatiri> satirlar(1);
    std::vector<bool> sayisalSutunlar;
    for (const TMalzemeAlani& alan : MalzemeAlanlari(mtLed)) {
        satirlar.front().Hucreler << alan.Baslik;
        sayisalSutunlar.push_back(alan.Tur != atMetin);
    }
    for (int no = ilk; no < ilk + adet; ++no)
        satirlar.push_back({0, {Format("LED %d", no), "480", "1", "80", "80", "6.5", "24", "700", "0", fiyat, "1"}});
    ExcelYaz(dosya, MalzemeTuruAdlari[mtLed], satirlar, sayisalSutunlar);
}
