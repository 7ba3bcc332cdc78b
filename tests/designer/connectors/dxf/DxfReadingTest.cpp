/*
 * Checks what ReadDxfFile accepts, what it ignores and which message it gives when it refuses.
 * Each test composes groups with the sample helpers, and Read passes the bytes through a real
 * temporary file, because the reader takes a file name. RefusalOf runs the same path and returns
 * the error text, which is empty on success. The last test goes further and feeds damaged drawings
 * on to BuildDxfParts.
 */
#include "designer/connectors/dxf/uDxfContours.h"
#include "tests/designer/connectors/dxf/uDxfSamples.h"
#include "tests/support/uTesting.h"

#include <QTemporaryFile>

#include <random>

using testing::ElementsAre;

namespace {

class DxfReading : public testing::Test {
protected:
    /// Through a plain new file: some tests read a thousand, and a safe write waits for the disk.
    TDxfDrawing Read(const QByteArray& content) const
    {
        // The file is removed when this object goes out of scope, so reading has to finish before
        // the return. The flush matters because the reader opens the file by name and would not
        // see bytes still held in this object's buffer.
        QTemporaryFile file(Folder.Path("XXXXXX.dxf"));
        EXPECT_TRUE(file.open() && file.write(content) == content.size() && file.flush());
        return ReadDxfFile(file.fileName());
    }

    QString RefusalOf(const QByteArray& content) const
    {
        return ErrorOf([&] { Read(content); });
    }

    TTempFolder Folder;
};

// Ends with a blank, like all results of CircleGroups, so that further groups can be appended
// directly and still belong to this circle.
const QString Circle = CircleGroups(1, 2, 3);

} // namespace

TEST_F(DxfReading, LengthsAreScaledButBulgesAndKnotsAreNot)
{
    // Unit 5 is the centimetre, so lengths grow tenfold: (1, 2) becomes (10, 20) and a radius of 2
    // becomes 20. Flag 128 lacks the closing bit 1, while 9 = 8 + 1 has it. The second bulge is
    // dropped because nothing follows the last vertex of an open polyline.
    const TDxfDrawing drawing = Read(DxfFile("0 lwpolyline 90 2 70 128 10 1 20 2 42 0.5 10 +3e0 20 -.5 42 1 "
                                             "0 Circle 10 1 20 1 30 0 40 2 41 7 "
                                             "0 SPLINE 70 9 71 3 42 1e-9 43 1e-9 40 0 40 1.5 41 1 10 1 20 0",
                                             5));
    EXPECT_EQ(drawing.Scale, 10);
    ASSERT_EQ(drawing.Entities.size(), 3u);
    const TDxfEntity &polyline = drawing.Entities[0], &circle = drawing.Entities[1], &spline = drawing.Entities[2];
    EXPECT_EQ(polyline.Points, TPathD({{10, 20}, {30, -5}}));
    EXPECT_THAT(polyline.Bulges, ElementsAre(0.5, 0));
    EXPECT_TRUE(!polyline.Closed && circle.Closed && spline.Closed);
    EXPECT_EQ(circle.Radius, 20);
    EXPECT_THAT(spline.Knots, ElementsAre(0, 1.5));
    EXPECT_EQ(spline.Flags, 9);
}

TEST_F(DxfReading, OnlyModelSpaceAndTheHeadersLastUnitsCount)
{
    // Inches win over metres as the later header entry, and the 4 in BLOCKS is ignored. Any LINE
    // that was counted would cause a refusal, so the ones in a block, in paper space, on another
    // layout and after the end marker must all be skipped. Names match whatever their case.
    const TDxfDrawing drawing = Read(
        DxfLines("0 section 2 header 9 $INSUNITS 70 6 9 $insunits 70 1 0 endsec "
                 "0 SECTION 2 BLOCKS 9 $INSUNITS 70 4 0 LINE 0 ENDSEC 0 TEXT "
                 "0 SECTION 2 entities 0 LINE 67 1 0 LINE 410 Layout1 0 CIRCLE 410 MODEL 10 0 20 0 40 1 0 eof 0 LINE"));
    ASSERT_EQ(drawing.Entities.size(), 1u);
    EXPECT_EQ(drawing.Entities[0].Radius, 25.4);
}

TEST_F(DxfReading, ByteOrderMarksLineEndsAndCodePagesMakeNoDifference)
{
    // The layer is "Şığ…" in Windows-1254, and is followed by an empty value.
    const QByteArray plain = DxfFile(Circle + "8 @").replace("@", "\xDE\xFD\xF0\x85\r\n  6\t\r\n");
    // The variants are a UTF-8 byte order mark, bare LF, bare CR, no final line end, and blank
    // lines with a Ctrl-Z at the end. The layer's bytes are not valid UTF-8, and the padded group
    // code 6 must still be read as a number.
    for (const QByteArray& content : {plain, "\xEF\xBB\xBF" + plain, QByteArray(plain).replace("\r\n", "\n"),
                                      QByteArray(plain).replace("\r\n", "\r"), plain.trimmed(), plain + " \n\n\x1A"})
        EXPECT_EQ(Read(content).Entities.at(0).Radius, 3);
}

TEST_F(DxfReading, BadEntitiesAreRefused)
{
    // Valid as it stands, with two vertices as announced, so each case that extends it fails only
    // because of the group added.
    const QString line = "0 LWPOLYLINE 90 2 10 0 20 0 10 1 20 1 ";
    const QString offPlane = "Yalnızca düzlemdeki sıfır genişlikli DXF konturları desteklenir.";
    // Each text has one defect. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits;
    // -1e999 overflows to infinity. The name of 5000 letters shows that messages quote at most 80.
    // A polyline with one vertex is refused even though its announced count agrees.
    const std::pair<QString, QString> cases[] = {
        {"", "DXF tamamlanmamış veya Model Space boş."},
        {"0 line", "Desteklenmeyen Model Space nesnesi: LINE"},
        {"0 " + QString(5000, u'X'), "Desteklenmeyen Model Space nesnesi: " + QString(80, u'X')},
        {Circle + "230 -1", "DXF konturları XY düzleminde olmalıdır."},
        {Circle + "210 0.001", "DXF konturları XY düzleminde olmalıdır."},
        {"0 SPLINE 71 2", "Yalnızca kontrol noktalı kübik spline desteklenir."},
        {"0 SPLINE 71 3 74 4", "Yalnızca kontrol noktalı kübik spline desteklenir."},
        {"0 CIRCLE 10 1,5", "Geçersiz DXF sayısı: 1,5"},
        {Circle + "70 4294967297", "Geçersiz DXF sayısı: 4294967297"},
        {"0 CIRCLE 10 NaN", "DXF sayısı: sonlu bir sayı gerekiyor."},
        {"0 CIRCLE 10 -1e999", "DXF sayısı: sonlu bir sayı gerekiyor."},
        {"0 CIRCLE 10 1 10 1", "DXF köşesinin Y değeri eksik."},
        {Circle + "20 1", "DXF köşe koordinatları sırasız."},
        {CircleGroups(0, 1'000'001, 1), "Koordinat desteklenen ±1.000.000 mm aralığı dışında."},
        {Circle + "30 1", offPlane},
        {line + "38 -1", offPlane},
        {line + "39 1", offPlane},
        {line + "40 1", "Genişliği olan polyline desteklenmiyor."},
        {line + "43 1", "Genişliği olan polyline desteklenmiyor."},
        {line + "41 1", "Geniş polyline veya ağırlıklı spline desteklenmiyor."},
        {"0 SPLINE 71 3 41 0.5", "Geniş polyline veya ağırlıklı spline desteklenmiyor."},
        {"0 LWPOLYLINE 42 1", "Bulge için köşe eksik."},
        {"0 CIRCLE", "DXF köşeleri eksik."},
        {line + "10 2", "DXF köşeleri eksik."},
        {Circle + "10 0 20 0", "Daire merkez sayısı geçersiz."},
        {line + "10 2 20 2", "Polyline köşe sayısı uyuşmuyor."},
        {"0 LWPOLYLINE 90 1 10 0 20 0", "Polyline köşe sayısı uyuşmuyor."},
    };
    for (const auto& [entities, message] : cases)
        EXPECT_EQ(RefusalOf(DxfFile(entities)), message) << entities.toStdString();
}

TEST_F(DxfReading, BadFilesAreRefused)
{
    EXPECT_EQ(RefusalOf(""), "Geçerli bir ASCII DXF dosyası seçin.");
    EXPECT_EQ(RefusalOf(DxfLines("0 SECTION 2")), "Geçerli bir ASCII DXF dosyası seçin.");
    EXPECT_EQ(RefusalOf(DxfLines("0 SECTION 2 HEADER abc 1")), "DXF grup kodu geçersiz (satır 5).");
    EXPECT_TRUE(RefusalOf(DxfLines("0 SECTION 2 ENTITIES " + Circle + "0 EOF")).startsWith("INSUNITS=0 "));
    EXPECT_EQ(RefusalOf(DxfFile(Circle).replace("0\r\nEOF", "")), "DXF tamamlanmamış veya Model Space boş.");
    EXPECT_THROW(ReadDxfFile(Folder.Path("missing.dxf")), EFileError);
    EXPECT_EQ(ErrorOf([&] { ReadDxfFile(Folder.Write("a.dxf", DxfFile(Circle)), [] { return true; }); }),
              "DXF okuma iptal edildi.");
}

TEST_F(DxfReading, TheLimitsThemselvesAreAllowed)
{
    EXPECT_EQ(Read(DxfFile(Circle.repeated(3000))).Entities.size(), 3000u);
    EXPECT_EQ(RefusalOf(DxfFile(Circle.repeated(3001))), "DXF nesne sınırı aşıldı.");
    // Padded with blanks to exactly 16,777,216 bytes; a single byte more must be refused.
    const QByteArray largest = DxfFile(Circle).leftJustified(16 * 1024 * 1024);
    EXPECT_EQ(RefusalOf(largest), "");
    EXPECT_EQ(RefusalOf(largest + ' '), "DXF dosyası bu okuyucunun 16 MB sınırını aşıyor.");
}

TEST_F(DxfReading, ATruncatedFileIsRefusedAndADamagedOneGivesPartsOrAMessage)
{
    // Trimmed, because a file that lacks just its final line end is still complete and would not
    // be refused in the loop below.
    const QByteArray whole = DxfFile(CurvedGroups).trimmed();
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Read(whole.left(length)), EGeometryError) << length;

    const std::string_view bytes = "0123456789-.e\n\xFF";
    std::mt19937 random(1);
    for (int round = 0; round < 1000; ++round) {
        QByteArray damaged = whole;
        // One to three hits a round. Each puts in one byte and takes out none or one, so the
        // content never shrinks and the modulus stays above zero.
        for (int hit = 0; hit <= round % 3; ++hit)
            damaged.replace(random() % damaged.size(), random() % 2, QByteArray(1, bytes[random() % bytes.size()]));
        // A damaged drawing may still be readable. Then it has to give at least one part;
        // otherwise an EGeometryError with a text is expected, and any other exception fails the
        // test.
        try {
            EXPECT_FALSE(BuildDxfParts(Read(damaged), 0.1).Parts.empty());
        } catch (const EGeometryError& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
}
