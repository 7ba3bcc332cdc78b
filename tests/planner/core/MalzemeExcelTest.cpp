/*
 * Checks the exchange of catalog records with Excel workbooks in both directions. Records are
 * exported to a workbook in the fixture's folder, or small tables are written there as workbooks,
 * and the import reads them back into the database. Results are judged by the pair of counts the
 * import returns, new records first and then stored ones, by SQL on the database file, or by the
 * refusal message. The tests of one fixture reuse a single workbook path, so each write replaces
 * the workbook before it.
 */
#include "planner/core/uExcelDosyasi.h"
#include "planner/core/uMalzemeExcel.h"
#include "planner/core/uZipArsivi.h"
#include "tests/planner/uVeritabaniTesti.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

namespace {

class MalzemeExcel : public TVeritabaniTesti {
protected:
    /// Imports rows whose cells are joined by "|".
    TYuklemeSonucu Yukle(TMalzemeTuru tur, const QStringList& satirlar)
    {
        constexpr int SutunAdedi = 8;
        std::vector<TExcelSatiri> tablo;
        for (const QString& satir : satirlar) {
            // Short rows are filled up with empty cells to eight columns, so a test row may stop
            // after its last value. A row with more than eight cells would lose the rest.
            tablo.push_back({0, satir.split(u'|')});
            tablo.back().Hucreler.resize(SutunAdedi);
        }
        ExcelYaz(Kitap, "Sayfa", tablo, std::vector(SutunAdedi, false));
        return MalzemeleriExceldenYukle(Veri, tur, Kitap);
    }

    // Klasor belongs to the base class, which is constructed before this initializer runs.
    const QString Kitap = Klasor.Path("katalog.xlsx");
};

} // namespace

TEST_F(MalzemeExcel, AnExportImportsWithoutAChange)
{
    // These values strain the round trip: the largest 32-bit price, a price with kuruş, an
    // inactive record, a missing link and a power of 7 mW.
    Sql(Dosya, "UPDATE profiller SET metre_fiyati_kurus = 12345, stok_boyu_fiyati_kurus = 2147483647, aktif_mi = 0, "
               "kose_aparati_id = NULL WHERE id = 5; UPDATE led_barlari SET guc_miliwatt = 7 WHERE id = 1");
    const QStringList once = Dokum(Dosya);
    // mtKasaProfili has to stay last, because the check after the loop reads the workbook that the
    // last round left behind.
    for (const TMalzemeTuru tur : {mtAraKayit, mtLed, mtTrafo, mtLevha, mtKumas, mtAksesuar, mtKasaProfili}) {
        MalzemeleriExceleAktar(Veri, tur, Kitap);
        EXPECT_THAT(MalzemeleriExceldenYukle(Veri, tur, Kitap), FieldsAre(0, Veri.KatalogListesi(tur).size()));
        EXPECT_EQ(Dokum(Dosya), once) << MalzemeTuruAdlari[tur];
    }
    EXPECT_EQ(ExcelOku(Kitap).back().Hucreler.join(u'|'),
              "10 cm çift taraflı|100|6000|123.45|21474836.47|1||Ara kayıt profili|0|50|160|0");

    // The link now points to no row, so there is no name to write into its cell and the export has
    // to fail.
    Sql(Dosya, "UPDATE profiller SET ara_kayit_profili_id = 99");
    EXPECT_EQ(ErrorOf([&] { MalzemeleriExceleAktar(Veri, mtKasaProfili, Kitap); }), "Bağlı malzeme kaydı bulunamadı.");
}

TEST_F(MalzemeExcel, AnExportHasNumbersThatASpreadsheetCanCalculateWith)
{
    MalzemeleriExceleAktar(Veri, mtTrafo, Kitap);
    const auto bolum = [&](const char* ad) { return TZipArsivi(Kitap).Oku(ad, 10'000).value().toStdString(); };
    EXPECT_THAT(bolum("xl/workbook.xml"), HasSubstr(R"(name="Trafolar")"));
    // A cell with no type attribute before its value is a number in the sheet format; the IP class
    // in E2 is the one expected as inline text.
    for (const char* hucre : {R"("B2"><v>10<)", R"("D2"><v>12<)", R"("E2" t="inlineStr")", R"("G2"><v>1<)"})
        EXPECT_THAT(bolum("xl/worksheets/sheet1.xml"), HasSubstr(hucre));
}

TEST_F(MalzemeExcel, NewRecordsTakeDefaultsAndStoredOnesKeepWhatTheFileLacks)
{
    // Headings match despite outer spaces and letter case, and a column without a heading is
    // accepted while its cells are empty. Prices may use a comma or a point: "12,5" becomes 1250
    // kuruş and "0.07" becomes 7.
    EXPECT_THAT(Yukle(mtTrafo, {"Adet fiyatı (TL)|| MALZEME adı |aktif|IP sınıfı", "12,5|| Yeni ", "0.07||B|hayır|ip67",
                                "3||ÖRNEK 24 v / 60 w ip20|TRUE|IP20"}),
                FieldsAre(2, 1));
    // Record 2 is found by its name in other letter case. It takes the file's spelling and price
    // but keeps its 2500, for which the file has no column, while the new records get 5000.
    EXPECT_THAT(Sql(Dosya, "SELECT * FROM trafolar WHERE id = 2 OR id > 9"),
                ElementsAre("2|ÖRNEK 24 v / 60 w ip20|2500|60000|24|IP20|300|1", "10|Yeni|5000|60000|12|IP20|1250|1",
                            "11|B|5000|60000|12|IP67|7|0"));

    Yukle(mtKasaProfili, {"Malzeme adı|Ara kayıt profili|Köşe aparatı", "10 cm tek taraflı||köşe l aparatı",
                          "Yeni|ara kayıt profili"});
    // An empty link cell clears the link of a stored record, as record 4 shows; it does not mean
    // "leave as it is".
    EXPECT_THAT(
        Sql(Dosya, "SELECT profil_turu, ara_kayit_profili_id, kose_aparati_id FROM profiller WHERE id IN (4, 7)"),
        ElementsAre("kasa|NULL|1", "kasa|1|NULL"));
}

TEST_F(MalzemeExcel, AWorkbookEditedInLibreOfficeCalcImports)
{
    // Eight rows match stored bars and one is new. Its name holds <, & and quotes, which must come
    // through the XML unchanged.
    EXPECT_THAT(MalzemeleriExceldenYukle(Veri, mtLed, FIXTURES "calc-led-barlari.xlsx"), FieldsAre(1, 8));
    EXPECT_THAT(Sql(Dosya, "SELECT * FROM led_barlari WHERE adet_fiyati_kurus > 0"),
                ElementsAre("7|Örnek LED 24 cm / 12 V|240|3000|12|NULL|0|1999|1|1|60|NULL",
                            "8|Örnek LED 24 cm / 24 V|240|3000|24|NULL|1|7|0|1|60|NULL",
                            "9|Şerit <ışık> & \"5\"|500|7200|24|NULL|1|2399|1|0|NULL|NULL"));
}

TEST_F(MalzemeExcel, OneBadCellRefusesTheWholeFile)
{
    // The catalog itself accepts two names that compare as equal. The import cannot tell which one
    // a link means, so a later case expects a refusal.
    Veri.KatalogKaydet(mtAraKayit, 0, {"İkiz", 20, 6000, 0, 0, 1});
    Veri.KatalogKaydet(mtAraKayit, 0, {"İKIZ ", 20, 6000, 0, 0, 0});
    const QString baslik = "Bu malzeme türü için geçersiz veya tekrarlanan Excel başlığı: ";
    struct TDurum {
        TMalzemeTuru Tur;
        QStringList Satirlar;
        QString Mesaj;
    };
    const TDurum durumlar[]{
        {mtLed, {"Malzeme adı"}, "İlk çalışma sayfasında aktarılacak malzeme bulunamadı."},
        {mtLed, {"MALZEME ADI", "A"}, baslik + "MALZEME ADI"},
        {mtLed, {"Malzeme adı|malzeme adı", "A"}, baslik + "malzeme adı"},
        {mtLed, {"Aktif", "1"}, "Excel dosyasında “Malzeme adı” başlığı bulunamadı."},
        {mtLed, {"", "", "Malzeme adı", "A", "B|x"}, "Excel satırı 5: Dolu bir sütunun başlığı eksik."},
        {mtLed, {"Malzeme adı|Aktif", " |1"}, "Excel satırı 2: Malzeme adı boş bırakılamaz."},
        {mtLed,
         {"Malzeme adı", "ŞERIT", "şerit"},
         "Excel satırı 3: Aynı malzeme adı Excel dosyasında birden fazla satırda bulunuyor."},
        {mtLed,
         {"Malzeme adı|Adet fiyatı (TL)", "A|1", "B|12.345"},
         "Excel satırı 3: Adet fiyatı (TL) alanı için geçersiz değer: “12.345”."},
        {mtLed, {"Malzeme adı|Gerilim", "A|36"}, "Excel satırı 2: Gerilim alanı için geçersiz değer: “36”."},
        {mtKumas, {"Malzeme adı|Aktif", "Samba Backlit"}, "Excel satırı 2: Aktif alanı için geçersiz değer: “”."},
        {mtLevha, {"Malzeme adı", "A"}, "Excel satırı 2: Malzeme türü (ör. Forex) alanı için geçersiz değer: “”."},
        {mtKasaProfili,
         {"Malzeme adı|Köşe aparatı", "A|Silikon fitil"},
         "Excel satırı 2: Köşe aparatı alanı için geçersiz değer: “Silikon fitil”."},
        {mtKasaProfili,
         {"Malzeme adı|Ara kayıt profili", "A|İkiz"},
         "Excel satırı 2: “İkiz” adı katalogda birden fazla kayıtta kullanılıyor."},
        {mtAksesuar,
         {"Malzeme adı|Aksesuar türü", "Silikon fitil|kose"},
         "Excel satırı 2: Kayıtlı bir aksesuarın türünü değiştirmek için yeni malzeme ekleyin."},
        {mtAraKayit,
         {"Malzeme adı|Aktif", "A|1", "Ara kayıt profili|0"},
         "Excel satırı 3: Bu ara kaydı kullanan aktif kasa profilleri var."}};
    for (const TDurum& durum : durumlar)
        EXPECT_EQ(Ret([&] { Yukle(durum.Tur, durum.Satirlar); }), durum.Mesaj);
}
