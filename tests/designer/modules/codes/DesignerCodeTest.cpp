/*
 * Checks the symbols built for QR, EAN and Code 128, mostly by drawing them and reading them back
 * with the decoder behind Scan. Where a decoder would forgive a mistake, exact numbers are
 * compared instead: symbol sizes, guard bars, label positions and the SVG text. The last test goes
 * through BuildDesignerCode and the messages for content a symbol can't hold.
 */
#include "tests/designer/modules/codes/uScanner.h"
#include "tests/support/uTesting.h"

TEST(DesignerCode, AQrCodeCarriesItsTextUntrimmedUpToTheLimit)
{
    // The limit counts UTF-8 bytes: 1024 times "a" and 512 times the two-byte "ş" both fill it
    // exactly.
    for (const QString& text : {QString(" Işıklı Çağ ☀\n😀 "), QString(1024, u'a'), QString(512, u'ş')})
        EXPECT_EQ(Scan(BuildQrCode(text)), text);

    const TDesignerCode smallest = BuildQrCode(QString(41, u'7')); // Version 1 holds so many digits at level L only.
    // Version 1 is 21 modules wide, and a quiet zone of 4 on both sides makes 29. The first bar is
    // the top edge of a finder pattern, 7 modules joined into one rectangle.
    EXPECT_EQ(QSize(smallest.Width, smallest.Height), QSize(29, 29));
    EXPECT_EQ(smallest.Bars.front(), QRect(4, 4, 7, 1));
}

TEST(DesignerCode, EveryEanDigitDecodesInEverySet)
{
    for (int first = 0; first < 10; ++first) {
        for (const int size : {13, 8}) {
            // Ten start positions in the repeating digits bring each digit to each place. For
            // EAN-13 they also bring each leading digit, which isn't drawn as bars but selects the
            // patterns of the left half.
            const QString digits = QString("012345678901234567890").sliced(first, size - 1);
            const TDesignerCode code = BuildEanCode(u' ' + digits + u'\n', size);
            EXPECT_EQ(Scan(code), code.EncodedText);
            EXPECT_EQ(code.EncodedText.chopped(1), digits);
            // Passing the text with its check digit must give the same bars as passing it without.
            EXPECT_EQ(BuildEanCode(code.EncodedText, size).Bars, code.Bars);
        }
    }
}

TEST(DesignerCode, AnEanHasLongGuardsAndEachDigitUnderItsModules)
{
    const auto layoutOf = [](const TDesignerCode& code) {
        QString layout = QString("%1x%2 guards").arg(code.Width).arg(code.Height);
        for (const QRect& bar : code.Bars) {
            // Guard bars are told apart by their height, which stops 8 modules above the bottom of
            // the symbol.
            if (bar.height() == code.Height - 8)
                layout += QString(" %1").arg(bar.x());
        }
        for (const TDesignerCodeLabel& label : code.Labels)
            layout += QString(" %1@%2").arg(label.Text).arg(label.CenterX);
        return layout;
    };
    // The guards start at 11 after the left quiet zone. They take 3 modules and a digit takes 7,
    // so the second digit is centred at 11 + 3 + 3.5 = 17.5. The leading digit stands in the quiet
    // zone at 7.
    EXPECT_EQ(layoutOf(BuildEanCode("400638133393", 13)),
              "113x82 guards 11 13 57 59 103 105 4@7 0@17.5 0@24.5 6@31.5 3@38.5 8@45.5 1@52.5 "
              "3@64.5 3@71.5 3@78.5 9@85.5 3@92.5 1@99.5");
    EXPECT_EQ(layoutOf(BuildEanCode("9638507", 8)),
              "81x68 guards 7 9 39 41 71 73 9@13.5 6@20.5 3@27.5 8@34.5 5@46.5 0@53.5 7@60.5 4@67.5");
}

TEST(DesignerCode, EveryCode128ValueDecodesAsACharacterOrAsTheCheckSymbol)
{
    for (char16_t first = u' '; first <= u'~'; ++first) {
        // In set B the check value is (104 + first + 2 * second) mod 103. With "!" it runs from 3
        // to 97, with "A" from 67 over 102 and on to 58, so together the check symbol takes all
        // values from 0 to 102.
        for (const char* rest : {"!", "A"}) {
            const QString text = QChar(first) + QString(rest);
            EXPECT_EQ(Scan(BuildCode128(text)), text);
        }
    }
    const TDesignerCode longest = BuildCode128(QString(80, u'x'));
    EXPECT_EQ(Scan(longest), QString(80, u'x'));
    // 80 characters, start and check take 11 modules each and stop takes 13: 82 * 11 + 13 = 915,
    // plus two quiet zones of 10.
    EXPECT_EQ(QSize(longest.Width, longest.Height), QSize(935, 168));
}

TEST(DesignerCode, TheSvgHasTheTrueSizeAndEscapesItsLabel)
{
    TDesignerCode code = BuildCode128("<&>");
    // Two bars are enough to show the path syntax and keep the expected text short. The size comes
    // from the 88 x 77 modules at 0.33 mm, not from the bars.
    code.Bars.resize(2);
    EXPECT_EQ(
        SvgFileContent(code).toStdString(),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"29.04mm\" height=\"25.41mm\" viewBox=\"0 0 88 77\">\r\n"
        "<rect width=\"88\" height=\"77\" fill=\"#ffffff\"/>\r\n"
        "<path fill=\"#000000\" shape-rendering=\"crispEdges\" d=\"M10 0 h2 v64 h-2 Z M13 0 h1 v64 h-1 Z \"/>\r\n"
        "<text x=\"44\" y=\"74\" font-family=\"Arial, sans-serif\" font-size=\"9\" text-anchor=\"middle\" "
        "fill=\"#000000\">&lt;&amp;&gt;</text>\r\n</svg>\r\n");
}

TEST(DesignerCode, RefusesWhatASymbolCannotCarry)
{
    using enum TCodeKind;
    // "963 507" has seven characters, so it passes the length check and reaches the one for
    // digits. 513 times "ş" makes 1026 bytes.
    const std::tuple<TCodeKind, QString, QString> cases[] = {
        {Qr, " \t\x01", "QR kod için bir metin veya bağlantı girin."},
        {Qr, QString(513, u'ş'), "QR kod içeriği en fazla 1024 UTF-8 bayt olabilir."},
        {Ean8, "400638133393", "EAN-8 için 7 veya 8 rakam girin."},
        {Ean8, "963 507", "EAN barkodu yalnızca rakam içerir."},
        {Ean13, "4006381333932", "Kontrol hanesi hatalı. Beklenen son rakam: 1."},
        {Code128, "", "Code 128 için 1 ile 80 arasında karakter girin."},
        {Code128, QString(81, u'x'), "Code 128 için 1 ile 80 arasında karakter girin."},
        {Code128, "Ş", "Code 128 bu sürümde yalnızca yazdırılabilir ASCII karakterlerini destekler."},
        {TCodeKind(4), "x", "Kod türü geçersiz."}};
    for (const auto& row : cases)
        EXPECT_EQ(ErrorOf([&] { BuildDesignerCode(std::get<0>(row), std::get<1>(row)); }), std::get<2>(row));
}
