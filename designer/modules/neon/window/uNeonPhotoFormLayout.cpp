/*
 * Builds the photo window's controls and connects them to their handlers. The constructor
 * assembles the tools, route list, canvas and status bar, each builder storing the pointers the
 * handlers use later. Its closing ResetTrace puts the buttons into the state for no photo.
 * RouteDraw is called later, for each row whenever the route list is refilled.
 */
#include "common/ui/uScreenFit.h"
#include "designer/modules/neon/window/uNeonPhotoForm.h"

#include <QPainter>

namespace {

constexpr QMargins PanelMargins(12, 10, 12, 10);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr int RowHeight = 23;
constexpr QSize SwatchSize(13, 17);

} // namespace

TfrmNeonPhoto::TfrmNeonPhoto(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("Görselden Neon Hattı Çıkar");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(true);
    setFont(UiFont(NeonFontPixels));
    setMinimumSize(930, 620);
    resize(1050, 724);

    auto* page = new QVBoxLayout;
    page->setContentsMargins({});
    page->setSpacing(0);
    page->addWidget(BuildTools());
    auto* middle = new QHBoxLayout;
    page->addLayout(middle, 1);
    middle->addWidget(BuildRouteList());
    middle->addLayout(BuildCanvas(), 1);
    SetScrollingPage(*this, page, BuildStatus()); // "Neon hatlarını kullan" and "Vazgeç" stay in sight.
    // Widgets in a layout get their parent only when the layout is installed on a widget, so this
    // search has to follow SetScrollingPage to find the buttons.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setMinimumHeight(NeonButtonHeight);
    // Must stay last: it touches the buttons, the list, Baseline and Preview, which come from
    // different builders.
    ResetTrace();
}

QWidget* TfrmNeonPhoto::BuildTools()
{
    auto* commands = new QHBoxLayout;
    commands->addWidget(NewButton("btnOpen", "Görsel aç", [this] { OpenClick(); }));
    commands->addWidget(btnCrop = NewButton("btnCrop", "Alan seç", [this] { CropClick(); }));
    commands->addWidget(btnSample = NewButton("btnSample", "Renk örneği al", [this] { SampleClick(); }));
    commands->addWidget(btnResetColors =
                            NewButton("btnResetColors", "Renkleri temizle", [this] { ResetColorsClick(); }));
    commands->addWidget(btnTrace = NewButton("btnTrace", "İzle", [this] { TraceClick(); }));

    // The captions must keep the order of TMethod, because currentIndex() is compared with its
    // values directly: BrightAreas is 1, the second caption.
    cmbMethod = NewChoice("cmbMethod", {"Tüp merkezini izle", "Parlak alanları izle", "Yan yana karşılaştır"},
                          [this] { MethodChanged(); });
    cmbMethod->setCurrentIndex(BrightAreas);
    // A change here drops the traced routes, as they no longer match the value shown.
    edtSensitivity = NewEdit("edtSensitivity", "55", [this] { SensitivityChanged(); });
    // Has no callback: the width is read only in UseClick, so changing it keeps the trace.
    edtWidth = NewEdit("edtWidth", {});
    chkBezier = NewCheckBox("chkBezier", "Bézier eğrileri", false, [this] { BezierClick(); });
    auto* values = new QHBoxLayout;
    values->addLayout(Captioned("İzleme yöntemi", cmbMethod), 2);
    values->addLayout(Captioned("Hassasiyet (0–100)", edtSensitivity), 1);
    values->addLayout(Captioned("Hedef iz eni (mm)", edtWidth), 1);
    values->addWidget(chkBezier, 1, Qt::AlignBottom);

    auto* rows = new QVBoxLayout;
    rows->addLayout(commands);
    rows->addLayout(values);
    QWidget* panel = NewPanel("", White, rows, PanelMargins);
    panel->setMinimumHeight(112);
    return panel;
}

QWidget* TfrmNeonPhoto::BuildRouteList()
{
    auto* column = new QVBoxLayout;
    column->addWidget(NewLabel("Algılanan hatlar", "lblRoutes"));
    column->addWidget(lstRoutes = NewList(
                          "lstRoutes", [this] { RouteSelect(); }, RowHeight),
                      1);
    // Matches the pixmap made in RouteDraw, so the swatch is shown at its own size.
    lstRoutes->setIconSize(SwatchSize);
    column->addWidget(btnDelete = NewButton("btnDelete", "Seçili hattı kaldır", [this] { DeleteClick(); }));
    column->addWidget(btnJoin = NewButton("btnJoin", "Açık uçları birleştir", [this] { JoinClick(); }));
    QWidget* panel = NewPanel("", NeonWindowColor, column, PanelMargins);
    panel->setFixedWidth(228);
    return panel;
}

QLayout* TfrmNeonPhoto::BuildCanvas()
{
    // The preview takes mouse input through three callbacks: press, drag and release. Baseline
    // below is a plain paint box with none, so the comparison result can be looked at but not
    // edited.
    Preview = new TMouseBox("Preview", [this](QPainter& painter) { PreviewPaint(painter); });
    Preview->OnDown = [this](QPoint at) { PreviewDown(at); };
    Preview->OnDrag = [this](QPoint at) { PreviewMove(at); };
    Preview->OnUp = [this](QPoint at) { PreviewUp(at); };
    Baseline = new TPaintBox("Baseline", [this](QPainter& painter) { BaselinePaint(painter); });
    // Equal stretch gives both boxes the same width when comparing. A hidden widget takes no room
    // in a layout, so Preview fills the row once ResetTrace hides Baseline.
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Preview, 1);
    boxes->addWidget(Baseline, 1);

    QLabel* guide = NewLabel(" Siyah hat algılanan izi, sarı hat seçili izi gösterir.", "lblGuide");
    SetBackground(guide, NeonWindowColor);
    guide->setContentsMargins(0, PanelMargins.top(), 0, 8);
    auto* canvas = new QVBoxLayout;
    canvas->addWidget(guide);
    canvas->addLayout(boxes, 1);
    return canvas;
}

QWidget* TfrmNeonPhoto::BuildStatus()
{
    auto* row = new QHBoxLayout;
    // The stretch lets the wrapped text take the spare width and keeps the buttons at the right.
    row->addWidget(lblStatus = NewWrappedLabel("Tabelanın görselini aç.", "lblStatus"), 1);
    row->addWidget(btnUse = NewButton("btnUse", "Neon hatlarını kullan", [this] { UseClick(); }));
    btnUse->setMinimumWidth(190);
    // Closes the dialog without assigning FOutput, so the caller must check the dialog's result
    // before using Output().
    row->addWidget(NewButton("btnCancel", "Vazgeç", [this] { reject(); }));
    QWidget* panel = NewPanel("", White, row, PanelMargins);
    panel->setMinimumHeight(65);
    return panel;
}

void TfrmNeonPhoto::RouteDraw(QListWidgetItem& item, const TNeonPhotoRoute& route) const
{
    // Rows carry a swatch only once at least one ink has been sampled.
    if (FInks.empty())
        return;
    QPixmap swatch(SwatchSize);
    swatch.fill(Qt::darkGray);
    // Leaves a one-pixel grey border, so 13 by 17 holds 11 by 15 of colour. The temporary painter
    // ends with this statement, as it must before the pixmap is copied into the icon.
    QPainter(&swatch).fillRect(swatch.rect().adjusted(1, 1, -1, -1), route.Color);
    QIcon icon(swatch);
    icon.addPixmap(swatch, QIcon::Selected); // Else the highlight would tint it.
    item.setIcon(icon);
}
