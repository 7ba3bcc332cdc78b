/*
 * Checks the life of the program's database file: where it lies, how a new file is filled, how
 * older schemas migrate, and how backups are taken, refused and restored. The fixture supplies an
 * open database and a temporary folder; the helpers here build files of older schemas, make
 * altered backups and confirm that a refused restore left the live file alone. Most checks read
 * files through separate SQL helpers instead of the database object, so they see what reached the
 * disk. Failure tests also compare folder listings, which reveals stray copies and journal files.
 */
#include "common/uFormat.h"
#include "planner/core/uMalzemeExcel.h"
#include "planner/core/uVeritabaniSemasi.h"
#include "tests/planner/uVeritabaniTesti.h"

#include <QDir>
#include <QScopeGuard>

#include <sqlite3.h>

using testing::ElementsAre;
using testing::StartsWith;

namespace {

class Veritabani : public TVeritabaniTesti {
protected:
    QString EskiDosya(int surum)
    {
        // The name depends on the version alone, so a test that needs the same version again must
        // delete the earlier file first.
        const QString dosya = Klasor.Path(Format("surum%d.db", surum));
        TSqliteBaglantisi baglanti(dosya, TAcilisKipi::Olustur);
        // Stops the migration at the given version. The same call without a number, used further
        // down, goes on to the current schema.
        SemayiGuncelle(baglanti, surum);
        return dosya;
    }

    /// A backup that another program has changed.
    QString Yedek(const QString& degisiklik = {})
    {
        // The number is the count of files now in the folder, so successive calls get new names as
        // long as nothing is deleted in between. With the live file alone, the first backup is
        // yedek1.db.
        const QString dosya = Klasor.Path(Format("yedek%d.db", Klasor.Names().size()));
        Veri.YedekAl(dosya);
        Sql(dosya, degisiklik);
        return dosya;
    }

    // Returns the refusal message, after checking that the restore neither added nor removed a
    // file and left the live file equal byte for byte. The backup must exist before the call,
    // because the folder is listed on entry.
    QString GeriYuklemeReti(const QString& yedek)
    {
        const QStringList dosyalar = Klasor.Names();
        const QByteArray bayt = ContentOf(Dosya);
        const QString mesaj = Ret([&] { Veri.YedegiGeriYukle(yedek); });
        EXPECT_EQ(Klasor.Names(), dosyalar);
        EXPECT_EQ(ContentOf(Dosya), bayt);
        return mesaj;
    }
};

/// A database on a disk that the test can break.
class VeritabaniArizaliDiskte : protected TArizaliDisk, public Veritabani {};

// Expected for files that SQLite can read but whose version, schema, rows or encoding do not fit.
// Damaged files and files that are no database have messages of their own.
constexpr const char* UyumsuzYedek = "Bu dosya geçerli ve uyumlu bir Zorvalen yedeği değil.";

} // namespace

TEST_F(Veritabani, ANewFileGetsTheSchemaAndTheSampleCatalog)
{
    // This test does not create the subfolder before opening a file in it, and the ş also takes a
    // non-ASCII path through SQLite.
    const QString dosya = QDir(TdmVeritabani::YerelDizin()).filePath("şube/zorvalen.db");
    EXPECT_EQ(TdmVeritabani::YerelDizin(), qEnvironmentVariable("XDG_DATA_HOME") + "/Zorvalen");
    Veri.Ac(dosya);

    // Indexes that SQLite makes by itself for UNIQUE and PRIMARY KEY have no SQL text, so the
    // condition on sql leaves them out of the count.
    EXPECT_THAT(Sql(dosya, "PRAGMA user_version; PRAGMA application_id; "
                           "SELECT type, count(*) FROM sqlite_master WHERE sql NOT NULL GROUP BY type"),
                ElementsAre("5", "1515345486", "index|1", "table|11"));
    EXPECT_THAT(Sql(dosya, "SELECT * FROM led_barlari WHERE id IN (1, 6, 8)"),
                ElementsAre("1|Örnek LED 96 cm / 12 V|960|12000|12|NULL|0|0|1|1|60|NULL",
                            "6|Örnek LED 48 cm / 24 V|480|6000|24|NULL|1|0|1|1|80|80",
                            "8|Örnek LED 24 cm / 24 V|240|3000|24|NULL|1|0|1|1|60|NULL"));
    EXPECT_THAT(Sql(dosya, "SELECT * FROM trafolar WHERE id IN (1, 5, 9)"),
                ElementsAre("1|Örnek 12 V / 60 W IP20|5000|60000|12|IP20|0|1",
                            "5|Örnek 24 V / 120 W IP20|5000|120000|24|IP20|0|1",
                            "9|Örnek 24 V / 240 W IP67|10000|240000|24|IP67|0|1"));
}

TEST_F(Veritabani, TheFolderOnLinuxIsXdgsWhateverAppDataSays)
{
    const QString ev = qEnvironmentVariable("HOME"), veri = qEnvironmentVariable("XDG_DATA_HOME");
    // The environment belongs to the whole process. The guard puts it back even if the test leaves
    // early, or later tests would look for their data in the wrong folder.
    const auto geriAl = qScopeGuard([&] {
        qputenv("HOME", ev.toLocal8Bit());
        qputenv("XDG_DATA_HOME", veri.toLocal8Bit());
        qunsetenv("APPDATA");
    });
    for (const char* appData : {"", "C:\\Users\\Ayşe\\AppData\\Roaming", "/mnt/c/Users/Ayşe/AppData/Roaming"}) {
        qputenv("APPDATA", appData);
        EXPECT_EQ(TdmVeritabani::YerelDizin(), veri + "/Zorvalen") << appData;
    }
    // The XDG rules count an empty or relative path as not set, so both values must lead to the
    // folder under HOME.
    for (const char* goreli : {"", "veri"}) {
        qputenv("XDG_DATA_HOME", goreli);
        EXPECT_EQ(TdmVeritabani::YerelDizin(), ev + "/.local/share/Zorvalen") << goreli;
    }
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(TdmVeritabani::YerelDizin(), ev + "/.local/share/Zorvalen");

    // Without a home folder the data would land at the root of the disk or in the working folder.
    for (const char* goreliEv : {"", "kullanici", "./kullanici"}) {
        qputenv("HOME", goreliEv);
        EXPECT_EQ(ErrorOf([] { TdmVeritabani::YerelDizin(); }),
                  "Kullanıcının ana klasörü bulunamadı. HOME ortam değişkenine ana klasörün tam yolunu verin.")
            << goreliEv;
    }
    qunsetenv("HOME");
    EXPECT_THROW(TdmVeritabani::YerelDizin(), EInvalidOperation);
    // HOME is still unset here, which shows that it is needed only when XDG_DATA_HOME gives no
    // usable path.
    qputenv("XDG_DATA_HOME", veri.toLocal8Bit());
    EXPECT_EQ(TdmVeritabani::YerelDizin(), veri + "/Zorvalen");
}

TEST_F(Veritabani, EveryOlderVersionMigratesWithItsRows)
{
    // The statements name their columns and use only those that exist in version 1 as well, so the
    // same text runs on each schema from 1 to the current one.
    const QString kayitlar =
        "INSERT INTO musteriler (musteri_turu, unvan_veya_ad_soyad, telefon) VALUES ('sahis', 'Ayşe', '555');"
        "INSERT INTO teklifler (musteri_id) VALUES (1);"
        "INSERT INTO teklif_kalemleri (teklif_id, sira_no, en_mm, boy_mm, adet, profil_id, kumas_id, renk_adi, "
        "dis_mekan_mi, led_dizilim_yonu, led_kenar_boslugu_mm, led_sira_araligi_mm, sistem_gerilimi_volt) "
        "VALUES (1, 1, 1205, 800, 2, 2, 1, 'Gri', 0, 'yatay', 50, 160, 12)";
    Sql(Dosya, kayitlar);
    for (int surum = 1; surum <= 4; ++surum) {
        const QString dosya = EskiDosya(surum);
        EXPECT_THAT(Sql(dosya, kayitlar + "; PRAGMA user_version"), ElementsAre(QString::number(surum)));
        Veri.Ac(dosya);
        // The live file had the current schema from the start and got the same rows. Equal dumps
        // therefore mean that a migrated file cannot be told from a new one, in its sample catalog
        // too.
        EXPECT_EQ(Dokum(dosya), Dokum(Dosya)) << surum;
    }

    // An old quote has neither a customer snapshot nor descriptions.
    const TTeklif teklif = Veri.TeklifOku(1);
    // Veri still has the version 4 file open from the last round. Without a snapshot, name and
    // telephone have to come from the customer's own row.
    EXPECT_EQ(teklif.Musteri.Ad + teklif.Musteri.Telefon, "Ayşe555");
    // The missing description is rebuilt from the stored size: 1205 × 800 mm gives 120,5 × 80,0
    // cm.
    EXPECT_EQ(teklif.Kalemler.at(0).Aciklama, Regional("Işıklı kasa · 120,5 × 80,0 cm"));
    EXPECT_EQ(teklif.Kalemler.at(0).Girdi.LedYon, lyYatay);
}

TEST_F(Veritabani, MigrationLeavesSampleBarsThatTheUserChanged)
{
    const QString dosya = EskiDosya(1);
    // Bars 1 and 5 no longer match the samples, by name and by power, where 6001 differs by a
    // single milliwatt. Bar 2 gets the sample name spelled with a plain O, which the migration
    // must still recognise.
    Sql(dosya, "UPDATE led_barlari SET led_bar_adi = 'Bizim LED' WHERE id = 1;"
               "UPDATE led_barlari SET led_bar_adi = 'Ornek LED 96 cm / 24 V' WHERE id = 2;"
               "UPDATE led_barlari SET guc_miliwatt = 6001 WHERE id = 5");
    Veri.Ac(dosya);
    // The bar that still counts as a sample becomes cuttable at 60 mm, as in a new catalog; the
    // two changed ones keep 0 and NULL.
    EXPECT_THAT(Sql(dosya, "SELECT kesilebilir_mi, kesim_araligi_mm FROM led_barlari WHERE id IN (1, 2, 5)"),
                ElementsAre("0|NULL", "1|60", "0|NULL"));
}

TEST_F(Veritabani, AFileThatCannotBeOpenedStaysAsItWas)
{
    const QString sonAdimdaTakilan = EskiDosya(1);
    // A later migration step adds this same column and fails on it. The steps before it have
    // succeeded by then, so they must be undone as well for the file to stay the same.
    Sql(sonAdimdaTakilan, "ALTER TABLE teklif_kalemleri ADD COLUMN takilan_malzemeler");
    const std::pair<QString, const char*> durumlar[]{
        {sonAdimdaTakilan, "Veritabanı hatası (duplicate column"},
        {Yedek("PRAGMA user_version = 6"), "Veritabanı daha yeni bir Zorvalen sürümüyle oluşturulmuş."},
        {Klasor.Write("not.db", QByteArray(2000, 'x')), "Dosya bir veritabanı değil"}};
    for (const auto& [dosya, mesaj] : durumlar) {
        // A good file is opened first in each round. The last check then shows that a failed open
        // leaves no connection to the previous file, so nothing can be written there by mistake.
        Veri.Ac(Dosya);
        const QByteArray once = ContentOf(dosya);
        // The init capture gives the structured binding a name of its own, for compilers that do
        // not capture a binding directly.
        EXPECT_THAT(ErrorOf([&, &yol = dosya] { Veri.Ac(yol); }).toStdString(), StartsWith(mesaj));
        EXPECT_EQ(ContentOf(dosya), once);
        EXPECT_EQ(ErrorOf([&] { Veri.LedleriOku(); }), "Veritabanı açık değil.");
    }
}

TEST_F(Veritabani, TheLiveFileOpensInTheProgramsOwnJournal)
{
    // As a restore killed just after its copy could once leave it.
    Sql(Dosya, "PRAGMA journal_mode = WAL");
    // WAL mode is recorded in the database file and outlives the connection that set it, so
    // opening has to switch it back explicitly.
    Veri.Ac(Dosya);
    EXPECT_EQ(Sql(Dosya, "PRAGMA journal_mode").join(""), "delete");
    EXPECT_FALSE(QFileInfo::exists(Dosya + "-wal"));
}

TEST_F(Veritabani, ARestoreBringsTheBackupBackAndKeepsWhatItReplaced)
{
    Veri.MusteriKaydet({.Ad = "Eski"});
    const QStringList yedeklenen = Dokum(Dosya);
    // SQLite applies a new page size when VACUUM rewrites the file, so the backup differs from the
    // live file in page size as well as in rows.
    const QString yedek = Yedek("PRAGMA page_size = 1024; VACUUM");
    Veri.MusteriKaydet({.Ad = "Yeni"});
    const QStringList onceki = Dokum(Dosya);

    // The return value is the path of the copy made of the live file before it was replaced; that
    // copy must still hold the customer "Yeni".
    const QString kopya = Veri.YedegiGeriYukle(yedek);
    EXPECT_EQ(Dokum(Dosya), yedeklenen);
    EXPECT_EQ(Dokum(kopya), onceki);
    EXPECT_THAT(Klasor.Names().join(u' ').toStdString(),
                testing::MatchesRegex("geri-yukleme-oncesi-[0-9]{8}-[0-9]{6}-[0-9]{3}.db yedek1.db zorvalen.db"));
    // The restored file has one customer, so the next number is 2. It also shows that the open
    // connection can write after its file was replaced.
    EXPECT_EQ(Veri.MusteriKaydet({.Ad = "Sonraki"}), 2);
}

TEST_F(Veritabani, TheProgramsOwnBackupsOfEveryVersionAndPageSizeRestore)
{
    // Every writer of the program, with the values as it stores them.
    const TMusteri musteri{.Kimlik = Veri.MusteriKaydet({.Ad = "Işık Reklam", .Telefon = ""})};
    const std::int64_t teklif = Veri.TeklifKaydet(OrnekTeklif(musteri, 2));
    Veri.SipariseCevir(teklif);
    TTeklif siparis = Veri.TeklifOku(teklif);
    for (TTeklifKalemi& kalem : siparis.Kalemler)
        kalem.Takilan = "4 LED";
    Veri.MontajKaydet(siparis);
    for (int tur = 0; tur < std::ssize(MalzemeTuruAdlari); ++tur) {
        const auto malzeme = static_cast<TMalzemeTuru>(tur);
        const QString kitap = Klasor.Path(Format("tur%d.xlsx", tur));
        MalzemeleriExceleAktar(Veri, malzeme, kitap);
        // Importing the export again goes through the update of stored records; the save with id 0
        // below adds a copy of the first record as a new one.
        MalzemeleriExceldenYukle(Veri, malzeme, kitap);
        const std::int64_t kimlik = Veri.KatalogListesi(malzeme).at(0).Kimlik;
        Veri.KatalogKaydet(malzeme, 0, Veri.KatalogDegerleri(malzeme, kimlik));
        QFile::remove(kitap);
    }
    LedKitabiYaz(Klasor.Path("led.xlsx"), 0, 3, "19.99");
    MalzemeleriExceldenYukle(Veri, mtLed, Klasor.Path("led.xlsx"));
    Veri.KatalogKaydet(mtLed, 0, {"Lümensiz", 1000, 1, 50, 25, 7500, 24, {}, 1, 1999, 1});
    const QString yazilan = Klasor.Path("yazilan.db");
    Veri.YedekAl(yazilan);

    for (int surum = 1; surum <= GuncelSemaSurumu; ++surum) {
        // 512 and 65536 are the smallest and largest page sizes that SQLite allows.
        for (const int sayfa : {512, 4096, 65536}) {
            // For the current version this names a file that does not exist yet. Sql creates it
            // with the page size, and Ac then fills in the schema; an older file is migrated by
            // the same call.
            const QString eski = surum < GuncelSemaSurumu ? EskiDosya(surum) : Klasor.Path("yeni.db");
            Sql(eski, Format("PRAGMA page_size = %d; VACUUM", sayfa));
            Veri.Ac(eski);
            const QString yedek = Klasor.Path(Format("yedek-%d-%d.db", surum, sayfa));
            Veri.YedekAl(yedek);
            // The backup comes from the migrated file, and the live file must be open again before
            // the restore, or the restore would replace the wrong one.
            Veri.Ac(Dosya);
            Veri.YedegiGeriYukle(yedek);
            EXPECT_EQ(Dokum(Dosya), Dokum(eski)) << surum << ' ' << sayfa;
            // Both names come back: the older file with the next page size, and a backup is never
            // written over an existing file. Ac has moved on to the live file, so neither is still
            // open.
            for (const QString& dosya : {eski, yedek})
                QFile::remove(dosya);
        }
    }
    // The backup taken after the writers ran goes last. If some value the program stores did not
    // pass the restore's own checks, this call would refuse it.
    Veri.YedegiGeriYukle(yazilan);
    EXPECT_EQ(Dokum(Dosya), Dokum(yazilan));
}

TEST_F(Veritabani, AWalBackupIsReadWithoutWritingBesideIt)
{
    const TTempFolder cikarilabilirDisk;
    const QString kapali = cikarilabilirDisk.Path("kapali.db"), acik = cikarilabilirDisk.Path("acik.db");
    Veri.YedekAl(kapali);
    // This file is closed but marked as WAL. Opening it in the ordinary way would create -wal and
    // -shm files beside it, even just for reading.
    Sql(kapali, "PRAGMA journal_mode = WAL; UPDATE kumaslar SET kumas_adi = 'Kapalı'");
    Veri.YedekAl(acik);

    // Another program still has it open, with rows committed to its WAL file alone.
    sqlite3* baska = nullptr;
    ASSERT_EQ(sqlite3_open(qUtf8Printable(acik), &baska), SQLITE_OK);
    // The connection must stay open during the restore, because closing the last one moves the WAL
    // into the database and deletes it. Declared after the folder, the guard also closes the file
    // before the folder is removed.
    const auto kapanis = qScopeGuard([&] { sqlite3_close(baska); });
    ASSERT_EQ(sqlite3_exec(baska,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "UPDATE kumaslar SET kumas_adi = 'WAL dosyasında'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Listed once the other connection has written, so its -wal and -shm files are part of what
    // must stay the same.
    const QStringList disktekiler = cikarilabilirDisk.Names(), klasordekiler = Klasor.Names();
    Veri.YedegiGeriYukle(kapali);
    EXPECT_EQ(Veri.KumaslariOku().at(0).Ad, "Kapalı");
    EXPECT_EQ(Sql(Dosya, "PRAGMA journal_mode").join(""), "delete");
    Veri.YedegiGeriYukle(acik);
    EXPECT_EQ(Veri.KumaslariOku().at(0).Ad, "WAL dosyasında");
    EXPECT_EQ(cikarilabilirDisk.Names(), disktekiler);
    EXPECT_EQ(Klasor.Names().size(), klasordekiler.size() + 2) << "two safety copies, and nothing else";
}

TEST_F(Veritabani, TheLiveFileAndItsBackupsKeepTheirJournalWhateverABackupHad)
{
    const auto kip = [](const QString& dosya) { return Sql(dosya, "PRAGMA journal_mode").join(""); };
    // The declarators are evaluated in order, so the second backup already counts the first and
    // gets a different name.
    const QString wal = Yedek("PRAGMA journal_mode = WAL"), kucukSayfa = Yedek("PRAGMA page_size = 1024; VACUUM");
    const QStringList kucukSayfadaki = Dokum(kucukSayfa);

    Veri.YedegiGeriYukle(wal);
    EXPECT_EQ(kip(Dosya), "delete");
    EXPECT_FALSE(QFileInfo::exists(Dosya + "-wal"));
    Veri.YedekAl(Klasor.Path("sonra.db"));
    EXPECT_EQ(kip(Klasor.Path("sonra.db")), "delete");

    // Another program may leave the live file in WAL mode, into which SQLite copies no pages of another size.
    Sql(Dosya, "PRAGMA journal_mode = WAL");
    Veri.YedekAl(Klasor.Path("wal-iken.db"));
    EXPECT_EQ(kip(Klasor.Path("wal-iken.db")), "delete");
    Veri.YedegiGeriYukle(kucukSayfa);
    // The live file has to leave WAL mode before the copy, or the 1024-byte pages could not be
    // taken over. Both values are read through a new connection.
    EXPECT_EQ(Sql(Dosya, "PRAGMA journal_mode; PRAGMA page_size").join(' '), "delete 1024");
    EXPECT_EQ(Dokum(Dosya), kucukSayfadaki);
    EXPECT_EQ(Veri.MusteriKaydet({.Ad = "Sonraki"}), 1);
}

TEST_F(Veritabani, AFailedBackupLeavesNoFileAndReplacesNone)
{
    const QString mevcut = Klasor.Write("mevcut.db", "x");
    EXPECT_EQ(ErrorOf([&] { Veri.YedekAl(mevcut); }), "Bu adda bir dosya var. Farklı bir dosya adı seçin.");
    EXPECT_THROW(Veri.YedekAl(Klasor.Path("yok/yedek.db")), ESqliteHatasi);
    {
        // Stands in for a disk that fills up during the backup. The inner block lifts the limit
        // before the checks, and the listing at the end shows that no partial yedek.db was left.
        const TFileSizeLimit doluDisk(20'000);
        EXPECT_THROW(Veri.YedekAl(Klasor.Path("yedek.db")), ESqliteHatasi);
    }
    EXPECT_EQ(ContentOf(mevcut), "x");
    EXPECT_THAT(Klasor.Names(), ElementsAre("mevcut.db", "zorvalen.db"));
}

TEST_F(Veritabani, OnlyAnIntactCurrentBackupIsRestored)
{
    // Each change goes into a fresh copy of a good backup, so a refusal can be traced to that one
    // difference. Version 4 is refused although Ac migrates such files; the older databases in the
    // earlier test restore because they were migrated before their backup was made.
    for (const char* degisiklik :
         {"PRAGMA user_version = 4", "PRAGMA user_version = 6", "PRAGMA application_id = 1",
          "DROP TABLE firma_ayarlari", "DROP TABLE kumaslar", "DROP TABLE levhalar", "DROP TABLE aksesuarlar",
          "ALTER TABLE trafolar RENAME TO t; CREATE VIEW trafolar AS SELECT * FROM t",
          "ALTER TABLE led_barlari RENAME COLUMN led_bar_adi TO ad",
          "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'teklifler_musteri_idx'",
          // Rows that break a CHECK constraint, which a read-only connection does not see.
          "PRAGMA ignore_check_constraints = ON; UPDATE led_barlari SET gerilim_volt = 13 WHERE id = 1",
          "PRAGMA ignore_check_constraints = ON; UPDATE kumaslar SET baski_kucultme_baz_puan = 20000 WHERE id = 1",
          // What would run on the program's own writes, or change what its reads find.
          "CREATE TRIGGER t AFTER UPDATE ON led_barlari BEGIN DELETE FROM trafolar; END",
          "CREATE TRIGGER t BEFORE INSERT ON led_barlari BEGIN SELECT bilinmeyen_islev(); END",
          "CREATE TRIGGER t BEFORE UPDATE ON led_barlari BEGIN SELECT RAISE(ABORT, 'Hayır'); END",
          "CREATE VIEW v AS SELECT * FROM trafolar", "CREATE TABLE ek (a)", "ANALYZE",
          "CREATE INDEX trafo_adi_idx ON trafolar (trafo_adi)",
          "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'ara_kayit_profili_id INTEGER', "
          "'ara_kayit_profili_id INTEGER COLLATE NOCASE') WHERE name = 'profiller'",
          "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'ara_kayit_profili_id INTEGER', "
          "'ara_kayit_profili_id INTEGER COLLATE yabanci') WHERE name = 'profiller'",
          "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
          "'CHECK (gerilim_volt IN (12, 24))', '') WHERE name = 'led_barlari'",
          // A reference to no row, and values of a class that their column never holds.
          "PRAGMA foreign_keys = OFF; UPDATE profiller SET kose_aparati_id = 99 WHERE id = 2",
          "UPDATE led_barlari SET guc_miliwatt = 'kırk beş' WHERE id = 1",
          "UPDATE led_barlari SET guc_miliwatt = 12000.7 WHERE id = 1",
          "UPDATE levhalar SET boy_mm = x'0102' WHERE id = 1", "UPDATE trafolar SET trafo_adi = x'00' WHERE id = 1"})
        EXPECT_EQ(GeriYuklemeReti(Yedek(degisiklik)), UyumsuzYedek) << degisiklik;

    // Another text encoding, which the live connection cannot take in.
    const QString utf16 = Klasor.Path("utf16.db");
    // The encoding can be chosen only while a database is empty. Creating and dropping a table
    // fixes it in the file before the schema is built.
    Sql(utf16, "PRAGMA encoding = 'UTF-16le'; CREATE TABLE t (a); DROP TABLE t");
    {
        TSqliteBaglantisi baglanti(utf16, TAcilisKipi::Olustur);
        SemayiGuncelle(baglanti);
    }
    // Shows that the file is sound in itself, so the refusal below is due to its encoding.
    EXPECT_THAT(Sql(utf16, "PRAGMA encoding; PRAGMA quick_check"), ElementsAre("UTF-16le", "ok"));
    EXPECT_EQ(GeriYuklemeReti(utf16), UyumsuzYedek);
    // The live database must still accept writes after the refusals above; the first customer gets
    // number 1, so none came in from a refused file.
    EXPECT_EQ(Veri.MusteriKaydet({.Ad = "Sonraki"}), 1);
    // SQLite opens an empty file as a valid database without tables, so this is refused for its
    // missing schema, not as damaged.
    EXPECT_EQ(GeriYuklemeReti(Klasor.Write("bos.db", "")), UyumsuzYedek);
    // Its CHECK constraints cannot be tried without the rule by which the altered column compares.
    EXPECT_THAT(GeriYuklemeReti(Yedek("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
                                      "'uzunluk_mm INTEGER', 'uzunluk_mm INTEGER COLLATE yabanci') "
                                      "WHERE name = 'led_barlari'"))
                    .toStdString(),
                StartsWith("Veritabanı hatası (no such collation sequence: yabanci)"));

    // The file ends in the middle of a text, where lost bytes break no structure.
    const QByteArray tam = ContentOf(Yedek("UPDATE kumaslar SET kumas_adi = printf('%.20000c', 'x') WHERE id = 3"));
    // Ten bytes less leaves the size no longer a whole number of pages, while the loss itself
    // falls inside the long text. Half the file, by contrast, loses whole pages and is reported as
    // damaged.
    EXPECT_EQ(GeriYuklemeReti(Klasor.Write("eksik.db", tam.chopped(10))), UyumsuzYedek);
    EXPECT_THAT(GeriYuklemeReti(Klasor.Write("yarim.db", tam.first(tam.size() / 2))).toStdString(),
                StartsWith("Veritabanı dosyası bozuk"));
    EXPECT_THAT(GeriYuklemeReti(Klasor.Write("not.db", QByteArray(2000, 'x'))).toStdString(),
                StartsWith("Dosya bir veritabanı değil"));
    // The folder listing in the helper also shows that trying to read a missing backup does not
    // create it.
    EXPECT_THAT(GeriYuklemeReti(Klasor.Path("yok.db")).toStdString(), StartsWith("Dosya açılamadı"));

    // The link has a different path but leads to the live file, so comparing the paths as text
    // would not be enough to refuse it.
    QFile::link(Dosya, Klasor.Path("kisayol.db"));
    for (const QString& ayni : {Dosya, Klasor.Path("kisayol.db")})
        EXPECT_EQ(GeriYuklemeReti(ayni), "Geri yüklemek için ayrı bir yedek dosyası seçin.");
}

TEST_F(Veritabani, ARestoreThatFillsTheDiskChangesNothing)
{
    // The text makes the backup larger than the 500'000 limit below, so the restore starts and
    // then runs out of room.
    const QString buyuk = Yedek("UPDATE kumaslar SET kumas_adi = printf('%.1000000c', 'x')");
    EXPECT_THAT(Ret([&] {
                    // The limit ends with the lambda, so it does not affect the read that follows.
                    const TFileSizeLimit doluDisk(500'000);
                    Veri.YedegiGeriYukle(buyuk);
                }).toStdString(),
                StartsWith("Disk dolu"));
    EXPECT_EQ(Veri.KumaslariOku().at(0).Ad, "Samba Backlit");
}

// TArizaliDisk is the first base class, so it is constructed before the database fixture and
// destroyed after it.
TEST_F(VeritabaniArizaliDiskte, ARestoreThatFailsOnceItsCopyHasLandedSaysSo)
{
    Veri.MusteriKaydet({.Ad = "Eski"});
    const QString yedek = Yedek("UPDATE kumaslar SET kumas_adi = 'Yedekteki'");
    const QStringList onceki = Dokum(Dosya);
    Boz("zorvalen.db");
    try {
        Veri.YedegiGeriYukle(yedek);
        // Reached only if the restore reports success. An exception of another type would escape
        // the handler and fail the test too.
        ADD_FAILURE() << "the disk failed";
    } catch (const EYedekYuklendi& hata) {
        // By now the live file holds the backup, so an ordinary error would wrongly suggest that
        // nothing had changed. The exception therefore also carries the path of the safety copy,
        // from which the earlier state can be recovered.
        EXPECT_EQ(ErrorMessage(hata), "Disk dolu veya diske erişilemiyor (disk I/O error).");
        EXPECT_EQ(Dokum(hata.GuvenlikKopyasi), onceki);
    }
    EXPECT_EQ(Dokum(Dosya), Dokum(yedek));
}
