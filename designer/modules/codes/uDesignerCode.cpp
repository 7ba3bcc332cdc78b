/*
 * Turns a text into a QR, EAN or Code 128 symbol made of black rectangles and labels on a grid of
 * modules, and writes such a symbol as SVG. Each builder first checks its text, then lays out
 * strings of "1" and "0" modules, which AddBars turns into rectangles. QR patterns come from the
 * ZXing library, while the two barcode families are encoded here from tables. All positions stay
 * whole modules until ToSvg applies the module size in millimetres to the document's outer
 * dimensions.
 */
#include "designer/modules/codes/uDesignerCode.h"

#include "common/uErrors.h"
#include "common/uFormat.h"

#include <QStringList>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>

namespace {

constexpr int QrMaxBytes = 1024;
constexpr int QrQuietZone = 4;
constexpr double QrModuleMM = 0.8;

constexpr double BarcodeModuleMM = 0.33;
// The band under a barcode's bars, in modules.
constexpr int TextBandHeight = 13;
// Measured from the bottom of the bars, which leaves three modules of the band below the baseline
// for descenders.
constexpr int TextBaseline = 10;
constexpr int TextSize = 9;

constexpr int EanDigitWidth = 7;
constexpr int EanRightQuietZone = 7;
constexpr int EanGuardExtension = 5;
// Only the L patterns are stored, indexed by digit; EanModules derives the G and R patterns from
// them.
constexpr const char* EanSetL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
/// An EAN-13 carries its first digit in the choice of sets for the next six.
constexpr const char* EanLeftSets[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                       "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

constexpr int Code128MaxLength = 80;
constexpr int Code128QuietZone = 10;
constexpr int Code128MinBarHeight = 64;
constexpr int Code128Modulus = 103;
constexpr int Code128StartB = 104;
constexpr int Code128Stop = 106;
/// For each symbol value, the widths of bar, space, bar and so on.
constexpr const char* Code128Widths[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

/// Adds one bar for each run of "1" in a row of modules.
void AddBars(TDesignerCode& code, std::string_view modules, QPoint origin, int height)
{
    // A run that reaches the end has no following "0", so its end is cut to the length. "1101"
    // gives a bar of width 2 at 0 and one of width 1 at 3.
    for (auto start = modules.find('1'); start != modules.npos;) {
        const auto end = std::min(modules.find('0', start), modules.size());
        code.Bars.emplace_back(origin.x() + static_cast<int>(start), origin.y(), static_cast<int>(end - start), height);
        start = modules.find('1', end);
    }
}

void AddLabel(TDesignerCode& code, double centerX, int barHeight, const QString& text)
{
    code.Labels.push_back({centerX, static_cast<double>(barHeight + TextBaseline), TextSize, text});
}

ZXing::BitMatrix EncodeQr(const QString& text)
{
    constexpr int levelL = 1; // On the library's scale of 0 to 8.
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    // The margin is part of the returned matrix, so the caller adds no quiet zone of its own.
    writer.setEncoding(ZXing::CharacterSet::UTF8).setEccLevel(levelL).setMargin(QrQuietZone);
    try {
        return writer.encode(text.toStdString(), 0, 0); // The smallest size: one element per module.
    } catch (const std::exception&) {
        throw EArgumentError("Bu içerikten QR kod oluşturulamadı.");
    }
}

QString NormalizeEanDigits(const QString& text, int size)
{
    const QString digits = text.trimmed();
    if (digits.size() != size - 1 && digits.size() != size)
        throw EArgumentError(Format("EAN-%d için %d veya %d rakam girin.", size, size - 1, size));
    // This also refuses digits of other scripts, for which digitValue would still return a number.
    if (std::ranges::any_of(digits, [](QChar c) { return c < u'0' || c > u'9'; }))
        throw EArgumentError("EAN barkodu yalnızca rakam içerir.");

    // The weights alternate 3, 1, 3 from the last data digit leftwards, so one loop serves both
    // sizes. For 1234567 the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, and the check digit is 0.
    // The outer remainder turns a 10 into that 0.
    int sum = 0;
    for (int i = size - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += weight * digits[i].digitValue();
    const QString check = Format("%d", (10 - sum % 10) % 10);
    if (digits.size() == size && !digits.endsWith(check))
        throw EArgumentError(Format("Kontrol hanesi hatalı. Beklenen son rakam: %s.", check));
    return digits.first(size - 1) + check;
}

// R is the complement of L, and G is the reversed complement. Digit 0 gives 0001101 in L, 1110010
// in R and 0100111 in G. The digit must already be validated, because its value indexes the table.
std::string EanModules(QChar digit, char set)
{
    std::string modules = EanSetL[digit.digitValue()];
    if (set == 'G')
        std::ranges::reverse(modules);
    if (set != 'L')
        std::ranges::transform(modules, modules.begin(), [](char module) { return module == '1' ? '0' : '1'; });
    return modules;
}

// The widths alternate between bar and space, beginning with a bar: "211214" becomes 11010010000.
// Every symbol is 11 modules wide except the stop, which has 13 and ends with a bar.
std::string Code128Symbol(int value)
{
    std::string modules;
    bool bar = true;
    for (const char width : std::string_view(Code128Widths[value]))
        modules.append(width - '0', std::exchange(bar, !bar) ? '1' : '0');
    return modules;
}

// SVG takes a dot as the decimal mark, whatever the user's locale.
QString FormatSvgNumber(double value)
{
    return FormatGeneral(value, u'.');
}

// The ampersand goes first, or those of the other replacements would be escaped again. Quotes may
// stay, since the result is used as element text and not in an attribute.
QString XmlEscape(QString text)
{
    return text.replace(u'&', "&amp;").replace(u'<', "&lt;").replace(u'>', "&gt;");
}

} // namespace

TDesignerCode BuildDesignerCode(TCodeKind kind, const QString& text)
{
    switch (kind) {
    case TCodeKind::Qr:
        return BuildQrCode(text);
    case TCodeKind::Ean13:
        return BuildEanCode(text, 13);
    case TCodeKind::Ean8:
        return BuildEanCode(text, 8);
    case TCodeKind::Code128:
        return BuildCode128(text);
    }
    throw EArgumentError("Kod türü geçersiz.");
}

TDesignerCode BuildQrCode(const QString& text)
{
    // The test is also true for an empty text, so that is refused here too.
    if (std::ranges::all_of(text, [](QChar c) { return c <= u' '; }))
        throw EArgumentError("QR kod için bir metin veya bağlantı girin.");
    // The limit counts encoded bytes, not characters: a letter such as "ş" takes two.
    if (text.toUtf8().size() > QrMaxBytes)
        throw EArgumentError("QR kod içeriği en fazla 1024 UTF-8 bayt olabilir.");

    const ZXing::BitMatrix matrix = EncodeQr(text);
    TDesignerCode code{.Width = matrix.width(), .Height = matrix.height(), .ModuleMM = QrModuleMM, .EncodedText = text};
    // Each matrix row becomes bars one module high; rows are not merged vertically.
    for (int row = 0; row < code.Height; ++row) {
        std::string modules;
        for (int column = 0; column < code.Width; ++column)
            modules += matrix.get(column, row) ? '1' : '0';
        AddBars(code, modules, {0, row}, 1);
    }
    return code;
}

// Lays out guard, left digits, centre guard, right digits and guard from left to right. With the
// quiet zones an EAN-13 is 11 + 3 + 42 + 5 + 42 + 3 + 7 = 113 modules wide, and an EAN-8 is 7 + 3
// + 28 + 5 + 28 + 3 + 7 = 81.
TDesignerCode BuildEanCode(const QString& text, int size)
{
    const QString digits = NormalizeEanDigits(text, size);
    const bool ean13 = size == 13;
    // Gives 6 for an EAN-13, whose first digit has no bars of its own, and 4 for an EAN-8.
    const int half = size / 2;
    const int barHeight = ean13 ? 69 : 55;
    TDesignerCode code{.Height = barHeight + TextBandHeight, .ModuleMM = BarcodeModuleMM, .EncodedText = digits};

    // The left edge of the next element. Both lambdas advance it, so the order of their calls is
    // the layout.
    int x = ean13 ? 11 : 7;
    const auto addGuard = [&](std::string_view modules) {
        AddBars(code, modules, {x, 0}, barHeight + EanGuardExtension);
        x += static_cast<int>(modules.size());
    };
    // Draws only the first half of the group it is given, so the left call may pass all digits
    // that have bars.
    const auto addDigits = [&](const QString& group, std::string_view sets) {
        for (int i = 0; i < half; ++i, x += EanDigitWidth) {
            AddBars(code, EanModules(group[i], sets[i]), {x, 0}, barHeight);
            AddLabel(code, x + EanDigitWidth / 2.0, barHeight, group[i]);
        }
    };
    // The leading digit stands in the left quiet zone, centred four modules before the guard.
    if (ean13)
        AddLabel(code, x - 4, barHeight, digits.front());
    addGuard("101");
    addDigits(digits.last(2 * half), ean13 ? EanLeftSets[digits.front().digitValue()] : "LLLL");
    addGuard("01010");
    addDigits(digits.last(half), "RRRRRR");
    addGuard("101");
    code.Width = x + EanRightQuietZone;
    return code;
}

TDesignerCode BuildCode128(const QString& text)
{
    if (text.isEmpty() || text.size() > Code128MaxLength)
        throw EArgumentError("Code 128 için 1 ile 80 arasında karakter girin.");
    // Keeps each value within 0 to 94, which the subtraction of the space below relies on for its
    // table index.
    if (std::ranges::any_of(text, [](QChar c) { return c < u' ' || c > u'~'; }))
        throw EArgumentError("Code 128 bu sürümde yalnızca yazdırılabilir ASCII karakterlerini destekler.");

    // The start symbol counts with weight 1, like the first character. For "AB" the sum is 104 + 1
    // * 33 + 2 * 34 = 205, and 205 % 103 makes 102 the check symbol.
    std::string modules = Code128Symbol(Code128StartB);
    int checksum = Code128StartB;
    for (int i = 0; i < text.size(); ++i) {
        const int value = text[i].unicode() - ' ';
        modules += Code128Symbol(value);
        checksum += (i + 1) * value;
    }
    modules += Code128Symbol(checksum % Code128Modulus) + Code128Symbol(Code128Stop);

    const int width = static_cast<int>(modules.size()) + 2 * Code128QuietZone;
    // Bars grow with the symbol once it is 390 modules wide; below that the minimum height holds.
    const int barHeight = std::max(width / 6, Code128MinBarHeight);
    TDesignerCode code{
        .Width = width, .Height = barHeight + TextBandHeight, .ModuleMM = BarcodeModuleMM, .EncodedText = text};
    AddBars(code, modules, {Code128QuietZone, 0}, barHeight);
    AddLabel(code, width / 2.0, barHeight, text);
    return code;
}

QString TDesignerCode::ToSvg() const
{
    QString path;
    // All bars share one path of closed rectangles. A bar at 4, 0 of 2 by 3 becomes "M4 0 h2 v3
    // h-2 Z".
    for (const QRect& bar : Bars)
        path += Format("M%d %d h%d v%d h%d Z ", bar.x(), bar.y(), bar.width(), bar.height(), -bar.width());

    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8"?>)"};
    // The size is in millimetres and the view box in modules, which sets the scale: 113 modules of
    // 0.33 give 37.29 mm.
    lines << Format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%smm" height="%smm" viewBox="0 0 %d %d">)",
                    FormatSvgNumber(Width * ModuleMM), FormatSvgNumber(Height * ModuleMM), Width, Height);
    lines << Format(R"(<rect width="%d" height="%d" fill="#ffffff"/>)", Width, Height);
    lines << Format(R"(<path fill="#000000" shape-rendering="crispEdges" d="%s"/>)", path);
    for (const TDesignerCodeLabel& label : Labels) {
        lines << Format(R"(<text x="%s" y="%s" font-family="Arial, sans-serif" font-size="%s" text-anchor="middle" )"
                        R"(fill="#000000">%s</text>)",
                        FormatSvgNumber(label.CenterX), FormatSvgNumber(label.Baseline), FormatSvgNumber(label.Size),
                        XmlEscape(label.Text));
    }
    lines << "</svg>";
    return lines.join("\r\n") + "\r\n";
}

QByteArray SvgFileContent(const TDesignerCode& code)
{
    return "\xEF\xBB\xBF" + code.ToSvg().toUtf8();
}
