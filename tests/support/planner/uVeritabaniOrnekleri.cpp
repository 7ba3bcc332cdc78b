/*
 * Gives the database tests their sample data, their direct access to a database file, and a disk
 * that can fail. The failing disk is an SQLite VFS laid over the default one: its constructor
 * registers it as the default, `DosyaAc` puts a wrapper before each real file, and the wrapper's
 * methods forward to that file. A matching write marks the handle, releasing its locks breaks it,
 * and from then on its reads fail. The real disk, the VFS and the method table are globals, so
 * only one `TArizaliDisk` may live at a time.
 */
#include "tests/support/planner/uVeritabaniOrnekleri.h"

#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"

#include <QScopeGuard>

#include <sqlite3.h>

// The rows of all the statements end up in one list, in the order they ran. A null cell reads as
// "NULL", just like a text of those letters.
QStringList Sql(const QString& dosya, const QString& komutlar)
{
    const auto satirEkle = [](void* satirlar, int adet, char** hucreler, char**) {
        QStringList satir;
        for (const char* hucre : std::span(hucreler, adet))
            satir << (hucre ? hucre : "NULL");
        *static_cast<QStringList*>(satirlar) << satir.join(u'|');
        // Anything but 0 would make `sqlite3_exec` stop with an error.
        return 0;
    };
    sqlite3* baglanti = nullptr;
    // Set up before opening, because SQLite usually hands out a connection that must be closed
    // even when opening fails. The exception below copies the message before this guard closes the
    // connection.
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
    // Each row starts with its table's name, so equal rows of two tables stay distinguishable.
    // Sorting by name keeps the order of creation out of the dump.
    for (const QString& tablo : Sql(dosya, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        komutlar += Format("SELECT '%s', * FROM %s;", tablo, tablo);
    return Sql(dosya, komutlar);
}

// Every line is a copy of the same one; a count of 0 gives a quote without lines. The blanks
// around the seller and the "\r\n" in the planned text would show up any trimming or newline
// conversion on the way.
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

// The headings come from the catalog's field list, but the cells below are given by position, so
// their order and number must follow that list. With `ilk` 5 and `adet` 3 the rows are LED 5, LED
// 6 and LED 7; with `adet` 0 only the headings are written.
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

namespace {

/// A file of the faulty disk: ours first, then the real one.
struct TArizaliDosya {
    // Must stay the first member: SQLite knows the file by this address, and `Arizali` casts it
    // back to the whole struct.
    sqlite3_file Temel;
    const char* Ad = nullptr; ///< SQLite keeps it until the file closes; null for a journal.
    bool Yazildi = false;
    bool Bozuk = false;

    // The real file lies directly behind this struct, in the memory that `szOsFile` makes SQLite
    // reserve.
    sqlite3_file* Gercek() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    const sqlite3_io_methods& Yontem() { return *Gercek()->pMethods; }
};

sqlite3_vfs* AsilDisk = nullptr;
sqlite3_vfs ArizaliDisk;
sqlite3_io_methods ArizaliYontemler;

TArizaliDosya& Arizali(sqlite3_file* dosya)
{
    return *reinterpret_cast<TArizaliDosya*>(dosya);
}

// The flag belongs to one handle and is never reset, so that handle fails until it is closed.
int Oku(sqlite3_file* dosya, void* veri, int adet, sqlite3_int64 konum)
{
    TArizaliDosya& f = Arizali(dosya);
    return f.Bozuk ? SQLITE_IOERR_READ : f.Yontem().xRead(f.Gercek(), veri, adet, konum);
}

int Yaz(sqlite3_file* dosya, const void* veri, int adet, sqlite3_int64 konum)
{
    TArizaliDosya& f = Arizali(dosya);
    const QString& bozulacak = TArizaliDisk::FBozulacak;
    // The name is read at each write, so `Boz` also reaches handles that are already open. The
    // test for empty is needed because every name ends in an empty string.
    f.Yazildi |= f.Ad && !bozulacak.isEmpty() && QString(f.Ad).endsWith(bozulacak);
    return f.Yontem().xWrite(f.Gercek(), veri, adet, konum);
}

int KilidiBirak(sqlite3_file* dosya, int duzey)
{
    TArizaliDosya& f = Arizali(dosya);
    // The real lock is released first, so other connections can go on. Stepping down to a shared
    // lock does not break the file yet; only releasing the last lock does.
    const int sonuc = f.Yontem().xUnlock(f.Gercek(), duzey);
    f.Bozuk |= f.Yazildi && duzey == SQLITE_LOCK_NONE;
    return sonuc;
}

/// The real file's methods, but for reading, writing and unlocking. No shared memory: see the class.
void YontemleriKur(const sqlite3_io_methods& gercek)
{
    ArizaliYontemler = gercek;
    // Version 1 ends before the shared memory and memory mapping methods. Their copied pointers
    // would take our wrapper for the real file. A version other than 0 also tells `DosyaAc` that
    // the table is built.
    ArizaliYontemler.iVersion = 1;
    ArizaliYontemler.xRead = Oku;
    ArizaliYontemler.xWrite = Yaz;
    ArizaliYontemler.xUnlock = KilidiBirak;
    // The remaining methods only forward, but they must: the real ones expect their own file, not
    // the wrapper before it. Each looks up the table of its own file, so it does not matter which
    // file was opened first.
    ArizaliYontemler.xClose = [](sqlite3_file* f) { return Arizali(f).Yontem().xClose(Arizali(f).Gercek()); };
    ArizaliYontemler.xTruncate = [](sqlite3_file* f, sqlite3_int64 boyut) {
        return Arizali(f).Yontem().xTruncate(Arizali(f).Gercek(), boyut);
    };
    ArizaliYontemler.xSync = [](sqlite3_file* f, int bayrak) {
        return Arizali(f).Yontem().xSync(Arizali(f).Gercek(), bayrak);
    };
    ArizaliYontemler.xFileSize = [](sqlite3_file* f, sqlite3_int64* boyut) {
        return Arizali(f).Yontem().xFileSize(Arizali(f).Gercek(), boyut);
    };
    ArizaliYontemler.xLock = [](sqlite3_file* f, int duzey) {
        return Arizali(f).Yontem().xLock(Arizali(f).Gercek(), duzey);
    };
    ArizaliYontemler.xCheckReservedLock = [](sqlite3_file* f, int* sonuc) {
        return Arizali(f).Yontem().xCheckReservedLock(Arizali(f).Gercek(), sonuc);
    };
    ArizaliYontemler.xFileControl = [](sqlite3_file* f, int islem, void* arguman) {
        return Arizali(f).Yontem().xFileControl(Arizali(f).Gercek(), islem, arguman);
    };
    ArizaliYontemler.xSectorSize = [](sqlite3_file* f) { return Arizali(f).Yontem().xSectorSize(Arizali(f).Gercek()); };
    ArizaliYontemler.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Arizali(f).Yontem().xDeviceCharacteristics(Arizali(f).Gercek());
    };
}

int DosyaAc(sqlite3_vfs*, sqlite3_filename ad, sqlite3_file* dosya, int bayraklar, int* cikanBayraklar)
{
    auto* arizali = new (dosya) TArizaliDosya;
    arizali->Ad = (bayraklar & SQLITE_OPEN_MAIN_DB) ? ad : nullptr;
    const int sonuc = AsilDisk->xOpen(AsilDisk, ad, arizali->Gercek(), bayraklar, cikanBayraklar);
    // SQLite closes only a file that has methods.
    if (arizali->Gercek()->pMethods) {
        if (ArizaliYontemler.iVersion == 0)
            YontemleriKur(arizali->Yontem());
        arizali->Temel.pMethods = &ArizaliYontemler;
    }
    return sonuc;
}

} // namespace

TArizaliDisk::TArizaliDisk()
{
    // Must come before the registration below, after which the default disk is ours.
    AsilDisk = sqlite3_vfs_find(nullptr);
    // All but opening stays with the real disk's functions, which find its `pAppData` in the copy.
    ArizaliDisk = *AsilDisk;
    ArizaliDisk.zName = "arizali-disk";
    ArizaliDisk.pNext = nullptr;
    // Room for both parts: if the wrapper takes 24 bytes and the real file 120, SQLite reserves
    // 144.
    ArizaliDisk.szOsFile = static_cast<int>(sizeof(TArizaliDosya)) + AsilDisk->szOsFile;
    ArizaliDisk.xOpen = DosyaAc;
    sqlite3_vfs_register(&ArizaliDisk, 1);
}

TArizaliDisk::~TArizaliDisk()
{
    sqlite3_vfs_unregister(&ArizaliDisk);
    // Makes the real disk the default again explicitly, rather than leaving the choice to SQLite.
    sqlite3_vfs_register(AsilDisk, 1);
    FBozulacak.clear();
}
