/*
 * Checks the technical drawing by its pixels, the breaking of paragraphs and the finished PDF
 * files. Drawings are painted into an image and compared by exact colour. PDF files are written to
 * a temporary folder and read back as text, one list of lines for each page, with the header first
 * and the footer last. The page tests lean on a page holding 51 body lines, so a change of font
 * size, spacing or margins can change their numbers.
 */
#include "common/uErrors.h"
#include "common/uFormat.h"
#include "planner/core/uPdfBelgesi.h"
#include "planner/core/uTeknikCizim.h"
#include "planner/core/uYazi.h"
#include "tests/planner/core/uOrnekKasa.h"
#include "tests/support/uTesting.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

QImage Cizilmis(const TKasaSonucu& sonuc, QSize boyut)
{
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter tuval(&resim);
    TeknikCizimiCiz(tuval, resim.rect(), sonuc);
    return resim;
}

bool RenkVar(const QImage& resim, const QRect& alan, QRgb renk)
{
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        for (int x = alan.left(); x <= alan.right(); ++x) {
            if (resim.pixel(x, y) == renk)
                return true;
        }
    }
    return false;
}

QStringList NumaraliSatirlar(int adet)
{
    QStringList satirlar;
    for (int no = 1; no <= adet; ++no)
        satirlar << Format("satır %d", no);
    return satirlar;
}

class PdfBelgesi : public testing::Test {
protected:
    /// The lines of each page, header and footer included.
    std::vector<QStringList> Sayfalar(const TBelge& belge) const
    {
        SatirlariPdfKaydet(Dosya, "Deneme", belge);
        std::vector<QStringList> sayfalar;
        // A form feed separates the pages. Blank lines are dropped, so only lines with text are
        // counted.
        for (const QString& sayfa : PdfText(Dosya).split(u'\f', Qt::SkipEmptyParts))
            sayfalar.push_back(sayfa.split(u'\n', Qt::SkipEmptyParts));
        return sayfalar;
    }

    const TTempFolder Klasor;
    const QString Dosya = Klasor.Path("belge.pdf");
};

} // namespace

TEST(TeknikCizim, PutsEveryPartInItsPlaceInBothDirections)
{
    // One pixel to the millimetre, 50 from the image's corner: three rows of 500 + 500 + 400, 250 apart.
    for (const bool yatay : {true, false}) {
        TOrnekKasa kasa;
        kasa.Girdi.LedYon = yatay ? lyYatay : lyDikey;
        const QSize boyut = yatay ? QSize(1500, 600) : QSize(600, 1500);
        const QImage cizim = Cizilmis(kasa.Olcu(boyut.width(), boyut.height()).Hesapla(), boyut + QSize(100, 100));
        // Swaps x and y, so the points below serve both directions.
        const QImage resim = yatay ? cizim : cizim.transformed(QTransform(0, 1, 1, 0, 0, 0));
        const auto at = [&](int boyunca, int enine) { return resim.pixel(50 + boyunca, 50 + enine); };

        EXPECT_EQ(at(-3, 100), 0xFFFFFFFF);
        EXPECT_EQ(at(2, 2), 0xFFF0F5FA);
        EXPECT_EQ(at(1497, 597), 0xFFF0F5FA);
        EXPECT_EQ(at(1200, 150), 0xFF969FAE) << "cross member";
        EXPECT_EQ(at(60, 550), 0xFFFEFEF8) << "bar";
        EXPECT_EQ(at(75, 550), 0xFFFFF0A6) << "lens";
        EXPECT_EQ(at(150, 553), 0xFFCA8B53) << "cut mark";
        EXPECT_EQ(at(290, 553), 0xFFB6BBC0) << "terminal";
        EXPECT_EQ(at(1240, 553), 0xFFFEFEF8) << "a cut piece has none";
        EXPECT_EQ(at(750, 130), 0xFFFFF3D6) << "transformer";
        EXPECT_EQ(at(750, 380), 0xFFF0F5FA) << "the second gap has none";
    }
}

TEST(TeknikCizim, EveryCutPieceHasItsOwnColour)
{
    const TKasaSonucu sonuc = TOrnekKasa().Hesapla();
    QImage resim(4400, 2800, QImage::Format_RGB32); // Enlarged, so that thin lines cover whole pixels.
    QPainter tuval(&resim);
    tuval.scale(4, 4);
    TeknikCizimiCiz(tuval, {0, 0, 1100, 700}, sonuc);
    tuval.end();

    // A strip one unit wide and 20 tall, in pixels enlarged four times. With a margin of 50 it
    // reaches from ten above the given point to ten below, so the thin line is found wherever it
    // runs in between.
    const auto cevresi = [](int x, int y) { return QRect(4 * (50 + x), 4 * (40 + y), 4, 80); };
    EXPECT_TRUE(RenkVar(resim, cevresi(60, 50), 0xFF007B84));
    EXPECT_TRUE(RenkVar(resim, cevresi(560, 50), 0xFF514226));
    EXPECT_TRUE(RenkVar(resim, cevresi(560, 300), 0xFF82642C));
}

TEST(TeknikCizim, ATinyAreaStaysEmpty)
{
    const TKasaSonucu sonuc = TOrnekKasa().Hesapla();
    // At a height of 110 pixels nothing coloured is drawn; one pixel more and the drawing appears.
    EXPECT_TRUE(Cizilmis(sonuc, {400, 110}).allGray());
    EXPECT_FALSE(Cizilmis(sonuc, {400, 111}).allGray());
}

TEST(Paragraflar, WrapWithinTheWidthAndLoseNothing)
{
    // The run of 200 letters has no blank to break at, so it must be cut inside the word.
    const QString metin = QString("Işıklı tabela ").repeated(20) + QString(200, u'W');
    const TParagraf paragraf = ParagraflariOlustur({{metin}}, 150, 10.5).at(0);
    EXPECT_EQ(paragraf.Satirlar.join(""), metin);
    // Blanks at a break stay in the line, or the joined text would differ, so they are left out of
    // the width.
    for (const QString& satir : paragraf.Satirlar)
        EXPECT_THAT(paragraf.Yazi.Genislik(satir.trimmed()), testing::AllOf(testing::Le(150), testing::Gt(0)));
    EXPECT_EQ(ParagraflariOlustur({{"a\r\nb\rc"}}, 150, 10).at(0).Satirlar, QStringList({"a", "b", "c"}));
}

TEST(Yazi, ArabicLettersJoinButFAndINever)
{
    // Joined letters are narrower than single ones, and a ligature could make "fi" differ in width
    // from its two letters. The large size makes such differences plain.
    const TYazi yazi{100};
    EXPECT_LT(yazi.Genislik("سسس"), 0.9 * 3 * yazi.Genislik("س"));
    EXPECT_NEAR(yazi.Genislik("fi"), yazi.Genislik("f") + yazi.Genislik("i"), 0.1);
}

TEST_F(PdfBelgesi, TextIsSelectableAsTypedAndAtItsTrueSize)
{
    const QString metin = "<b>O'Neil & \"Şti\" · profil-fıı İĞÜ ×";
    EXPECT_EQ(Sayfalar({{metin}, {QString(50, u'0')}}).at(0),
              QStringList({"ZORVALEN · Deneme", metin, QString(50, u'0'), "Zorvalen · Deneme Sayfa 1"}));

    // A digit of Arial is 0.556 of the size wide.
    const QString kutular = PdfText(Dosya, "-bbox");
    const auto rakamlar = QRegularExpression(R"re(xMin="([\d.]+)" \S+ xMax="([\d.]+)" \S+>0{50}<)re").match(kutular);
    EXPECT_NEAR(rakamlar.captured(1).toDouble(), 36, 0.01);
    // The line starts at the 36 point margin and is 50 × 0.556 × 10.5 = 291.9 points long, which
    // ends it near 327.9.
    EXPECT_NEAR(rakamlar.captured(2).toDouble(), 36 + 50 * 0.556 * 10.5, 0.5);
    EXPECT_TRUE(kutular.contains(R"(<page width="595.000000" height="842.000000">)"));
}

TEST_F(PdfBelgesi, AHeadingStaysWithWhatFollows)
{
    // After 47 lines there is room for the heading and one more line, but not for three.
    const TReceteSatiri dolgu{NumaraliSatirlar(47).join(u'\n')};
    EXPECT_EQ(Sayfalar({dolgu, {"Başlık", true}, {"a"}}).size(), 1u);
    // The heading alone would still fit on the first page, but it moves along with the three
    // lines.
    EXPECT_EQ(Sayfalar({dolgu, {"Başlık", true}, {"a\nb\nc"}}).at(1),
              QStringList({"ZORVALEN · Deneme", "Başlık", "a", "b", "c", "Zorvalen · Deneme Sayfa 2"}));
}

TEST_F(PdfBelgesi, OnlyAParagraphTallerThanAPageIsSplit)
{
    // The 51 lines fill a page of their own, so after "ilk" they move on whole. mid(1, 51) skips
    // the header.
    EXPECT_EQ(Sayfalar({{"ilk"}, {NumaraliSatirlar(51).join(u'\n')}}).at(1).mid(1, 51), NumaraliSatirlar(51));

    QStringList govde;
    // 120 lines need more than two pages of 51. Without the first and last line of each page the
    // body is left, which must come out complete and in order.
    for (const QStringList& sayfa : Sayfalar({{NumaraliSatirlar(120).join(u'\n')}})) {
        EXPECT_LE(sayfa.size(), 51 + 2);
        govde << sayfa.mid(1, sayfa.size() - 2);
    }
    EXPECT_EQ(govde, NumaraliSatirlar(120));
}

TEST_F(PdfBelgesi, TheRecipeStartsUnderAVectorDrawing)
{
    const TKasaSonucu sonuc = TOrnekKasa().Hesapla();
    RecetePdfKaydet(Dosya, sonuc, ProfilKesimPlaniOlustur({sonuc}, 4));
    const QString metin = PdfText(Dosya);
    for (const char* parca : {"Trafo konumları şematiktir.", "100 cm", "40 cm LED", "Trafo 12V-5A", "ÜRETİM REÇETESİ"})
        EXPECT_TRUE(metin.section(u'\f', 0, 0).contains(parca)) << parca;
    EXPECT_TRUE(metin.section(u'\f', 1, 1).startsWith("ZORVALEN · Üretim reçetesi"));
    // A picture would be stored as an image object; lines and text are not.
    EXPECT_FALSE(ContentOf(Dosya).contains("/Subtype /Image"));
}

TEST_F(PdfBelgesi, AFailedWriteLeavesTheOldFileWhole)
{
    Klasor.Write("belge.pdf", "old");
    {
        // Stops the write after 100 bytes, less than a PDF needs, and holds only within this
        // block. The old file can stay whole only if the new one does not overwrite it before it
        // is finished.
        const TFileSizeLimit doluDisk(100);
        EXPECT_THROW(SatirlariPdfKaydet(Dosya, "Deneme", {{"yeni"}}), EFileError);
    }
    EXPECT_EQ(ContentOf(Dosya), "old");
}
