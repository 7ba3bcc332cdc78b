/*
 * Builds the form's widgets top down and wires them to its handlers. CreateControls stacks the
 * header, a middle row and the status bar; the other builders create one part each, store the
 * controls the form needs later in its fields and return the part for the caller's layout to
 * adopt. User actions go out through RunCommand, CancelClick, SettingsChanged,
 * GroupPlacementChange and UpdateControls. The fields are null until their builder has run, so
 * CreateControls must come before code that uses them.
 */
#include "designer/connectors/windows/uSheetRowPreview.h"
#include "designer/connectors/windows/uTavrixingForm.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// A floor, not the final minimum: CreateControls raises the height when the layout needs more.
constexpr QSize SmallestSize(1040, 560);
constexpr int HeaderHeight = 88;
constexpr int ActionColumnWidth = 248;
constexpr int ListHeight = 120;
constexpr int LogHeight = 140;
constexpr int ButtonHeight = 30;
constexpr int Padding = 12;

// The fixed height has to hold both labels: 88 less the margins of 14 and 16 leaves 58 pixels for
// them and the spacing between.
QWidget* NewHeader()
{
    QLabel* title = NewHeading("Corel Nesting", 24);
    SetTextColour(title, Qt::white);
    QLabel* subtitle = NewWrappedLabel("Gerçek kontur yerleşimi ve özgün vektörlerle aktarım");
    SetTextColour(subtitle, QColor(192, 192, 192));

    auto* header = new QWidget;
    header->setFixedHeight(HeaderHeight);
    SetBackground(header, QColor(24, 36, 48));
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(20, 14, 20, 16);
    rows->addWidget(title);
    rows->addWidget(subtitle);
    return header;
}

QTableWidget* NewShapeList()
{
    // The order matters: the form's GroupModeColumn is 3, the index of "Yerleşim sınırı", so a
    // column inserted before it means changing that constant too. The widths add up to 920 pixels.
    const std::pair<const char*, int> columns[] = {
        {"ID", 65},     {"Ad", 130},    {"Tür", 95},     {"Yerleşim sınırı", 120}, {"Katman", 120},
        {"X (mm)", 80}, {"Y (mm)", 80}, {"En (mm)", 80}, {"Boy (mm)", 80},         {"Açı (°)", 70}};
    auto* list = new QTableWidget(0, std::size(columns));
    list->setObjectName("FShapes");
    for (int column = 0; column < std::ssize(columns); ++column) {
        list->setHorizontalHeaderItem(column, new QTableWidgetItem(columns[column].first));
        list->setColumnWidth(column, columns[column].second);
    }
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->verticalHeader()->hide();
    // Rows follow the font: a text height of 16 gives rows of 20 pixels.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At most one row can be selected, which lets SelectedRow answer with a single index or -1.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // At the smallest window width less than 1040 - 248 = 792 pixels remain for 920 pixels of
    // columns, so the list does scroll sideways; moving by pixels avoids jumps of a whole column.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab moves on to the next control instead of walking through the cells.
    list->setTabKeyNavigation(false);
    list->setWordWrap(false);
    list->setFixedHeight(ListHeight);
    return list;
}

} // namespace

// The minimum size is computed last, when all rows are in the layout, because wrapped labels make
// the height depend on the width. The larger value wins in each dimension: a layout that needs 640
// pixels gives 1040 x 640, one that needs 500 keeps 1040 x 560.
void TfrmTavrixing::CreateControls()
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    rows->addWidget(NewHeader());
    auto* middle = new QHBoxLayout;
    rows->addLayout(middle, 1);
    middle->addWidget(NewActionColumn());
    middle->addWidget(NewContent(), 1);
    rows->addWidget(NewStatusBar());

    // The whole action column stays visible, whatever the font.
    setMinimumSize(SmallestSize.expandedTo({0, rows->minimumHeightForWidth(SmallestSize.width())}));
}

// Controls appear in the order in which they are added here. The request buttons differ only in
// the command they hand to RunCommand, while cancelling has a handler of its own.
QWidget* TfrmTavrixing::NewActionColumn()
{
    auto* column = new QWidget;
    column->setFixedWidth(ActionColumnWidth);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(Padding, Padding, Padding, Padding);
    const auto addButton = [rows](const char* name, const QString& caption, THandler clicked) {
        QPushButton* button = NewButton(name, caption, std::move(clicked));
        button->setMinimumHeight(ButtonHeight);
        rows->addWidget(button);
        return button;
    };

    FConnect = addButton("btnConnect", "CorelDRAW’a Bağlan", [this] { RunCommand(ccConnect); });
    FAllowStart = NewCheckBox("FAllowStart", "CorelDRAW kapalıysa başlat", false);
    rows->addWidget(FAllowStart);
    FRead = addButton("btnRead", "Seçili Nesneleri Al", [this] { RunCommand(ccReadSelection); });
    rows->addLayout(NewSettingsGrid());
    FHoles = NewCheckBox("FHoles", "Deliklerin içine de yerleştir", true, [this] { SettingsChanged(); });
    rows->addWidget(FHoles);
    FNest = addButton("btnNest", "Nesting Başlat", [this] { RunCommand(ccNest); });
    FExport = addButton("btnCopy", "Nesting Sonucunu Corel’e Aktar", [this] { RunCommand(ccExportNest); });
    FCancel = addButton("btnCancel", "İptal", [this] { CancelClick(); });
    rows->addWidget(NewWrappedLabel(
        "Toplam aralık = ilave aralık + bıçak genişliği. Sonuçlar Corel belgesinin sağına kopyalanır.", "FNote"));
    // Takes up the spare height, so the controls stay together at the top.
    rows->addStretch();
    return column;
}

QLayout* TfrmTavrixing::NewSettingsGrid()
{
    auto* grid = new QGridLayout;
    const auto addEdit = [this, grid](const char* name, const QString& caption, const QString& text) {
        QLineEdit* edit = NewEdit(name, text, [this] { SettingsChanged(); });
        QVBoxLayout* cell = Captioned(caption, edit);
        // Relies on Captioned putting the caption first in the cell; an item there that is no
        // widget would yield a null pointer.
        cell->itemAt(0)->widget()->setFont(UiFont(12));
        // The count before the insertion gives the position, two cells to a row: the third edit
        // sees 2 and lands in row 1, column 0. Anything else added to this grid would shift the
        // edits after it.
        grid->addLayout(cell, grid->count() / 2, grid->count() % 2);
        return edit;
    };
    // Ties an edit to its member of TNestSettings. The label is both caption and name in errors,
    // and only its pointer is kept, so pass string literals.
    const auto addField = [&](const char* name, const char* label, const QString& text,
                              double TNestSettings::*setting) {
        FFields.push_back({addEdit(name, label, text), label, setting});
    };

    addField("FWidth", "Levha eni (mm)", "1000", &TNestSettings::SheetWidth);
    addField("FHeight", "Levha boyu (mm)", "2000", &TNestSettings::SheetHeight);
    // Added by hand because its name in an error is longer than its caption and the edit also gets
    // a tooltip.
    QLineEdit* gap = addEdit("FGap", "İlave aralık (mm)", "9");
    gap->setToolTip("Net aralık = ilave parça aralığı + bıçak genişliği");
    FFields.push_back({gap, "İlave parça aralığı (mm)", &TNestSettings::Clearance});
    addField("FBorder", "Kenar boşluğu (mm)", "9", &TNestSettings::BorderGap);
    addField("FRotation", "Dönüş adımı (°)", "90", &TNestSettings::RotationStep);
    addField("FSearch", "Arama adımı (mm)", "10", &TNestSettings::SearchStep);
    addField("FSeconds", "Levha süresi (sn)", "30", &TNestSettings::TimeLimitSeconds);
    addField("FTolerance", "Eğri toleransı (mm)", "0.1", &TNestSettings::FlattenTolerance);
    // The knife width and the quantity stay out of FFields, so a loop over that list does not
    // reach them.
    FKnife = addEdit("FKnife", "Bıçak genişliği (mm)", "0");
    FQuantity = addEdit("FQuantity", "Üretim adedi", "1");
    // Digits only, so no sign or decimal point can be typed. Empty text, 0 and digit runs too long
    // for an int still pass, so the validator alone does not guarantee a usable quantity.
    FQuantity->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), FQuantity));
    FQuantity->setToolTip("Tek nesne veya grup için toplam kopya adedi");
    return grid;
}

QWidget* TfrmTavrixing::NewContent()
{
    auto* upper = new QWidget;
    auto* rows = new QVBoxLayout(upper);
    rows->setContentsMargins({});
    FDocument = NewHeading("Henüz seçim okunmadı.", 13, "FDocument");
    FDocument->setMinimumWidth(1); // A long file name is cut off rather than widening the content.
    rows->addWidget(FDocument);
    rows->addWidget(NewLabel("mm / Tekerlek: yakınlaştır / Sürükle: kaydır / Çift tık: tüm levhaları sığdır"));
    rows->addWidget(NewGroupRow());
    // Must follow NewGroupRow, which sets the field. A widget hidden explicitly stays hidden when
    // its parent is shown, until code shows it.
    FGroupRow->hide();
    FShapes = NewShapeList();
    On(FShapes, &QTableWidget::itemSelectionChanged, [this] { UpdateControls(); });
    rows->addWidget(FShapes);
    rows->addWidget(NewPreviewPanel(), 1);

    FLog = NewMemo("FLog", {});
    FLog->setReadOnly(true);
    FLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* splitter = new QSplitter(Qt::Vertical);
    // No left margin, since the action column already brings its own 12 pixels of padding on that
    // side.
    splitter->setContentsMargins(0, Padding, Padding, 0);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(upper);
    splitter->addWidget(FLog);
    // Extra height goes to the upper pane and, through the stretch of the preview panel, on to the
    // drawing.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({1, LogHeight});
    return splitter;
}

// The choice applies to the selected row of the list. The handler gets no arguments, so
// GroupPlacementChange has to find the row and the new mode itself.
QWidget* TfrmTavrixing::NewGroupRow()
{
    FGroupMode = NewChoice("FGroupMode", {"Dış çerçeve", "Gerçek kontur"}, [this] { GroupPlacementChange(); });
    FGroupMode->setMinimumWidth(160);

    FGroupRow = new QWidget;
    auto* row = new QHBoxLayout(FGroupRow);
    row->setContentsMargins({});
    row->addWidget(NewLabel("Seçili grubun yerleşim sınırı"));
    row->addWidget(FGroupMode);
    row->addStretch();
    return FGroupRow;
}

QWidget* TfrmTavrixing::NewPreviewPanel()
{
    FProductionSummary = NewLabel({}, "FProductionSummary");
    FProductionSummary->setAlignment(Qt::AlignCenter);
    FProductionSummary->setFixedHeight(28);
    // A hidden label takes no room in the layout, so the preview fills the whole panel until there
    // is a summary to show.
    FProductionSummary->hide();
    FPaint = new TSheetRowPreview("FPaint");

    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    SetBackground(panel, Qt::white);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    rows->addWidget(FProductionSummary);
    rows->addWidget(FPaint);
    return panel;
}

QWidget* TfrmTavrixing::NewStatusBar()
{
    FStatus = NewLabel("Hazır", "FStatus");
    // The width of the text is ignored, so a long message cannot force the window wider; the
    // stretch in the bar gives the label its room.
    FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FStatus->setIndent(Padding - 2);
    FProgress = new QProgressBar;
    FProgress->setObjectName("FProgress");
    // An empty range makes Qt show a moving busy bar without a percentage, until a real range is
    // set.
    FProgress->setRange(0, 0);
    FProgress->setFixedSize(140, 14);

    auto* bar = new QStatusBar;
    bar->addWidget(FStatus, 1);
    bar->addPermanentWidget(FProgress);
    return bar;
}
