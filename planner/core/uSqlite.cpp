/*
 * Wraps SQLite connections, statements and write transactions in objects that free their handles
 * themselves. A query is compiled and bound when it is created, then stepped row by row, and its
 * columns are read by index or name. Engine results go through Denetle, which turns a failure into
 * ESqliteHatasi with a Turkish summary; the rollback in TIslem's destructor is the exception, as
 * it must not throw. Copying a database also keeps the target in the rollback journal mode.
 */
#include "planner/core/uSqlite.h"

#include "common/uFormat.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int MesgulBeklemeMs = 5000;

const char* HataAciklamasi(int kod)
{
    constexpr int AnaKod = 0xFF; // The higher bits only refine it.
    // An extended code holds its main code in the low byte: 517, a kind of SQLITE_BUSY, gives 517
    // & 0xFF = 5, which is SQLITE_BUSY.
    switch (kod & AnaKod) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "Veritabanı başka bir program tarafından kullanılıyor";
    case SQLITE_CANTOPEN:
        return "Dosya açılamadı";
    case SQLITE_CONSTRAINT:
        return "Kayıt, veritabanı kurallarına uymuyor";
    case SQLITE_CORRUPT:
        return "Veritabanı dosyası bozuk";
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return "Disk dolu veya diske erişilemiyor";
    case SQLITE_NOTADB:
        return "Dosya bir veritabanı değil";
    case SQLITE_READONLY:
        return "Veritabanı dosyası salt okunur";
    default:
        return "Veritabanı hatası";
    }
}

[[noreturn]] void HataVer(int kod, const QString& ayrinti)
{
    throw ESqliteHatasi(Format("%s (%s).", HataAciklamasi(kod), ayrinti));
}

void Denetle(sqlite3* baglanti, int kod)
{
    // A row and the end of the rows are successes too. The connection's message describes its
    // latest error, so it is used only when that error has this code; otherwise the general text
    // for the code is taken.
    if (kod != SQLITE_OK && kod != SQLITE_ROW && kod != SQLITE_DONE)
        HataVer(kod, sqlite3_errcode(baglanti) == kod ? sqlite3_errmsg(baglanti) : sqlite3_errstr(kod));
}

} // namespace

TSorgu::TSorgu(sqlite3* baglanti, const QString& sql, const TSqlParametreleri& parametreler)
    : FKomut(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* komut = nullptr;
    // Compiles only the first statement of the text; BetikCalistir is the way to run several.
    Denetle(baglanti, sqlite3_prepare_v2(baglanti, sql.toUtf8().constData(), -1, &komut, nullptr));
    // Owned before binding starts, so that the statement is finalized if a parameter raises.
    FKomut.reset(komut);
    for (const TSqlParametresi& parametre : parametreler)
        Bagla(parametre);
}

void TSorgu::Bagla(const TSqlParametresi& parametre)
{
    sqlite3_stmt* komut = FKomut.get();
    // An unknown name gives index 0, which the bind call rejects, so a misspelt parameter raises.
    // One that is left out goes unnoticed and counts as NULL.
    const int sira = sqlite3_bind_parameter_index(komut, parametre.Ad.c_str());
    int kod = SQLITE_OK;
    if (const auto* sayi = std::get_if<std::int64_t>(&parametre.Deger)) {
        kod = sqlite3_bind_int64(komut, sira, *sayi);
    } else if (const auto* metin = std::get_if<QString>(&parametre.Deger)) {
        const std::string utf8 = metin->toStdString();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `utf8` is gone
        // before the statement runs.
        kod = sqlite3_bind_text64(komut, sira, utf8.c_str(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        kod = sqlite3_bind_null(komut, sira);
    }
    Denetle(sqlite3_db_handle(komut), kod);
}

// Must return true before any column is read, for the first row as well.
bool TSorgu::Sonraki()
{
    const int kod = sqlite3_step(FKomut.get());
    Denetle(sqlite3_db_handle(FKomut.get()), kod);
    return kod == SQLITE_ROW;
}

TDeger TSorgu::Deger(int sutun) const
{
    switch (sqlite3_column_type(FKomut.get(), sutun)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // A fraction is cut off, so a stored 12.9 reads as 12.
        return sqlite3_column_int64(FKomut.get(), sutun);
    default:
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(FKomut.get(), sutun));
        // The length is asked for after sqlite3_column_text, so it counts the bytes of the UTF-8
        // form.
        return QString::fromUtf8(utf8, sqlite3_column_bytes(FKomut.get(), sutun));
    }
}

TDeger TSorgu::Deger(const char* sutun) const
{
    if (const auto bilinen = FSutunlar.find(std::string_view(sutun)); bilinen != FSutunlar.end())
        return Deger(bilinen->second);
    const int adet = sqlite3_column_count(FKomut.get());
    for (int i = 0; i < adet; ++i) {
        // Letter case is ignored for a to z, and the first of several columns with the same name
        // wins. The cache does mind case, so another spelling is searched once more and gets its
        // own entry.
        if (sqlite3_stricmp(sqlite3_column_name(FKomut.get(), i), sutun) == 0) {
            FSutunlar.emplace(sutun, i);
            return Deger(i);
        }
    }
    throw ESqliteHatasi(Format("Veritabanında %s sütunu bulunamadı.", sutun));
}

int TSorgu::Sayi(const char* sutun) const
{
    using TSinirlar = std::numeric_limits<int>;
    // 3,000,000,000 reads as 2,147,483,647 instead of wrapping round to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(Sayi64(sutun), TSinirlar::min(), TSinirlar::max()));
}

TSqliteBaglantisi::TSqliteBaglantisi(const QString& dosya, TAcilisKipi kip)
    : FDosya(dosya), FTutamac(nullptr, sqlite3_close_v2)
{
    const int bayraklar =
        kip == TAcilisKipi::SaltOkunur ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* baglanti = nullptr;
    const int kod = sqlite3_open_v2(dosya.toUtf8().constData(), &baglanti, bayraklar, nullptr);
    FTutamac.reset(baglanti); // A failed opening gives a handle too.
    Denetle(baglanti, kod);
    // Set before the journal mode, so that this change too waits up to five seconds for another
    // program. A read-only connection leaves the mode alone, since changing it would write to the
    // file.
    sqlite3_busy_timeout(baglanti, MesgulBeklemeMs);
    if (kip == TAcilisKipi::Olustur)
        GunlukKipiniAyarla();
}

TSorgu TSqliteBaglantisi::Sorgu(const QString& sql, const TSqlParametreleri& parametreler)
{
    return {FTutamac.get(), sql, parametreler};
}

TDeger TSqliteBaglantisi::Deger(const QString& sql, const TSqlParametreleri& parametreler)
{
    TSorgu sorgu = Sorgu(sql, parametreler);
    // No row and a NULL in the first row give the same empty value.
    return sorgu.Sonraki() ? sorgu.Deger(0) : TDeger();
}

std::int64_t TSqliteBaglantisi::Sayi(const QString& sql, const TSqlParametreleri& parametreler)
{
    return DegerSayisi(Deger(sql, parametreler));
}

int TSqliteBaglantisi::Calistir(const QString& sql, const TSqlParametreleri& parametreler)
{
    Sorgu(sql, parametreler).Sonraki();
    // The statement above is already finalized here. Statements other than INSERT, UPDATE and
    // DELETE leave the count as it was, so after a BEGIN it still tells of an earlier change.
    return sqlite3_changes(FTutamac.get());
}

void TSqliteBaglantisi::BetikCalistir(const char* betik)
{
    // Stops at the first error. What ran before it stays in effect unless the caller has a
    // transaction to roll back.
    Denetle(FTutamac.get(), sqlite3_exec(FTutamac.get(), betik, nullptr, nullptr, nullptr));
}

void TSqliteBaglantisi::GunlukKipiniAyarla()
{
    // A database in memory has no file to journal.
    if (*sqlite3_db_filename(FTutamac.get(), "main") == '\0')
        return;
    const QString kip = DegerMetni(Deger("PRAGMA journal_mode = DELETE"));
    if (kip != "delete")
        HataVer(SQLITE_BUSY, Format("journal mode %s", kip));
}

void TSqliteBaglantisi::Kopyala(TSqliteBaglantisi& hedef, bool* indi)
{
    // The copy takes this database's header, and with it its journal mode, into the target; and SQLite copies no
    // pages of another size into a database in WAL mode. So the target keeps our own journal before and after.
    hedef.GunlukKipiniAyarla();
    KopyayiYaz(hedef);
    // Never cleared here, so the caller must start it as false.
    if (indi)
        *indi = true;
    hedef.GunlukKipiniAyarla();
}

void TSqliteBaglantisi::KopyayiYaz(TSqliteBaglantisi& hedef)
{
    constexpr int TumSayfalar = -1;
    sqlite3* hedefTutamaci = hedef.FTutamac.get();
    sqlite3_backup* kopya = sqlite3_backup_init(hedefTutamaci, "main", FTutamac.get(), "main");
    if (!kopya)
        HataVer(sqlite3_errcode(hedefTutamaci), sqlite3_errmsg(hedefTutamaci));

    // Finishing does not report a copy that a lock held up, so the step's own result counts too. The step commits
    // the target's transaction when it reports the end, so any failure here has left the target as it was.
    const int adim = sqlite3_backup_step(kopya, TumSayfalar);
    // Finishing frees the copy object, so it comes before both checks, either of which may raise.
    const int bitis = sqlite3_backup_finish(kopya);
    Denetle(hedefTutamaci, adim);
    Denetle(hedefTutamaci, bitis);
}

// Transactions do not nest on one connection. A second BEGIN raises in this constructor, so no
// destructor runs for it and the outer transaction stays open.
TIslem::TIslem(TSqliteBaglantisi& baglanti) : FBaglanti(baglanti)
{
    // SQLite waits for a busy file only when the write lock is asked for before anything is read.
    FBaglanti.Calistir("BEGIN IMMEDIATE");
}

TIslem::~TIslem()
{
    sqlite3* baglanti = FBaglanti.FTutamac.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a successful
    // commit or when SQLite has already rolled back by itself. After a commit that failed on a
    // busy file, this undoes the changes.
    if (!sqlite3_get_autocommit(baglanti))
        sqlite3_exec(baglanti, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TIslem::Onayla()
{
    FBaglanti.Calistir("COMMIT");
}
