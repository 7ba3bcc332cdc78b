#pragma once

#include "common/uErrors.h"
#include "planner/core/uDeger.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// A failure of the database engine: what happened in Turkish, then the engine's own words.
class ESqliteHatasi : public EError {
public:
    using EError::EError;
};

struct TSqlParametresi {
    std::string Ad; ///< With its colon, as in the statement.
    TDeger Deger;
};

using TSqlParametreleri = std::vector<TSqlParametresi>;

/// One statement and the row that it stands on. NULL reads as 0 or as the empty text; an unknown column raises.
class TSorgu {
public:
    TSorgu(sqlite3* baglanti, const QString& sql, const TSqlParametreleri& parametreler);

    /// Moves to the next row; false when there is none.
    bool Sonraki();

    TDeger Deger(int sutun) const;
    TDeger Deger(const char* sutun) const;
    QString Metin(const char* sutun) const { return DegerMetni(Deger(sutun)); }
    std::int64_t Sayi64(const char* sutun) const { return DegerSayisi(Deger(sutun)); }
    /// A number that does not fit, which only another program can have stored, reads as the nearest that does.
    int Sayi(const char* sutun) const;
    bool Bayrak(const char* sutun) const { return Sayi64(sutun) == 1; }

private:
    void Bagla(const TSqlParametresi& parametre);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> FKomut;
    mutable std::map<std::string, int, std::less<>> FSutunlar; ///< Those found so far: every row asks for the same.
};

enum class TAcilisKipi { Olustur, SaltOkunur };

/// An open SQLite file.
class TSqliteBaglantisi {
public:
    /// `dosya` is a full path, since SQLite gives some other names a meaning of their own. A file opened to be
    /// written is put in our own journal mode at once, whatever another program left it in.
    TSqliteBaglantisi(const QString& dosya, TAcilisKipi kip);
    /// An empty database without a file.
    static TSqliteBaglantisi Bellekte() { return {":memory:", TAcilisKipi::Olustur}; }

    const QString& Dosya() const { return FDosya; }

    TSorgu Sorgu(const QString& sql, const TSqlParametreleri& parametreler = {});
    /// The first column of the first row.
    TDeger Deger(const QString& sql, const TSqlParametreleri& parametreler = {});
    std::int64_t Sayi(const QString& sql, const TSqlParametreleri& parametreler = {});
    /// Returns the number of rows that an INSERT or UPDATE affected.
    int Calistir(const QString& sql, const TSqlParametreleri& parametreler = {});
    /// Statements separated by ";".
    void BetikCalistir(const char* betik);
    std::int64_t SonKimlik() { return Sayi("SELECT last_insert_rowid()"); }

    /// Replaces all that the target holds by this database, in one transaction. A target file keeps SQLite's
    /// rollback journal, whatever journal this database has. `indi`, if given, is set once the target holds the
    /// copy, so that a caller can tell a later failure from one that changed nothing.
    void Kopyala(TSqliteBaglantisi& hedef, bool* indi = nullptr);

private:
    friend class TIslem;

    /// Our files use the rollback journal that SQLite creates them with.
    void GunlukKipiniAyarla();
    void KopyayiYaz(TSqliteBaglantisi& hedef);

    QString FDosya;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> FTutamac;
};

/// A write transaction, rolled back unless it is committed.
class TIslem {
public:
    explicit TIslem(TSqliteBaglantisi& baglanti);
    ~TIslem();
    TIslem(const TIslem&) = delete;
    TIslem& operator=(const TIslem&) = delete;

    void Onayla();

private:
    TSqliteBaglantisi& FBaglanti;
};
