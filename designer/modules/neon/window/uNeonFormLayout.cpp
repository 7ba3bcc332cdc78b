/*
 * Builds the designer's window in code and wires its controls to the handlers of TfrmNeon. The
 * constructor stacks header, settings, guide and workspace, and the builders store the widgets
 * needed later in the members. Those pointers are unset until then, so SetSources, which reaches
 * lists, buttons and preview, has to be the last step. Controls that affect the routes lead to
 * SettingsChanged, which refreshes the guide text and empties the routes.
 */
#include "common/ui/uDialogs.h"
#include "common/ui/uScreenFit.h"
#include "designer/modules/neon/window/uNeonForm.h"
#include "designer/modules/shared/uToolPanel.h"

namespace {

constexpr QMargins PanelMargins(22, 10, 22, 10);
constexpr int HelpButtonSide = 22;

// Any mode but Around gets the text for Inside, which is enough for the two values that
// GeneralMode returns.
const char* GeneralGuide(TNeonMode mode)
{
    if (mode == TNeonMode::Around)
        return "Etrafına dizmek için dolgulu şekilleri seçin. Harf boşluklarının çevresi de dönülecekse “İç konturları ekle”yi işaretleyin.\n"
               "Dönmesini istemediğiniz ayrıntıları CorelDRAW’da ayrı açık eğri olarak çizin. Örneğin hamburgerin ekmeği kontur, yeşil dalgası hazır hat olabilir.";
    return "İçine dizmek için dolgulu harf veya şekli seçin. Merkez hattı otomatik önerilir. Dallanan harflerde parçaları önizlemede kontrol edin.\n"
           "Kesin bir güzergâh istiyorsanız merkez çizgilerini CorelDRAW’da ayrı eğriler olarak çizin ve onları seçin.";
}

// The last text is for following the shape's own lines; UpdateGuide sends General to GeneralGuide,
// so it does not arrive here.
const char* PartGuide(TNeonMode mode)
{
    if (mode == TNeonMode::Around)
        return "Seçili nesne etrafından döner. Çizginin dolgusunu kaldırırsanız araç çizginin mevcut yolunu izler.";
    if (mode == TNeonMode::Inside)
        return "Seçili nesnede merkez hattı hesaplanır. Kapalı dolgu gerekir. Açık ve dolgusuz eğriler kendi hattını izler.";
    return "Seçili nesnenin mevcut eğrileri kullanılır. Her alt eğri kendi neon hattı olarak kalır.";
}

} // namespace

TfrmNeon::TfrmNeon(TPlatform platform)
    : TToolWindow("Neon LED Dizimi - Dralvo", {1064, 744}, {920, 680}), FPlatform(platform)
{
    // Comes before BuildWorkspace, which measures font() for the height of the route details.
    setFont(UiFont(NeonFontPixels));
    SetBackground(this, NeonWindowColor);
    lblStatus = NewWrappedLabel("Neon uygulanacak yazı veya eğrileri CorelDRAW’da seçin.", "lblStatus");
    lblStatus->setContentsMargins(PanelMargins - QMargins(0, PanelMargins.top(), 0, 0));

    auto* page = new QVBoxLayout;
    page->setContentsMargins({});
    page->setSpacing(0);
    page->addWidget(
        NewToolHeader("Neon LED Dizimi", "CorelDRAW  /  Vektör seçimi ve LED hatları", NeonBackdrop, NeonPaleText));
    page->addWidget(pnlSettings = BuildSettings());
    page->addWidget(BuildGuide());
    page->addWidget(pnlWorkspace = BuildWorkspace(), 1);
    SetScrollingPage(*this, page, lblStatus); // The traced length stays in sight on a small screen.
    // Brings the window into its starting state: no parts, no routes, export disabled and the
    // guide for the general mode.
    SetSources({});
}

QWidget* TfrmNeon::BuildSettings()
{
    auto* commands = new QHBoxLayout;
    // GeneralMode takes the first entry for Around and the other for Inside, so their order
    // matters.
    commands->addWidget(
        cboMode = NewChoice("cboMode", {"Etrafına Neon Diz", "İçine Neon Diz"}, [this] { SettingsChanged(); }), 1);
    commands->addWidget(NewButton("btnRead", "CorelDRAW Seçimini Oku", [this] { ReadClick(); }), 1);
    commands->addWidget(NewButton("btnCalculate", "Hesapla", [this] { CalculateClick(); }), 1);
    commands->addWidget(btnExport = NewButton("btnExport", "CorelDRAW’a Aktar", [this] { ExportClick(); }), 1);
    commands->addWidget(NewButton("btnPhoto", "Görselden Neon", [this] { PhotoClick(); }), 1);
    // Relies on the row holding only widgets; for a spacer or a nested layout widget() would be
    // null.
    for (int i = 0; i < commands->count(); ++i)
        commands->itemAt(i)->widget()->setMinimumHeight(NeonButtonHeight);

    auto* options = new QVBoxLayout;
    // chkStartCorel has no handler because it is read only when a request is made, while chkHoles
    // changes which routes come out and so clears them.
    options->addWidget(chkStartCorel = NewCheckBox("chkStartCorel", "Kapalıysa CorelDRAW’ı aç", true));
    options->addWidget(chkHoles = NewCheckBox("chkHoles", "İç konturları ekle", false, [this] { SettingsChanged(); }));

    QPushButton* offsetHelp = NewHelpButton(
        "btnOffsetHelp", "Dış ofset hakkında yardım",
        "Etrafına Neon Diz modunda hattı dolgulu şeklin dış sınırından uzaklaştırır. 3 mm girersen hat dış kenardan 3 mm ötede ilerler. 0 girersen doğrudan konturu izler.");
    QPushButton* radiusHelp = NewHelpButton(
        "btnRadiusHelp", "Minimum yarıçap hakkında yardım",
        "Neon şeridin ne kadar dar dönebileceğini kontrol eder. 30 mm girersen uygulama daha dar dönüşler için uyarı verir. Köşeleri otomatik yuvarlamaz. 0, bu kontrolü kapatır.");
    QPushButton* runHelp = NewHelpButton(
        "btnRunHelp", "Azami hat hakkında yardım",
        "Tek bir kesintisiz neon parçasının uzunluk sınırıdır. 5000 mm girersen 5 metreyi aşan her hat için uyarı verir. Hatlar otomatik bölünmez. 0, bu kontrolü kapatır.");
    auto* values = new QHBoxLayout;
    values->addLayout(options);
    values->addSpacing(8);
    values->addLayout(BuildSetting("Dış ofset (mm)", edtOffset, "edtOffset", offsetHelp), 1);
    values->addLayout(BuildSetting("Min. yarıçap (mm)", edtRadius, "edtRadius", radiusHelp), 1);
    values->addLayout(BuildSetting("Kesim adımı (mm)", edtCut, "edtCut", nullptr), 1);
    values->addLayout(BuildSetting("Azami hat (mm)", edtRun, "edtRun", runHelp), 1);

    auto* rows = new QVBoxLayout;
    rows->addLayout(commands);
    rows->addLayout(values);
    return NewPanel("pnlSettings", qRgb(255, 255, 255), rows, PanelMargins);
}

// Stacks a caption row over an edit box and hands the box back through the edit reference, so the
// same code fills all four members. A null help pointer gives a caption without a button.
QLayout* TfrmNeon::BuildSetting(const QString& caption, QLineEdit*& edit, const char* name, QPushButton* help)
{
    QLabel* label = NewLabel(caption);
    label->setFixedHeight(HelpButtonSide); // The boxes line up, with a help button or without.
    auto* heading = new QHBoxLayout;
    heading->addWidget(label);
    if (help)
        heading->addWidget(help);
    heading->addStretch();
    // Starts at 0, which by the help texts turns off the radius and length checks and puts the
    // offset line on the contour.
    edit = NewEdit(name, "0", [this] { SettingsChanged(); });
    edit->setAccessibleName(caption);

    auto* setting = new QVBoxLayout;
    setting->setSpacing(3);
    setting->addLayout(heading);
    setting->addWidget(edit);
    return setting;
}

QPushButton* TfrmNeon::NewHelpButton(const char* name, const QString& hint, const QString& help)
{
    // The text is captured by copy, as the click comes long after the reference has gone.
    QPushButton* button = NewButton(name, "?", [this, help] { ShowInformation(this, help); });
    button->setToolTip(hint);
    button->setFixedSize(HelpButtonSide, HelpButtonSide);
    return button;
}

QWidget* TfrmNeon::BuildGuide()
{
    auto* lines = new QVBoxLayout;
    lines->addWidget(NewHeading("Çizimi nasıl hazırlamalı?", 16));
    lines->addWidget(lblGuide = NewWrappedLabel({}, "lblGuide"));
    QWidget* guide = NewPanel("", qRgb(219, 235, 244), lines, PanelMargins);
    // NewPanel sets a spacing of 8, so the tighter one must follow it.
    lines->setSpacing(3);
    return guide;
}

QWidget* TfrmNeon::BuildWorkspace()
{
    auto* lists = new QVBoxLayout;
    lists->addWidget(NewLabel("Kaynak nesneler"));
    // The stretch factors share the spare height between the two lists at 2 to 3: of 500 pixels,
    // about 200 and 300.
    lists->addWidget(lstParts = NewList("lstParts", [this] { PartSelected(); }), 2);
    // A mode is its position here; adding or moving an entry without changing TNeonMode would
    // store the wrong mode.
    lists->addWidget(cboPartMode =
                         NewChoice("cboPartMode",
                                   {"Genel ayarı kullan", "Etrafına Neon Diz", "İçine Neon Diz", "Mevcut çizgiyi izle"},
                                   [this] { PartModeChanged(); }));
    lists->addWidget(NewLabel("Hesaplanan hatlar"));
    lists->addWidget(lstRoutes = NewList("lstRoutes", [this] { RouteSelected(); }), 3);
    for (QListWidget* list : {lstParts, lstRoutes})
        list->setTextElideMode(Qt::ElideMiddle); // A row ends with its kind or its length.
    lists->addWidget(lblRouteDetails = NewWrappedLabel({}, "lblRouteDetails"));
    // Room for all four lines, so that the list does not change its height under the mouse.
    lblRouteDetails->setMinimumHeight(4 * QFontMetrics(font()).lineSpacing());
    lblRouteDetails->setAlignment(Qt::AlignTop);
    QWidget* side = NewPanel("", NeonWindowColor, lists, {});
    lists->setSpacing(5);
    // The fixed side column leaves extra width to the preview, which alone stretches.
    side->setFixedWidth(330);

    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(btnSplit = NewButton("btnSplit", "Hattı böl", [this] { SplitClick(); }));
    // RouteSelected swaps the label between two texts of different length; the minimum width evens
    // out the button's size.
    btnSplit->setMinimumSize(170, NeonButtonHeight);
    toolBar->addStretch();
    toolBar->addWidget(lblLegend = NewLabel({}, "lblLegend"));
    Preview = new TMouseBox("Preview", [this](QPainter& painter) { PreviewPaint(painter); });
    // OnDrag and OnUp stay unset, and TMouseBox skips a handler that is unset.
    Preview->OnDown = [this](QPoint at) { PreviewMouseDown(at); };
    auto* drawing = new QVBoxLayout;
    drawing->addLayout(toolBar);
    drawing->addWidget(Preview, 1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(side);
    columns->addSpacing(6);
    columns->addLayout(drawing, 1);
    return NewPanel("pnlWorkspace", NeonWindowColor, columns, PanelMargins);
}

// Photo sources are handled first because their modes cannot be chosen part by part. Otherwise a
// part's own mode decides: with Around as the main choice, a part set to Inside shows the Inside
// text, and one left at General shows the Around text.
void TfrmNeon::UpdateGuide()
{
    if (!FPhotoRoutes.empty()) {
        lblLegend->setText("Örnek renkleri  ·  Sarı seçili hat");
        lblGuide->setText(
            "Görselden gelen hatlar seçtiğin gerçek ene göre ölçülendirildi. Kesim ve büküm değerlerini girip Hesapla’ya basabilirsin.\n"
            "Hattı bölmek veya birleşim noktası seçmek için önce listeden bir hat seç.");
        return;
    }
    lblLegend->setText("Gri kaynak  ·  Yeşil neon  ·  Sarı seçili hat");
    const TNeonMode partMode = SelectedPartMode();
    lblGuide->setText(partMode == TNeonMode::General ? GeneralGuide(GeneralMode()) : PartGuide(partMode));
}
