/*
 * Brings a database up to a wanted schema version and decides whether a backup file may be taken
 * as one of the program's own. The version is SQLite's user_version, which is also the index of
 * the next step to run; the steps run in order within one transaction, so a file moves on
 * completely or not at all. The backup check builds a fresh database in memory with the same steps
 * and compares the backup with it. The steps therefore serve as both the upgrade path and the
 * reference, and a change to one affects both uses.
 */
#include "planner/core/uVeritabaniSemasi.h"

#include "common/uFormat.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Money is in kuruş, rates in basis points, dates are "yyyy-mm-dd". A step that has been released never changes.

constexpr const char* Surum1 = R"sql(
CREATE TABLE firma_ayarlari (
    id INTEGER PRIMARY KEY,
    firma_unvani TEXT NOT NULL,
    vergi_dairesi TEXT,
    vergi_no TEXT,
    adres TEXT,
    yetkili_kisi TEXT,
    telefon TEXT,
    eposta TEXT,
    web_sitesi TEXT,
    logo_verisi BLOB,
    kase_imza_verisi BLOB,
    varsayilan_kdv_baz_puan INTEGER NOT NULL DEFAULT 2000,
    varsayilan_iscilik_kurus INTEGER NOT NULL DEFAULT 0,
    varsayilan_kar_marji_baz_puan INTEGER NOT NULL DEFAULT 0,
    testere_payi_mm INTEGER NOT NULL DEFAULT 4 CHECK (testere_payi_mm >= 0));

CREATE TABLE banka_hesaplari (
    id INTEGER PRIMARY KEY,
    firma_id INTEGER NOT NULL REFERENCES firma_ayarlari (id),
    banka_adi TEXT,
    hesap_sahibi TEXT,
    iban TEXT NOT NULL,
    para_birimi_kodu TEXT NOT NULL DEFAULT 'TRY',
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)),
    UNIQUE (firma_id, iban));

CREATE TABLE musteriler (
    id INTEGER PRIMARY KEY,
    musteri_turu TEXT NOT NULL CHECK (musteri_turu IN ('sahis', 'firma')),
    unvan_veya_ad_soyad TEXT NOT NULL,
    vergi_dairesi TEXT,
    vergi_kimlik_no TEXT,
    tc_kimlik_no TEXT,
    adres TEXT,
    yetkili_kisi TEXT,
    telefon TEXT,
    eposta TEXT,
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE aksesuarlar (
    id INTEGER PRIMARY KEY,
    aksesuar_adi TEXT NOT NULL,
    aksesuar_turu TEXT NOT NULL,
    olcu_birimi TEXT NOT NULL CHECK (olcu_birimi IN ('metre', 'adet')),
    birim_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (birim_fiyati_kurus >= 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE profiller (
    id INTEGER PRIMARY KEY,
    profil_adi TEXT NOT NULL,
    profil_turu TEXT NOT NULL CHECK (profil_turu IN ('kasa', 'ara_kayit')),
    derinlik_mm INTEGER NOT NULL CHECK (derinlik_mm > 0),
    cift_tarafli_mi INTEGER NOT NULL DEFAULT 0 CHECK (cift_tarafli_mi IN (0, 1)),
    stok_boyu_mm INTEGER NOT NULL DEFAULT 6000 CHECK (stok_boyu_mm > 0),
    metre_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (metre_fiyati_kurus >= 0),
    stok_boyu_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (stok_boyu_fiyati_kurus >= 0),
    kose_aparati_id INTEGER REFERENCES aksesuarlar (id),
    ara_kayit_profili_id INTEGER REFERENCES profiller (id),
    ara_kayit_baglanti_payi_mm INTEGER NOT NULL DEFAULT 0 CHECK (ara_kayit_baglanti_payi_mm >= 0),
    led_kenar_boslugu_mm INTEGER NOT NULL DEFAULT 50 CHECK (led_kenar_boslugu_mm >= 0),
    led_sira_araligi_mm INTEGER NOT NULL DEFAULT 160 CHECK (led_sira_araligi_mm > 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE led_barlari (
    id INTEGER PRIMARY KEY,
    led_bar_adi TEXT NOT NULL,
    uzunluk_mm INTEGER NOT NULL CHECK (uzunluk_mm > 0),
    guc_miliwatt INTEGER NOT NULL CHECK (guc_miliwatt > 0),
    gerilim_volt INTEGER NOT NULL CHECK (gerilim_volt IN (12, 24)),
    isik_akisi_lumen INTEGER,
    dis_mekana_uygun_mu INTEGER NOT NULL DEFAULT 0 CHECK (dis_mekana_uygun_mu IN (0, 1)),
    adet_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (adet_fiyati_kurus >= 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE trafolar (
    id INTEGER PRIMARY KEY,
    trafo_adi TEXT NOT NULL,
    akim_miliamper INTEGER NOT NULL CHECK (akim_miliamper > 0),
    guc_miliwatt INTEGER NOT NULL CHECK (guc_miliwatt > 0),
    gerilim_volt INTEGER NOT NULL CHECK (gerilim_volt IN (12, 24)),
    ip_sinifi TEXT NOT NULL CHECK (ip_sinifi IN ('IP20', 'IP67')),
    adet_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (adet_fiyati_kurus >= 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE levhalar (
    id INTEGER PRIMARY KEY,
    levha_adi TEXT NOT NULL,
    malzeme_turu TEXT NOT NULL,
    kalinlik_mm INTEGER NOT NULL CHECK (kalinlik_mm > 0),
    dis_mekana_uygun_mu INTEGER NOT NULL DEFAULT 0 CHECK (dis_mekana_uygun_mu IN (0, 1)),
    en_mm INTEGER NOT NULL CHECK (en_mm > 0),
    boy_mm INTEGER NOT NULL CHECK (boy_mm > 0),
    metrekare_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (metrekare_fiyati_kurus >= 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE kumaslar (
    id INTEGER PRIMARY KEY,
    kumas_adi TEXT NOT NULL,
    baski_kucultme_baz_puan INTEGER NOT NULL CHECK (baski_kucultme_baz_puan BETWEEN 0 AND 9999),
    dis_mekana_uygun_mu INTEGER NOT NULL DEFAULT 0 CHECK (dis_mekana_uygun_mu IN (0, 1)),
    kumas_metrekare_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (kumas_metrekare_fiyati_kurus >= 0),
    baski_metrekare_fiyati_kurus INTEGER NOT NULL DEFAULT 0 CHECK (baski_metrekare_fiyati_kurus >= 0),
    aktif_mi INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)));

CREATE TABLE teklifler (
    id INTEGER PRIMARY KEY,
    teklif_no TEXT UNIQUE,
    siparis_no TEXT UNIQUE,
    is_emri_no TEXT UNIQUE,
    durum TEXT NOT NULL DEFAULT 'taslak' CHECK (durum IN ('taslak', 'teklif', 'siparis')),
    musteri_id INTEGER REFERENCES musteriler (id),
    firma_id INTEGER REFERENCES firma_ayarlari (id),
    musteri_belge_verileri_json TEXT,
    firma_belge_verileri_json TEXT,
    belge_logo_verisi BLOB,
    belge_kase_imza_verisi BLOB,
    teklif_tarihi TEXT,
    gecerlilik_gun_sayisi INTEGER CHECK (gecerlilik_gun_sayisi > 0),
    teslim_suresi_metni TEXT,
    teslim_tarihi TEXT,
    odeme_kosullari TEXT,
    para_birimi_kodu TEXT NOT NULL DEFAULT 'TRY',
    ara_toplam_kurus INTEGER NOT NULL DEFAULT 0,
    kdv_baz_puan INTEGER NOT NULL DEFAULT 0,
    kdv_tutari_kurus INTEGER NOT NULL DEFAULT 0,
    genel_toplam_kurus INTEGER NOT NULL DEFAULT 0,
    kesim_plani_json TEXT,
    notlar TEXT);

CREATE TABLE teklif_kalemleri (
    id INTEGER PRIMARY KEY,
    teklif_id INTEGER NOT NULL REFERENCES teklifler (id),
    sira_no INTEGER NOT NULL CHECK (sira_no > 0),
    en_mm INTEGER NOT NULL CHECK (en_mm > 0),
    boy_mm INTEGER NOT NULL CHECK (boy_mm > 0),
    adet INTEGER NOT NULL CHECK (adet > 0),
    profil_id INTEGER NOT NULL REFERENCES profiller (id),
    levha_id INTEGER REFERENCES levhalar (id),
    kumas_id INTEGER NOT NULL REFERENCES kumaslar (id),
    fitil_id INTEGER REFERENCES aksesuarlar (id),
    t_baglanti_aparati_id INTEGER REFERENCES aksesuarlar (id),
    renk_adi TEXT NOT NULL,
    ral_kodu TEXT,
    dis_mekan_mi INTEGER NOT NULL CHECK (dis_mekan_mi IN (0, 1)),
    led_dizilim_yonu TEXT NOT NULL CHECK (led_dizilim_yonu IN ('otomatik', 'yatay', 'dikey')),
    led_kenar_boslugu_mm INTEGER NOT NULL CHECK (led_kenar_boslugu_mm >= 0),
    led_sira_araligi_mm INTEGER NOT NULL CHECK (led_sira_araligi_mm > 0),
    sistem_gerilimi_volt INTEGER NOT NULL CHECK (sistem_gerilimi_volt IN (12, 24)),
    cift_led_duzlemi_mi INTEGER NOT NULL DEFAULT 0 CHECK (cift_led_duzlemi_mi IN (0, 1)),
    iscilik_kurus INTEGER NOT NULL DEFAULT 0,
    kar_marji_baz_puan INTEGER NOT NULL DEFAULT 0,
    hesap_sonucu_json TEXT,
    birim_fiyat_kurus INTEGER NOT NULL DEFAULT 0,
    toplam_fiyat_kurus INTEGER NOT NULL DEFAULT 0,
    UNIQUE (teklif_id, sira_no));

-- The sample catalog.

INSERT INTO aksesuarlar (id, aksesuar_adi, aksesuar_turu, olcu_birimi) VALUES
    (1, 'Köşe L aparatı', 'kose', 'adet'),
    (2, 'T bağlantı aparatı', 't_baglanti', 'adet'),
    (3, 'Silikon fitil', 'fitil', 'metre');

INSERT INTO profiller (id, profil_adi, profil_turu, derinlik_mm) VALUES (1, 'Ara kayıt profili', 'ara_kayit', 20);

INSERT INTO profiller (id, profil_adi, profil_turu, derinlik_mm, cift_tarafli_mi, kose_aparati_id,
                       ara_kayit_profili_id, led_kenar_boslugu_mm, led_sira_araligi_mm) VALUES
    (2, '4,5 cm tek taraflı', 'kasa', 45, 0, 1, 1, 40, 90),
    (3, '7,5 cm tek taraflı', 'kasa', 75, 0, 1, 1, 50, 140),
    (4, '10 cm tek taraflı', 'kasa', 100, 0, 1, 1, 50, 160),
    (5, '10 cm çift taraflı', 'kasa', 100, 1, 1, 1, 50, 160),
    (6, '12 cm çift taraflı', 'kasa', 120, 1, 1, 1, 50, 160);

INSERT INTO kumaslar (id, kumas_adi, baski_kucultme_baz_puan, dis_mekana_uygun_mu) VALUES
    (1, 'Samba Backlit', 150, 0),
    (2, 'İthal tekstil', 100, 0),
    (3, 'Dış mekân UV vinil', 0, 1);

INSERT INTO levhalar (levha_adi, malzeme_turu, kalinlik_mm, dis_mekana_uygun_mu, en_mm, boy_mm) VALUES
    ('3 mm beyaz Forex', 'forex', 3, 0, 1220, 2440),
    ('5 mm beyaz Forex', 'forex', 5, 0, 1220, 2440),
    ('4 mm alüminyum kompozit', 'kompozit', 4, 1, 1500, 3050);

WITH boylar (mm, mw) AS (VALUES (960, 12000), (720, 9000), (480, 6000), (240, 3000)),
     gerilimler (volt, dis_mekan) AS (VALUES (12, 0), (24, 1))
INSERT INTO led_barlari (led_bar_adi, uzunluk_mm, guc_miliwatt, gerilim_volt, dis_mekana_uygun_mu)
    SELECT printf('Örnek LED %d cm / %d V', mm / 10, volt), mm, mw, volt, dis_mekan
    FROM boylar, gerilimler ORDER BY mm DESC, volt;

WITH gucler (mw) AS (VALUES (60000), (120000), (240000)),
     siniflar (volt, ip) AS (VALUES (12, 'IP20'), (24, 'IP20'), (24, 'IP67'))
INSERT INTO trafolar (trafo_adi, akim_miliamper, guc_miliwatt, gerilim_volt, ip_sinifi)
    SELECT printf('Örnek %d V / %d W %s', volt, mw / 1000, ip), mw / volt, mw, volt, ip
    FROM gucler, siniflar ORDER BY mw, volt, ip;
)sql";

// SQLite adds a NOT NULL column to an existing table only with a default that is not NULL. The
// interval has no such default, so it stays NULL for bars whose interval has not been entered.
constexpr const char* Surum2 = R"sql(
ALTER TABLE led_barlari ADD COLUMN kesilebilir_mi INTEGER NOT NULL DEFAULT 0 CHECK (kesilebilir_mi IN (0, 1));
ALTER TABLE led_barlari ADD COLUMN kesim_araligi_mm INTEGER CHECK (kesim_araligi_mm IS NULL OR kesim_araligi_mm > 0);
)sql";

// The next two steps touch only the sample bars that the user left as they were, whatever their first letter.
constexpr const char* Surum3 = R"sql(
UPDATE led_barlari SET kesilebilir_mi = 1, kesim_araligi_mm = 60
WHERE kesilebilir_mi = 0 AND kesim_araligi_mm IS NULL
  AND substr(led_bar_adi, 2) = printf('rnek LED %d cm / %d V', uzunluk_mm / 10, gerilim_volt)
  AND uzunluk_mm IN (240, 480, 720, 960) AND guc_miliwatt = uzunluk_mm * 125 / 10 AND gerilim_volt IN (12, 24);
)sql";

// Runs after step 3, which gave the unchanged 48 cm sample bar an interval of 60, and moves that
// bar to 80. A bar that already has 80 also matches and gets its lens interval; one with any other
// interval is left alone.
constexpr const char* Surum4 = R"sql(
ALTER TABLE led_barlari ADD COLUMN mercek_araligi_mm INTEGER CHECK (mercek_araligi_mm IS NULL OR mercek_araligi_mm > 0);
UPDATE led_barlari SET kesilebilir_mi = 1, kesim_araligi_mm = 80, mercek_araligi_mm = 80
WHERE uzunluk_mm = 480 AND guc_miliwatt = 6000 AND gerilim_volt IN (12, 24)
  AND substr(led_bar_adi, 2) = printf('rnek LED 48 cm / %d V', gerilim_volt) AND kesim_araligi_mm IN (60, 80);
)sql";

// With foreign keys on, SQLite accepts an added REFERENCES column only if its default is NULL, as
// onceki_teklif_id has. The application_id written at the end marks the file as the program's, and
// GecerliYedek compares it.
constexpr const char* Surum5 = R"sql(
ALTER TABLE teklifler ADD COLUMN is_adi TEXT NOT NULL DEFAULT '';
ALTER TABLE teklifler ADD COLUMN montaj_yeri TEXT NOT NULL DEFAULT '';
ALTER TABLE teklifler ADD COLUMN onceki_teklif_id INTEGER REFERENCES teklifler (id);
ALTER TABLE teklifler ADD COLUMN montaj_tarihi TEXT;
ALTER TABLE teklif_kalemleri ADD COLUMN urun_aciklamasi TEXT NOT NULL DEFAULT '';
ALTER TABLE teklif_kalemleri ADD COLUMN planlanan_malzemeler TEXT NOT NULL DEFAULT '';
ALTER TABLE teklif_kalemleri ADD COLUMN takilan_malzemeler TEXT;
CREATE INDEX teklifler_musteri_idx ON teklifler (musteri_id);
PRAGMA application_id = 1515345486; -- "ZRVN"
)sql";

/// Step n takes a database from version n to n + 1.
constexpr std::array<const char*, GuncelSemaSurumu> Adimlar{Surum1, Surum2, Surum3, Surum4, Surum5};

// GecerliYedek looks for the columns of these tables before the slower checks. Tables not listed
// here, such as banka_hesaplari, are still covered by the comparison of the whole schema in
// ProgramIleAyni.
constexpr std::array GerekliTablolar{"musteriler", "teklifler",      "teklif_kalemleri", "profiller", "led_barlari",
                                     "trafolar",   "firma_ayarlari", "kumaslar",         "levhalar",  "aksesuarlar"};

std::int64_t SemaSurumu(TSqliteBaglantisi& baglanti)
{
    // SQLite reports 0 for a database that has never set it, so a new file starts with the first
    // step.
    return baglanti.Sayi("PRAGMA user_version");
}

/// Empty when there is no such table; a view is none.
QSet<QString> Sutunlar(TSqliteBaglantisi& baglanti, const char* tablo)
{
    QSet<QString> adlar;
    TSorgu sorgu = baglanti.Sorgu("SELECT s.name FROM sqlite_master t, pragma_table_info(t.name) s "
                                  "WHERE t.type = 'table' AND t.name = :tablo",
                                  {{":tablo", tablo}});
    while (sorgu.Sonraki())
        adlar << sorgu.Metin("name");
    return adlar;
}

/// On a writable connection SQLite's own check also tries every CHECK constraint; a read-only one loads none.
bool Saglam(TSqliteBaglantisi& baglanti)
{
    // SQLite's own check reads the lost end of a cut-off last page as zeros.
    return DegerMetni(baglanti.Deger("PRAGMA quick_check")) == "ok" &&
           QFileInfo(baglanti.Dosya()).size() % baglanti.Sayi("PRAGMA page_size") == 0;
}

/// Every table, index, trigger and view, with the statement that makes it. White space is left out of the
/// comparison, since a source checked out with other line ends gives the same schema.
QStringList SemaMetni(TSqliteBaglantisi& baglanti)
{
    QStringList nesneler;
    // A fixed order makes the two lists comparable, whatever order the objects were created in.
    TSorgu sorgu = baglanti.Sorgu("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    while (sorgu.Sonraki()) {
        // SQLite keeps the text of each CREATE statement, and ADD COLUMN extends that text. A step
        // reworded later would thus give a different schema text and no longer match files made
        // before. Each run of white space becomes a single space here.
        nesneler << QStringList{sorgu.Metin("type"), sorgu.Metin("name"), sorgu.Metin("tbl_name"),
                                sorgu.Metin("sql").simplified()}
                        .join(u'|');
    }
    return nesneler;
}

/// The storage class that the program gives each declared type; NULL is left to the NOT NULL constraints.
QString DepolamaSinifi(const QString& tur)
{
    // The schema steps declare only INTEGER, TEXT and BLOB columns, so INTEGER is what reaches the
    // last branch. A new declared type needs a branch of its own, or its values would be expected
    // to be integers.
    return tur == "REAL" ? "real" : tur == "TEXT" ? "text" : tur == "BLOB" ? "blob" : "integer";
}

/// True when no column of the table holds a value of a class that the program never stores in it: a text or a
/// real in an INTEGER column would reach a worksheet's number cell or be cut to a whole number.
bool DegerlerUygun(TSqliteBaglantisi& yedek, TSqliteBaglantisi& ornek, const QString& tablo)
{
    QStringList kosullar;
    // The columns come from the reference database, so the types tested are the program's and not
    // what the backup declares.
    for (TSorgu sutun = ornek.Sorgu("SELECT name, type FROM pragma_table_info(:tablo)", {{":tablo", tablo}});
         sutun.Sonraki();) {
        // For the column adet this gives typeof("adet") NOT IN ('null', 'integer'). SQLite's
        // INTEGER affinity turns a text such as '12' into a number when it is stored, but keeps
        // 'abc' as text, and that is what the test finds.
        kosullar << Format("typeof(\"%s\") NOT IN ('null', '%s')", sutun.Metin("name"),
                           DepolamaSinifi(sutun.Metin("type")));
    }
    // The conditions are joined with OR, so one unsuitable value in any column is enough, and
    // EXISTS stops at the first such row. Table and column names cannot be bound as parameters, so
    // they are written into the statement in double quotes.
    return yedek.Sayi(Format("SELECT EXISTS (SELECT 1 FROM \"%s\" WHERE %s)", tablo, kosullar.join(" OR "))) == 0;
}

/// Only what the program itself could have written: its text encoding and schema, references that lead to rows,
/// and values of the classes it stores. Triggers or views of another program would run on our own writes.
bool ProgramIleAyni(TSqliteBaglantisi& yedek, TSqliteBaglantisi& ornek)
{
    // foreign_key_check returns one row for each broken reference, so a first row already means
    // failure. The schema comparison must come before the value checks below, which name the
    // reference's tables and columns in queries on the backup.
    if (DegerMetni(yedek.Deger("PRAGMA encoding")) != DegerMetni(ornek.Deger("PRAGMA encoding")) ||
        SemaMetni(yedek) != SemaMetni(ornek) || yedek.Sorgu("PRAGMA foreign_key_check").Sonraki())
        return false;
    QStringList tablolar;
    // Lists every table of the reference, not just those in GerekliTablolar. As the schemas are
    // equal by now, each of them exists in the backup too.
    for (TSorgu sorgu = ornek.Sorgu("SELECT name FROM sqlite_master WHERE type = 'table'"); sorgu.Sonraki();)
        tablolar << sorgu.Metin("name");
    // Stops at the first table with an unsuitable value, as each check may have to read a whole
    // table.
    return std::ranges::all_of(tablolar, [&](const QString& tablo) { return DegerlerUygun(yedek, ornek, tablo); });
}

} // namespace

void SemayiGuncelle(TSqliteBaglantisi& baglanti, int hedefSurum)
{
    // A current file needs no write lock, so it opens even where it cannot be written.
    if (SemaSurumu(baglanti) == hedefSurum)
        return;

    // Covers all the steps together, so that Onayla at the end confirms them as one change.
    TIslem islem(baglanti);
    // Read again inside the transaction, since another connection may have upgraded the file after
    // the first look. A version that is current by now makes the loop below run no step.
    const std::int64_t surum = SemaSurumu(baglanti);
    // A newer file may hold tables or columns that this program does not know, so it is refused
    // before anything is changed.
    if (surum > GuncelSemaSurumu)
        throw EInvalidOperation("Veritabanı daha yeni bir Zorvalen sürümüyle oluşturulmuş.");
    // A file at version 3 with target 5 runs Adimlar[3] and Adimlar[4], which are Surum4 and
    // Surum5. A negative version runs nothing, and neither does a target below the file's version.
    for (std::int64_t adim = surum; adim >= 0 && adim < hedefSurum; ++adim) {
        // A target above the number of steps makes at() throw, so Onayla is not reached.
        baglanti.BetikCalistir(Adimlar.at(adim));
        baglanti.Calistir(Format("PRAGMA user_version = %d", adim + 1));
    }
    islem.Onayla();
}

// Tells whether a file can serve as a backup: it must carry the program's mark, be at exactly the
// current version, be undamaged, and agree with the program in schema and kinds of values. An
// older backup gives false and is not upgraded here.
bool GecerliYedek(TSqliteBaglantisi& yedek)
{
    // A new database of the current version, as opening a new file makes it.
    auto ornek = TSqliteBaglantisi::Bellekte();
    // Runs every step on the empty database, which also fills in the sample catalogue. That does
    // no harm, as only the mark, the encoding and the schema of this database are compared, not
    // its rows.
    SemayiGuncelle(ornek);
    // Asks whether the backup's columns include all those of the reference. A missing table has an
    // empty set and fails; extra columns pass here and are caught by the schema comparison.
    const auto tabloTam = [&](const char* tablo) { return Sutunlar(yedek, tablo).contains(Sutunlar(ornek, tablo)); };
    // The checks run from left to right and stop at the first failure. The two number comparisons
    // come first because they are cheap and turn away most foreign files; the integrity check and
    // the scan of all values, which read the whole file, come later.
    return yedek.Sayi("PRAGMA application_id") == ornek.Sayi("PRAGMA application_id") &&
           SemaSurumu(yedek) == GuncelSemaSurumu && Saglam(yedek) && std::ranges::all_of(GerekliTablolar, tabloTam) &&
           ProgramIleAyni(yedek, ornek);
}
