/*
 * Checks how ExcelOku and ExcelYaz turn xlsx workbooks into rows of text and back. Reading tests
 * describe a workbook as a map from part name to XML; Kitap fills in the parts a test did not give
 * and zips them, and the fixture writes the result to a temporary folder and reads it, with Ret
 * turning a refusal into its message. Writing tests save to Dosya, then read it back or open
 * single parts with TZipArsivi to check the XML itself. Since a part given by a test wins over the
 * default one, a case changes just the part it is about.
 */
#include "common/uErrors.h"
#include "common/uFormat.h"
#include "planner/core/uExcelDosyasi.h"
#include "planner/core/uZipArsivi.h"
#include "tests/support/uTesting.h"

#include <QStringEncoder>
#include <QtEndian>

#include <map>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The strings and sheet parts have names that the reader can learn only from the relationships
// part built in Kitap.
constexpr const char* KitapBolumu = "xl/workbook.xml";
constexpr const char* IliskiBolumu = "xl/_rels/workbook.xml.rels";
constexpr const char* MetinBolumu = "xl/metinler.xml";
constexpr const char* SayfaBolumu = "xl/sayfa.xml";

using TBolumler = std::map<QString, QByteArray>;

// Returns a map with one entry, so that it can be handed to Kitap as it is, extended with more
// parts, or merged.
TBolumler Sayfa(const QByteArray& satirlar)
{
    return {{SayfaBolumu, "<worksheet><sheetData>" + satirlar + "</sheetData></worksheet>"}};
}

/// A workbook as other programs write them, with some parts replaced or, by an empty one, left out.
QByteArray Kitap(TBolumler bolumler)
{
    // insert skips keys that are already there, so a part given by the caller stays, even an empty
    // one. The first sheet listed is "b", not "a", and "b" also has an EXTERNAL relationship that
    // must be passed over. One target is relative to xl/ and one starts at the root. The second
    // shared string is made of two runs, "kalın " and "ince"; its rPh text does not belong to the
    // value.
    bolumler.insert({{KitapBolumu, R"(<workbook xmlns:r="urn:r"><sheets><sheet r:id="b"/><sheet r:id="a"/></sheets>
                                      </workbook>)"},
                     {IliskiBolumu, R"(<Relationships>
                                       <Relationship Id="b" Type="x/worksheet" Target="sayfa.xml"/>
                                       <Relationship Id="b" Type="x/worksheet" Target="x" TargetMode="EXTERNAL"/>
                                       <Relationship Id="a" Type="x/worksheet" Target="ikinci.xml"/>
                                       <Relationship Id="c" Type="x/sharedStrings" Target="/xl/metinler.xml"/>
                                       </Relationships>)"},
                     {MetinBolumu, "<sst><si><t>Şerit</t></si><si><r><rPr/><t>kalın </t></r><r><t>ince</t></r>"
                                   "<rPh><t>okunuş</t></rPh></si></sst>"}});
    // merge, like insert, leaves an existing sheet alone.
    bolumler.merge(Sayfa(R"(<row><c r="A1" t="s"><v>0</v></c></row>)"));
    std::vector<TZipBolumu> dolular;
    for (const auto& [ad, icerik] : bolumler) {
        // An empty part was kept until here so that it could block its default; now it is left out
        // of the archive.
        if (!icerik.isEmpty())
            dolular.push_back({ad, icerik});
    }
    return ZipOlustur(dolular);
}

class ExcelDosyasi : public testing::Test {
protected:
    std::vector<TExcelSatiri> Oku(const QByteArray& kitap) { return ExcelOku(Klasor.Write("okunan.xlsx", kitap)); }
    // An empty result means that the workbook was read without an error, which the last test
    // relies on.
    std::string Ret(const QByteArray& kitap)
    {
        return ErrorOf([&] { Oku(kitap); }).toStdString();
    }

    // Must stay above Dosya: members are initialised in order of declaration, and Dosya takes its
    // path from this folder.
    const TTempFolder Klasor;
    const QString Dosya = Klasor.Path("kumaş.xlsx");
};

} // namespace

TEST_F(ExcelDosyasi, AnyTextSurvivesWritingAndReading)
{
    // Outer spaces, markup, a character outside the 16-bit range, and characters XML 1.0 cannot
    // hold. The last text already looks like the _xHHHH_ escape and must not be decoded into "A"
    // on the way back.
    const QStringList metinler{" <b>O'Neil & \"Şti\" 💡 ", "<!DOCTYPE x>", "a\x01\tb\r\nc\uFFFE",
                               "_x0041_ _x0041\x1f _x"};
    // Columns 2 and 3 are flagged true: "1.5" in B2 is stored as a number, while "=1+1" in D2
    // stays text and does not become a formula. The 9 given with both rows is not kept; they come
    // back as 1 and 2.
    ExcelYaz(Dosya, "<\"&>", {{9, metinler}, {9, {"", "1.5", "", "=1+1"}}}, {false, true, true, false});
    EXPECT_THAT(ExcelOku(Dosya), ElementsAre(FieldsAre(1, metinler), FieldsAre(2, QStringList{"", "1.5", "", "=1+1"})));

    // Reading back cannot show how the cells were stored, so the raw sheet is searched too. Blank
    // cells are left out: row 2 goes from B2 straight to D2.
    const std::string sayfa = TZipArsivi(Dosya).Oku("xl/worksheets/sheet1.xml", 10'000)->toStdString();
    for (const char* parca :
         {"a_x0001_\tb_x000D_\nc_xFFFE_", R"(<row r="2"><c r="B2"><v>1.5</v></c><c r="D2" t=)", R"(max="1" width="30")",
          R"(max="2" width="15")", R"(max="3" width="14")", R"(<autoFilter ref="A1:D2"/>)"})
        EXPECT_THAT(sayfa, HasSubstr(parca));
}

TEST_F(ExcelDosyasi, TheFilterIsNamedInTheWorkbookAsOtherProgramsExpect)
{
    // An apostrophe inside a quoted sheet name is doubled for the range, and the result is then
    // escaped for XML. Two columns and three rows give $A$1:$B$3.
    const std::pair<const char*, const char*> durumlar[]{
        {"LED barları", "'LED barları'!$A$1:$B$3"}, {"Ayşe'nin <LED>'leri", "'Ayşe''nin &lt;LED&gt;''leri'!$A$1:$B$3"}};
    for (const auto& [sayfaAdi, aralik] : durumlar) {
        ExcelYaz(Dosya, sayfaAdi, {{0, {"Ad", "Güç"}}, {0, {"a", "1"}}, {0, {"b", "2"}}}, {false, true});
        // An apostrophe may be stored plain or as &apos;, so both are brought to one form before
        // comparing.
        const QString kitap = QString::fromUtf8(*TZipArsivi(Dosya).Oku(KitapBolumu, 10'000)).replace("&apos;", "'");
        EXPECT_THAT(kitap.toStdString(),
                    HasSubstr(Format(R"(</sheets><definedNames><definedName name="_xlnm._FilterDatabase" )"
                                     R"(localSheetId="0" hidden="1">%s</definedName></definedNames></workbook>)",
                                     aralik)
                                  .toStdString()));
        EXPECT_EQ(ExcelOku(Dosya).size(), 3);
    }
}

TEST_F(ExcelDosyasi, ARefusedOrFailedWriteLeavesTheOldFile)
{
    // 10,001 rows are the most that can be written; the row added further down is the first one
    // too many.
    std::vector<TExcelSatiri> satirlar(10'001, {0, {"x"}});
    ExcelYaz(Dosya, "Sayfa", satirlar, {false});
    EXPECT_EQ(ExcelOku(Dosya).size(), 10'001u);
    const QByteArray once = ContentOf(Dosya);

    satirlar.push_back(satirlar.back());
    EXPECT_EQ(ErrorOf([&] { ExcelYaz(Dosya, "S", satirlar, {false}); }), "Katalog Excel sayfası sınırı aşıldı.");
    EXPECT_EQ(ErrorOf([&] {
                  ExcelYaz(Dosya, "S", {{0, {"a"}}, {}}, {false});
              }),
              "Excel satırı 2: sütun sayısı eşleşmiyor.");
    {
        // The limit of 100 bytes makes the write itself fail, unlike the two refusals above, and
        // the block keeps it to this one call.
        const TFileSizeLimit doluDisk(100);
        EXPECT_THROW(ExcelYaz(Dosya, "S", {{0, {"a"}}}, {false}), EFileError);
    }
    EXPECT_EQ(ContentOf(Dosya), once);
}

TEST_F(ExcelDosyasi, ReadsTheFirstSheetAsOtherProgramsWriteIt)
{
    // The byte order mark says UTF-8 and the declaration says otherwise; "ğ" and the shared
    // strings come out right only if the mark wins. The elements carry a namespace prefix, and row
    // 3 lists B before A.
    const QByteArray sayfa = "\xEF\xBB\xBF"
                             R"(<?xml version="1.0" encoding="ISO-8859-1"?>
        <x:worksheet xmlns:x="urn:x"><x:cols/><x:sheetData>
        <x:row r="3"><x:c r="B3" t="s"><x:v>1</x:v></x:c><x:c r="A3" t="s"><x:v>0</x:v></x:c></x:row>
        <x:row r="5"><x:c r="BM5" t="inlineStr"><x:is><x:t>  </x:t></x:is></x:c><x:c r="A5" s="1"/></x:row>
        <x:row><x:c r="A6"><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c r="B6" t="str"><x:v>ğ</x:v></x:c></x:row>
        <x:row r="7"><x:c r="BL7" t="b"><x:v>1</x:v></x:c></x:row>
        </x:sheetData></x:worksheet>)";
    // Row 5 holds nothing but spaces and an empty cell, so it vanishes, and its BM5, in column 65,
    // does no harm. The row without a number is the third row element and is reported as 3
    // although its cells say 6. BL is column 2 * 26 + 12 = 64, hence 63 blanks before the value.
    EXPECT_THAT(Oku(Kitap({{SayfaBolumu, sayfa}})),
                ElementsAre(FieldsAre(3, QStringList{"Şerit", "kalın ince"}), FieldsAre(3, QStringList{"2", "ğ"}),
                            FieldsAre(7, QStringList(63, "") << "1")));
}

TEST_F(ExcelDosyasi, RefusesWhatItCannotReadSafely)
{
    const char* disTanim = "Excel XML bölümünde dış tanım kullanılamaz.";
    const char* bozukXml = "Excel dosyasının XML içeriği okunamadı";
    // In UTF-16 the letters of <!DOCTYPE are two bytes wide, so a search for the plain bytes would
    // not find them. The part is expected to fail as unreadable XML.
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom)(
        uR"(<?xml version="1.0" encoding="UTF-16"?><!DOCTYPE sst [<!ENTITY a "x">]><sst><si><t>&a;</t></si></sst>)");
    // Limits worth knowing: BM is column 65 and this time holds a value; ten letters Z would
    // overflow a 32-bit column number; the shared strings have indexes 0 and 1, so 2 is the first
    // beyond the end; 10,002 rows are one more than the writer accepts. An <!ENTITY is refused
    // even inside a comment.
    const std::pair<TBolumler, const char*> durumlar[]{
        {{{KitapBolumu, ""}}, "Excel dosyasında eksik bölüm: xl/workbook.xml"},
        {{{KitapBolumu, "<workbook><sheets/></workbook>"}}, "Excel dosyasında çalışma sayfası bulunamadı."},
        {{{IliskiBolumu, "<Relationships/>"}}, "İlk çalışma sayfasının Excel bağlantısı bulunamadı."},
        {{{SayfaBolumu, "<worksheet/>"}}, "Excel sayfasında veri bulunamadı."},
        {{{SayfaBolumu, "<worksheet><sheetData/>"}}, bozukXml},
        {Sayfa(R"(<row><c r="A1" t="s"><v>0</x></c></row>)"), bozukXml},
        {{{MetinBolumu, utf16}}, bozukXml},
        {{{MetinBolumu, "<sst><!-- <!ENTITY --></sst>"}}, disTanim},
        {{{MetinBolumu, R"(<!DOCTYPE sst SYSTEM "x"><sst/>)"}}, disTanim},
        {Sayfa(R"(<row r="4"><c r="BM4"><v>1</v></c></row>)"), "Excel satırı 4: hücre konumu desteklenmiyor."},
        {Sayfa(R"(<row><c r="ZZZZZZZZZZ1"><v>1</v></c></row>)"), "Excel satırı 1: hücre konumu desteklenmiyor."},
        {Sayfa(R"(<row><c><v>1</v></c></row>)"), "Excel satırı 1: hücre konumu desteklenmiyor."},
        {Sayfa(R"(<row><c r="B2" t="e"><v>#N/A</v></c></row>)"), "Excel hücresinde hata var: B2"},
        {Sayfa(R"(<row><c r="B2"><f>1+1</f></c></row>)"), "Excel formül sonucunu kaydedin: B2"},
        {Sayfa(R"(<row><c r="A1" t="s"><v>2</v></c></row>)"), "Excel metin dizini geçersiz."},
        {Sayfa(R"(<row><c r="A1" t="s"><v>-1</v></c></row>)"), "Excel metin dizini geçersiz."},
        {Sayfa(QByteArray(R"(<row><c r="A1"><v>1</v></c></row>)").repeated(10'002)),
         "Excel sayfası 10.000 katalog satırını aşıyor."}};
    for (const auto& [bolumler, mesaj] : durumlar)
        EXPECT_THAT(Ret(Kitap(bolumler)), StartsWith(mesaj));
}

TEST_F(ExcelDosyasi, RefusesADamagedArchive)
{
    const QByteArray saglam = Kitap({});
    QByteArray saglamasiYanlis = saglam;
    constexpr int SaglamaKonumu = 16; // In a directory entry.
    // PK\1\2 opens an entry of the zip directory, and the entry's CRC-32 lies 16 bytes in.
    // Flipping one bit leaves the data whole but no longer matching its checksum.
    saglamasiYanlis[saglam.indexOf("PK\1\2") + SaglamaKonumu] ^= 1;
    // The end record of a zip takes at least 22 bytes, so cutting off 30 removes it together with
    // the tail of the directory.
    for (const QByteArray& kitap : {QByteArray(), QByteArray("ad;fiyat"), saglam.chopped(30), saglamasiYanlis})
        EXPECT_THAT(Ret(kitap), StartsWith("Dosya bozuk veya bir Excel çalışma kitabı değil"));
}

TEST_F(ExcelDosyasi, ASmallFileCannotGrowWithoutBound)
{
    const char* cokBuyuk = "Excel sayfası çok büyük.";
    // One byte over 24 MiB, all spaces, which packs into very little.
    QByteArray bomba = Kitap({{KitapBolumu, QByteArray(24 * 1024 * 1024 + 1, ' ')}});
    EXPECT_EQ(Ret(bomba), cokBuyuk);
    constexpr int BoyKonumu = 24; // In a directory entry.
    // Makes the directory claim an unpacked size of 100 bytes, so the limit has to hold for what
    // really comes out. The last entry is the right one because the map sorts xl/workbook.xml
    // behind the other parts.
    qToLittleEndian<quint32>(100, bomba.data() + bomba.lastIndexOf("PK\1\2") + BoyKonumu);
    EXPECT_EQ(Ret(bomba), cokBuyuk);

    // A thousand cells share one string of 30,000 characters: a small file, but 30 million
    // characters once each cell has its own text.
    TBolumler yinelenen = Sayfa(QByteArray(R"(<row><c r="A1" t="s"><v>0</v></c></row>)").repeated(1000));
    yinelenen[MetinBolumu] = "<sst><si><t>" + QByteArray(30'000, 'x') + "</t></si></sst>";
    EXPECT_EQ(Ret(Kitap(yinelenen)), cokBuyuk);
    // One character more than the 32,767 an Excel cell can hold.
    EXPECT_EQ(Ret(Kitap({{MetinBolumu, "<sst><si><t>" + QByteArray(32'768, 'x') + "</t></si></sst>"}})), cokBuyuk);
}

TEST_F(ExcelDosyasi, RefusesTheXmlOnWhichAParserWouldChoke)
{
    // The values contain > and a double quote, so a scan that ends the tag at the first > would
    // miscount the attributes.
    QByteArray oznitelikler;
    for (int i = 0; i < 200; ++i)
        oznitelikler += " a" + QByteArray::number(i) + "='>\"'";
    // Opens the tag adet times and then closes it as often, so the depth equals adet. With two
    // namespace declarations per tag, 100 levels have 200 in force at once.
    const auto icIce = [](const QByteArray& etiket, int adet) {
        return etiket.repeated(adet) + QByteArray("</a>").repeated(adet);
    };
    for (const QByteArray& xml :
         {QByteArray("<a" + oznitelikler + "/>"), icIce("<a>", 200), icIce("<a xmlns:b='u' xmlns:c='u'>", 100),
          icIce("<a xmlns='" + QByteArray(300, 'u') + "'>", 1)})
        EXPECT_THAT(Ret(Kitap(Sayfa(xml))), HasSubstr("Yapısı çok karmaşık."));

    // The same amounts are harmless side by side, or as text.
    EXPECT_EQ(Ret(Kitap(Sayfa(QByteArray("<a xmlns:b='u'/>").repeated(200) + oznitelikler))), "");
}
