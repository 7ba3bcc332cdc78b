/*
 * Builds the controls of the nesting windows from the texts it is given. The constructor makes the
 * header, the part list, the preview and the footer, and only then sets the tab order and calls
 * UpdateControls. A derived window adds its own controls afterwards through AddSourceControls and
 * AddButton, which put them into rows kept for that purpose, enter them in FIdleOnly and set the
 * tab order again.
 */
#include "designer/connectors/windows/uNestingForm.h"

#include <QListWidget>

namespace {

constexpr int SidebarWidth = 240;
constexpr QSize ButtonPadding(16, 6);

// The size hint is read once, at this moment: a hint of 80 by 24 gives a minimum of 96 by 30, and
// a longer caption set later does not raise it.
QPushButton* Padded(QPushButton* button)
{
    button->setMinimumSize(button->sizeHint() + ButtonPadding);
    return button;
}

/// Appends the controls of a layout that can take the focus, in reading order.
void CollectControls(const QLayout& layout, QWidgetList& controls)
{
    for (int index = 0; index < layout.count(); ++index) {
        QWidget* widget = layout.itemAt(index)->widget();
        // A widget with its own layout counts as a container: its children are collected and it is
        // not listed itself. A nested layout has no widget and is entered directly. A stretch has
        // neither and is skipped.
        if (const QLayout* inner = widget ? widget->layout() : layout.itemAt(index)->layout())
            CollectControls(*inner, controls);
        else if (widget && widget->focusPolicy() != Qt::NoFocus)
            controls << widget;
    }
}

} // namespace

// The base class is constructed before FTexts, so the window title has to come from the parameter.
// The functions called in the body read the member.
TNestingForm::TNestingForm(const TNestingTexts& texts)
    : TToolWindow(texts.Title + " - Dralvo", {940, 635}, {920, 455}), FTexts(texts)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    rows->addWidget(NewHeader());

    auto* middle = new QHBoxLayout;
    // Only this row has a stretch factor, so extra height goes to the list and the preview.
    rows->addLayout(middle, 1);
    middle->addWidget(NewSidebar());
    FPreview = new TPaintBox("FPreview", [this](QPainter& painter) { PaintPreview(painter); });
    middle->addWidget(FPreview, 1);

    rows->addWidget(NewFooter());
    SetTabOrder();
    UpdateControls();
}

void TNestingForm::AddSourceControls(const QWidgetList& controls)
{
    // These land behind the stretch and the scope hint, at the right end of the title row.
    for (QWidget* control : controls)
        FTitleRow->addWidget(control);
    FIdleOnly << controls;
    SetTabOrder();
}

void TNestingForm::AddButton(QPushButton* button)
{
    FButtonRow->addWidget(Padded(button));
    FIdleOnly << button;
    SetTabOrder();
}

QWidget* TNestingForm::NewHeader()
{
    FTitleRow = new QHBoxLayout;
    FTitleRow->addWidget(NewHeading(FTexts.Title, 18));
    FTitleRow->addStretch();
    if (!FTexts.ScopeHint.isEmpty())
        FTitleRow->addWidget(NewLabel(FTexts.ScopeHint));

    auto* header = new QWidget;
    SetBackground(header, Qt::white);
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(12, 10, 12, 12);
    rows->setSpacing(10);
    rows->addLayout(FTitleRow);
    rows->addLayout(NewActionRow());
    rows->addLayout(NewSettingsRow());
    return header;
}

QLayout* TNestingForm::NewActionRow()
{
    // The buttons have a row of their own inside the outer one, so that one added later still
    // stands beside the others, before the stretch and the check box.
    FButtonRow = new QHBoxLayout;
    const auto add = [this](const char* name, const QString& caption, THandler clicked) {
        QPushButton* button = NewButton(name, caption, std::move(clicked));
        FButtonRow->addWidget(Padded(button));
        return button;
    };
    if (!FTexts.ConnectCaption.isEmpty())
        FConnect = add("FConnect", FTexts.ConnectCaption, [this] { ActionClick(TNestingStep::Connect); });
    FRead = add("FRead", FTexts.ReadCaption, [this] { ActionClick(TNestingStep::Read); });
    FNest = add("FNest", "Yerleşimi Hesapla", [this] { ActionClick(TNestingStep::Nest); });
    FExport = add("FExport", FTexts.ExportCaption, [this] { ActionClick(TNestingStep::Write); });
    FCancel = add("FCancel", "İptal", [this] { CancelClick(); });

    auto* row = new QHBoxLayout;
    row->addLayout(FButtonRow);
    row->addStretch();
    if (!FTexts.HolesCaption.isEmpty()) {
        FHoles = NewCheckBox("FHoles", FTexts.HolesCaption, true, [this] { SettingsChange(); });
        row->addWidget(FHoles);
        FIdleOnly << FHoles;
    }
    return row;
}

QLayout* TNestingForm::NewSettingsRow()
{
    auto* row = new QHBoxLayout;
    // The equal stretch factors share the width evenly among the edits.
    const auto add = [this, row](const char* name, const QString& caption, const QString& text) {
        QLineEdit* edit = NewEdit(name, text, [this] { SettingsChange(); });
        row->addLayout(Captioned(caption, edit), 1);
        FIdleOnly << edit;
        return edit;
    };
    FWidth = add("FWidth", "Levha eni (mm)", FTexts.SheetWidth);
    FHeight = add("FHeight", "Levha boyu (mm)", FTexts.SheetHeight);
    FGap = add("FGap", "İlave aralık (mm)", FTexts.Gap);
    FBorder = add("FBorder", "Kenar boşluğu (mm)", FTexts.Border);
    FRotation = add("FRotation", "Dönüş adımı (°)", "90");
    FSeconds = add("FSeconds", "Levha süresi (sn)", "30");
    FKnife = add("FKnife", "Bıçak genişliği (mm)", "0");
    return row;
}

QWidget* TNestingForm::NewSidebar()
{
    FSheets = NewChoice("FSheets", {}, [this] { SheetSelectionChange(); });
    FList = new QListWidget;
    FList->setObjectName("FList");

    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(SidebarWidth);
    auto* rows = new QVBoxLayout(sidebar);
    rows->setContentsMargins(12, 10, 12, 0);
    rows->addWidget(NewHeading(FTexts.PartsCaption, 13));
    rows->addWidget(FSheets);
    rows->addWidget(FList);
    return sidebar;
}

QWidget* TNestingForm::NewFooter()
{
    FStatus = NewWrappedLabel(FTexts.FirstStatus, "FStatus");
    FSummary = NewHeading({}, 13, "FSummary");

    auto* footer = new QWidget;
    auto* rows = new QVBoxLayout(footer);
    rows->setContentsMargins(12, 8, 12, 8);
    rows->setSpacing(4);
    rows->addWidget(FStatus);
    rows->addWidget(FSummary);
    return footer;
}

// Rebuilds the whole chain from the layouts, because a control added to the header gets new
// neighbours on both sides. Qt links in pairs: for a, b, c it is told a-b and then b-c. Fewer than
// two controls leave nothing to link.
void TNestingForm::SetTabOrder()
{
    QWidgetList controls;
    CollectControls(*layout(), controls);
    for (qsizetype index = 1; index < controls.size(); ++index)
        setTabOrder(controls[index - 1], controls[index]);
}
