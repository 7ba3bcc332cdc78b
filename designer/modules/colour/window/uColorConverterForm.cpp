/*
 * Converts a colour typed as RGB, CMYK, RAL or HEX into the other forms and shows the nearest RAL
 * colour beside it. ConvertClick reads the open tab into one TConversion, then fills the other
 * tabs and the result box from it. An edit runs ChangeInput, which empties the results, so they do
 * not stand beside input they were not made from. Input errors are raised while reading, before
 * anything is filled in, and end up in the status line.
 */
#include "designer/modules/colour/window/uColorConverterForm.h"

#include "common/uErrors.h"
#include "common/uFormat.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QProxyStyle>

namespace {

/// A list of 216 rows drops down as a list with a scroll bar: the style's menu-like one shows neither bar nor arrows.
class TListDropDown : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

QWidget* NewPage(std::initializer_list<QLayout*> fields)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    for (QLayout* field : fields)
        row->addLayout(field);
    return page;
}

QWidget* NewSwatch(const char* name)
{
    auto* swatch = new QFrame;
    swatch->setObjectName(name);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedHeight(56);
    return swatch;
}

// Takes no change handler, unlike the inputs: filling in a result must not clear the results.
QLineEdit* AddResultField(QFormLayout* fields, const char* name, const QString& caption)
{
    QLineEdit* edit = NewEdit(name, {});
    edit->setReadOnly(true);
    fields->addRow(caption, edit);
    return edit;
}

// Raises an input error for text that is no integer or lies outside 0 to 255. The dereference and
// the cast below rely on FailInput not returning.
std::uint8_t ReadRgbChannel(QLineEdit* edit)
{
    const auto value = ParseInteger(edit->text());
    if (!value || *value < 0 || *value > 255)
        FailInput(edit, "RGB kanallarına 0–255 arasında tam sayı girin.");
    return static_cast<std::uint8_t>(*value);
}

// Accepts fractions and a percent sign, so both "12.5" and "12.5%" can be typed. The limits 0 and
// 100 are included, which keeps CmykToRgb within a byte.
double ReadCmykChannel(QLineEdit* edit)
{
    const auto value = ParseFloatAnyMark(WithoutPercentSign(edit->text()));
    if (!value || *value < 0 || *value > 100)
        FailInput(edit, "CMYK kanallarına %0–100 arasında bir değer girin.");
    return *value;
}

// At most two decimals: 15.1515 becomes 15.15 and 0 stays "0". Just the text is shortened; the
// conversion keeps the full value.
QString FormatPercent(double value)
{
    return FormatFloat("0.##", value);
}

QColor ScreenColour(TRgbValue rgb)
{
    return {rgb.R, rgb.G, rgb.B};
}

} // namespace

TfrmColorConverter::TfrmColorConverter() : TToolWindow("Renk Dönüştürücü", {640, 620})
{
    QVBoxLayout* panel = AddToolPanel(this, windowTitle(), "RGB, CMYK, HEX ve RAL Classic değerlerini karşılaştırın.");
    panel->addWidget(NewInputBox());
    panel->addWidget(NewResultBox());
    panel->addWidget(
        NewNote("CMYK yaklaşık ve profilsiz hesaplanır. Üretim için RAL eşleşmesini fiziksel karteladan doğrulayın."));
    FixToolSize(this);
    // Needs both boxes, as it sets the first state of the result fields, the swatches and the copy
    // button.
    ClearResults();
}

QWidget* TfrmColorConverter::NewInputBox()
{
    edtRed = NewInput("edtRed", "0", 3);
    edtGreen = NewInput("edtGreen", "0", 3);
    edtBlue = NewInput("edtBlue", "0", 3);
    edtCyan = NewInput("edtCyan", "0", 10);
    edtMagenta = NewInput("edtMagenta", "0", 10);
    edtYellow = NewInput("edtYellow", "0", 10);
    edtBlack = NewInput("edtBlack", "0", 10);
    // Room for "#", six digits and one stray space, which TryHexToRgb trims.
    edtHex = NewInput("edtHex", "#000000", 8);

    cmbRal = NewChoice("cmbRal", {});
    On(cmbRal, &QComboBox::activated, [this] { ChangeInput(); }); // Even the same row again replaces a typed code.
    for (const TRalColor& color : RalColors())
        cmbRal->addItem(RalCaption(color));
    // Adding rows makes the first one current; this leaves the list without a choice.
    cmbRal->setCurrentIndex(-1);
    // Makes the list editable, and an edit in it runs ChangeInput like the other inputs. The
    // completer and the edit text below need this line edit, so it is set before them.
    cmbRal->setLineEdit(NewInput("edtRal", {}, 64));
    cmbRal->setCompleter(nullptr); // It would turn a mistyped "RAL 701" into another colour.
    // Otherwise Enter would add the typed text to the list as a new row.
    cmbRal->setInsertPolicy(QComboBox::NoInsert);
    cmbRal->setMaxVisibleItems(12);
    auto* listStyle = new TListDropDown;
    // setStyle does not take ownership, so the list becomes the parent and deletes the style with
    // itself.
    listStyle->setParent(cmbRal);
    cmbRal->setStyle(listStyle);
    cmbRal->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The result box does not exist yet, so setting text from code must not reach ChangeInput,
    // which clears the fields of that box.
    cmbRal->setEditText("7016");

    pagesInput = new QTabWidget;
    pagesInput->setObjectName("pagesInput");
    // Source() casts the tab number to TSource, so the tabs must be added in the order of that
    // enum.
    pagesInput->addTab(NewPage({Captioned("R", edtRed), Captioned("G", edtGreen), Captioned("B", edtBlue)}), "RGB");
    pagesInput->addTab(NewPage({Captioned("C (%)", edtCyan), Captioned("M (%)", edtMagenta),
                                Captioned("Y (%)", edtYellow), Captioned("K (%)", edtBlack)}),
                       "CMYK");
    pagesInput->addTab(NewPage({Captioned("RAL kodu veya listeden renk", cmbRal)}), "RAL Classic");
    pagesInput->addTab(NewPage({Captioned("Altı haneli HEX renk kodu", edtHex)}), "HEX");

    auto* actions = new QHBoxLayout;
    actions->addWidget(lblStatus = NewStatusLine(), 1);
    actions->addWidget(NewDefaultButton("btnConvert", "Dönüştür", [this] { ConvertClick(); }));

    auto* box = new QGroupBox("Kaynak renk");
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(pagesInput);
    layout->addLayout(actions);
    return box;
}

// The fields made here are more than display: CopyClick takes its text from them.
QWidget* TfrmColorConverter::NewResultBox()
{
    auto* swatches = new QHBoxLayout;
    swatches->addLayout(Captioned("Kaynak önizlemesi", pnlSource = NewSwatch("pnlSource")), 1);
    swatches->addLayout(Captioned("RAL önizlemesi", pnlRal = NewSwatch("pnlRal")), 1);

    auto* fields = new QFormLayout;
    edtRgbResult = AddResultField(fields, "edtRgbResult", "RGB");
    edtHexResult = AddResultField(fields, "edtHexResult", "HEX");
    edtCmykResult = AddResultField(fields, "edtCmykResult", "CMYK (%)");
    edtRalResult = AddResultField(fields, "edtRalResult", "RAL Classic");
    btnCopy = NewButton("btnCopy", "Sonucu Kopyala", [this] { CopyClick(); });
    btnCopy->setMinimumWidth(150);

    auto* box = new QGroupBox("Renk değerleri");
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(swatches);
    layout->addLayout(fields);
    layout->addWidget(btnCopy, 0, Qt::AlignRight);
    return box;
}

// Connects the field to ChangeInput, so editing one channel is enough to drop the results of the
// whole conversion.
QLineEdit* TfrmColorConverter::NewInput(const char* name, const QString& text, int maxLength)
{
    QLineEdit* edit = NewEdit(name, text, [this] { ChangeInput(); });
    edit->setMaxLength(maxLength);
    return edit;
}

// Clears the status too, since a message about the last conversion or a copy would no longer
// apply.
void TfrmColorConverter::ChangeInput()
{
    ClearResults();
    lblStatus->clear();
}

// Clears first, so a failed conversion leaves no old result behind. ReadSource finishes before the
// first field is written, so an error also leaves the inputs as typed. The status is set last,
// after the fields have been filled.
void TfrmColorConverter::ConvertClick()
{
    ChangeInput();
    try {
        const TConversion result = ReadSource();
        ShowInputs(result);
        ShowResults(result);
        // A RAL source is its own match, so a distance would say nothing there.
        lblStatus->setText(Source() == TSource::Ral ? "Seçilen RAL rengi dönüştürüldü."
                                                    : Format("En yakın RAL · ΔE76 %.2f", result.Ral.DeltaE));
    } catch (const EArgumentError& error) {
        lblStatus->setText(ErrorMessage(error));
    }
}

void TfrmColorConverter::CopyClick()
{
    // Copies the texts as shown, with rounded percentages. The button is enabled while these
    // fields are filled, and the doubled percent sign stands for a single one.
    QGuiApplication::clipboard()->setText(Format("sRGB: %s\r\nHEX: %s\r\nCMYK (%%): %s\r\nRAL: %s",
                                                 edtRgbResult->text(), edtHexResult->text(), edtCmykResult->text(),
                                                 edtRalResult->text()));
    lblStatus->setText("Renk değerleri panoya kopyalandı.");
}

TfrmColorConverter::TSource TfrmColorConverter::Source() const
{
    return static_cast<TSource>(pagesInput->currentIndex());
}

// Reads just the open tab; bad text on another tab does no harm. The result carries the colour in
// all forms, whichever one it came from.
TfrmColorConverter::TConversion TfrmColorConverter::ReadSource() const
{
    if (Source() == TSource::Ral) {
        const TRalColor ral = ReadRalInput();
        // The chosen colour is its own match with a DeltaE of 0. A search could return another
        // code if two colours shared the same RGB value.
        return {ral.Rgb, RgbToCmyk(ral.Rgb), {ral}};
    }
    if (Source() == TSource::Cmyk) {
        // Braces evaluate from left to right, so with several bad channels the leftmost is
        // reported. The RGB channels below behave the same.
        const TCmykValue cmyk{ReadCmykChannel(edtCyan), ReadCmykChannel(edtMagenta), ReadCmykChannel(edtYellow),
                              ReadCmykChannel(edtBlack)};
        const TRgbValue rgb = CmykToRgb(cmyk);
        // Keeps the typed inks instead of computing them back from RGB: C, M and Y of 50 without
        // black make a grey, which RgbToCmyk would return as K of about 50 and no inks.
        return {rgb, cmyk, NearestRalColor(rgb)};
    }
    const TRgbValue rgb = Source() == TSource::Hex
                              ? ReadHexInput()
                              : TRgbValue{ReadRgbChannel(edtRed), ReadRgbChannel(edtGreen), ReadRgbChannel(edtBlue)};
    return {rgb, RgbToCmyk(rgb), NearestRalColor(rgb)};
}

// The text of an editable list is that of its line edit, so this covers a picked caption as well
// as a typed code.
TRalColor TfrmColorConverter::ReadRalInput() const
{
    const auto color = TryTextToRal(cmbRal->currentText());
    if (!color)
        FailInput(cmbRal->lineEdit(), "Listeden bir renk seçin veya RAL 7016 gibi bir kod girin.");
    return *color;
}

TRgbValue TfrmColorConverter::ReadHexInput() const
{
    const auto rgb = TryHexToRgb(edtHex->text());
    if (!rgb)
        FailInput(edtHex, "HEX rengi #383E42 gibi altı haneli girin.");
    return *rgb;
}

// Gives the swatches the button colour of the palette, so that an empty swatch does not look like
// a result. The copy button goes off because its source fields are now empty.
void TfrmColorConverter::ClearResults()
{
    for (QLineEdit* edit : {edtRgbResult, edtHexResult, edtCmykResult, edtRalResult})
        edit->clear();
    for (QWidget* swatch : {pnlSource, pnlRal})
        SetBackground(swatch, palette().color(QPalette::Button));
    btnCopy->setEnabled(false);
}

// Fills the tabs other than the source, whose text stays as typed: "7016" is not replaced by its
// caption, and a long fraction is not rounded. After a conversion the tabs thus describe the same
// colour, except that the RAL tab holds the nearest match.
void TfrmColorConverter::ShowInputs(const TConversion& result)
{
    if (Source() != TSource::Rgb) {
        edtRed->setText(Format("%d", result.Rgb.R));
        edtGreen->setText(Format("%d", result.Rgb.G));
        edtBlue->setText(Format("%d", result.Rgb.B));
    }
    if (Source() != TSource::Cmyk) {
        edtCyan->setText(FormatPercent(result.Cmyk.C));
        edtMagenta->setText(FormatPercent(result.Cmyk.M));
        edtYellow->setText(FormatPercent(result.Cmyk.Y));
        edtBlack->setText(FormatPercent(result.Cmyk.K));
    }
    if (Source() != TSource::Hex)
        edtHex->setText(RgbToHex(result.Rgb));
    // Found by caption, as the rows were made with the same RalCaption. Selecting the row also
    // replaces the typed text.
    if (Source() != TSource::Ral)
        cmbRal->setCurrentIndex(cmbRal->findText(RalCaption(result.Ral.Color)));
}

// The left swatch shows the RGB value of the source, the right one the RAL colour. Both look alike
// for a RAL source; otherwise the difference illustrates the DeltaE in the status line.
void TfrmColorConverter::ShowResults(const TConversion& result)
{
    SetBackground(pnlSource, ScreenColour(result.Rgb));
    SetBackground(pnlRal, ScreenColour(result.Ral.Color.Rgb));
    edtRgbResult->setText(Format("%d, %d, %d", result.Rgb.R, result.Rgb.G, result.Rgb.B));
    edtHexResult->setText(RgbToHex(result.Rgb));
    edtCmykResult->setText(Format("C %s · M %s · Y %s · K %s", FormatPercent(result.Cmyk.C),
                                  FormatPercent(result.Cmyk.M), FormatPercent(result.Cmyk.Y),
                                  FormatPercent(result.Cmyk.K)));
    edtRalResult->setText(RalCaption(result.Ral.Color));
    // Enabled last, when the fields that CopyClick reads are all filled.
    btnCopy->setEnabled(true);
}
