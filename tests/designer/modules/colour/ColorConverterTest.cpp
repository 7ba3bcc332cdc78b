/*
 * Checks the colour conversions first as plain functions and then through the converter window.
 * The window tests type into one input page, press convert and read the results and the other
 * pages, which the conversion fills in. They also cover the time in between: a changed or refused
 * input must withdraw the old result, so that nothing outdated can be copied.
 */
#include "designer/modules/colour/window/uColorConverterForm.h"
#include "tests/support/uWindowDriver.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

TEST(ColorConversion, EveryRalColourIsFoundByItsCaptionAndIsItsOwnNearest)
{
    ASSERT_EQ(RalColors().size(), 216u);
    int previous = 0;
    for (const TRalColor& color : RalColors()) {
        // Compares with the code before and stores the new one in the same step. Strictly rising
        // codes also rule out duplicates.
        EXPECT_GT(color.Code, std::exchange(previous, color.Code));
        EXPECT_EQ(TryTextToRal(RalCaption(color).toUpper()).value().Code, color.Code);
        // Fails if two entries shared the same RGB value, since the search could return just one
        // of them.
        EXPECT_EQ(NearestRalColor(color.Rgb).Color.Code, color.Code);
        EXPECT_EQ(CmykToRgb(RgbToCmyk(color.Rgb)), color.Rgb);
    }
}

TEST(ColorConversion, AHalfChannelRoundsUpThoughItsDoubleLiesBelow)
{
    // The exact halves must become 26, 128 and 179, or 1A, 80 and B3. Cut down by a tiny binary
    // error, 25.5 would round to 25.
    EXPECT_EQ(RgbToHex(CmykToRgb({90, 50, 30, 0})), "#1A80B3"); // 25.5, 127.5 and 178.5
}

class ColorConverter : public testing::Test {
protected:
    // The values serve as tab indices of pagesInput and must follow the order of its tabs.
    enum TPage { Rgb, Cmyk, Ral, Hex };

    // Changes a single field. The others on the page keep what was typed or what an earlier
    // conversion filled in, and they take part in the conversion.
    void Convert(TPage page, const char* input, const QString& text)
    {
        User.Find<QTabWidget>("pagesInput").setCurrentIndex(page);
        User.Type(input, text);
        User.Click("btnConvert");
    }

    TfrmColorConverter Window;
    TWindowDriver User{Window};
};

TEST_F(ColorConverter, FillsTheOtherPagesAndCopiesTheResult)
{
    // The channels are entered one by one, and the last call converts 50, 62, 66. The page being
    // typed in isn't rewritten, so "062" keeps its zero.
    Convert(Rgb, "edtGreen", "062");
    Convert(Rgb, "edtBlue", "66");
    Convert(Rgb, "edtRed", "50");
    EXPECT_EQ(User.Text("lblStatus"), Regional("En yakın RAL · ΔE76 2,51"));
    EXPECT_EQ(User.Text("edtGreen"), "062");
    // The largest channel is 66, so cyan is (66 - 50) / 66 = 24.24 %.
    EXPECT_EQ(User.Text("edtCyan"), Regional("24,24"));
    EXPECT_EQ(User.Text("edtRal"), "RAL 7016 · Anthracite grey");
    EXPECT_EQ(User.Find("pnlSource").palette().window().color(), QColor(50, 62, 66));
    EXPECT_EQ(User.Find("pnlRal").palette().window().color(), QColor(56, 62, 66));

    User.Click("btnCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              Regional("sRGB: 50, 62, 66\r\nHEX: #323E42\r\nCMYK (%): C 24,24 · M 6,06 · Y 0 · K 74,12\r\n"
                       "RAL: RAL 7016 · Anthracite grey"));

    User.Type("edtRal", "9005");
    EXPECT_FALSE(User.IsEnabled("btnCopy"));
    // Joined, the two texts are empty only if both are. The input pages keep their last values.
    EXPECT_EQ(User.Text("edtHexResult") + User.Text("lblStatus"), "");
    EXPECT_EQ(User.Text("edtHex"), "#323E42");
    // Converting from RGB again must replace the 9005 left in the RAL field.
    Convert(Rgb, "edtRed", "50");
    EXPECT_EQ(User.Text("edtRal"), "RAL 7016 · Anthracite grey");
}

TEST_F(ColorConverter, BlackIsAllKeyAndTypedCmykIsKept)
{
    // Converts the untouched fields, which stand for black. With no channel above zero there is
    // nothing to divide by, so C, M and Y must come out as 0.
    User.Click("btnConvert");
    EXPECT_EQ(User.Text("edtCmykResult"), "C 0 · M 0 · Y 0 · K 100");
    EXPECT_EQ(User.Text("lblStatus"), Regional("En yakın RAL · ΔE76 4,15"));
    // Any cyan under full key is still black. Recomputing CMYK from RGB would lose the 40.
    Convert(Cmyk, "edtCyan", "40");
    EXPECT_EQ(User.Text("edtCmykResult"), "C 40 · M 0 · Y 0 · K 100");
}

TEST_F(ColorConverter, ReadsEveryNotation)
{
    // The order matters: the white row fills M, Y and K with 0, and the cyan rows after it rely on
    // that. 12.5 % cyan leaves 255 * 0.875 = 223, or DF.
    const std::tuple<TPage, const char*, QString, QString> cases[] = {
        {Hex, "edtHex", "383e42", "#383E42"},  {Ral, "edtRal", "ral 7016", "#383E42"},
        {Ral, "edtRal", "RAL9005", "#0E0E10"}, {Hex, "edtHex", " #FFffFF", "#FFFFFF"},
        {Cmyk, "edtCyan", "12,5%", "#DFFFFF"}, {Cmyk, "edtCyan", "%12.5", "#DFFFFF"},
        {Cmyk, "edtCyan", "50 %", "#80FFFF"},  {Ral, "edtRal", " 7016 ", "#383E42"}};
    for (const auto& [page, input, text, hex] : cases) {
        Convert(page, input, text);
        EXPECT_EQ(User.Text("edtHexResult"), hex) << text.toStdString();
    }
    User.Choose("cmbRal", 0);
    Convert(Ral, "edtRal", "7016");
    // Choosing the first entry again after a typed code must count as a change: copying is blocked
    // until the next conversion, which then uses the entry and not 7016.
    User.Choose("cmbRal", 0);
    EXPECT_FALSE(User.IsEnabled("btnCopy"));
    User.Click("btnConvert");
    EXPECT_EQ(User.Text("edtRgbResult"), "205, 186, 136");
    EXPECT_EQ(User.Text("lblStatus"), "Seçilen RAL rengi dönüştürüldü.");
}

TEST_F(ColorConverter, RefusesBadInputAndSelectsIt)
{
    // "7014" has the right form but isn't in the list. "0x3E42" has six characters, so its length
    // alone doesn't give it away.
    const std::tuple<TPage, const char*, QStringList, QString> cases[] = {
        {Rgb, "edtBlue", {"256", "-1", "1,5"}, "RGB kanallarına 0–255 arasında tam sayı girin."},
        {Cmyk, "edtBlack", {"100.01", "nan", "%5%", "0.001,5"}, "CMYK kanallarına %0–100 arasında bir değer girin."},
        {Ral, "edtRal", {"701", "70160", "7014"}, "Listeden bir renk seçin veya RAL 7016 gibi bir kod girin."},
        {Hex, "edtHex", {"#383E4", "383 E42", "0x3E42"}, "HEX rengi #383E42 gibi altı haneli girin."}};
    for (const auto& [page, input, texts, message] : cases) {
        for (const QString& text : texts) {
            Convert(page, input, text);
            EXPECT_EQ(User.Text("lblStatus"), message);
            // The whole input is selected, ready to be typed over.
            EXPECT_EQ(User.Find<QLineEdit>(input).selectedText(), text);
            EXPECT_FALSE(User.IsEnabled("btnCopy"));
        }
    }
}

TEST_F(ColorConverter, TheRalListDropsDownWithAScrollBar)
{
    auto& list = User.Find<QComboBox>("cmbRal");
    list.showPopup();
    // Lets the popup finish its layout before it is measured.
    QCoreApplication::processEvents();
    const QScrollBar* bar = list.view()->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // The height holds twelve whole rows; the integer division drops the rest.
    EXPECT_EQ(list.view()->height() / list.view()->sizeHintForRow(0), 12);
    list.hidePopup();
}
