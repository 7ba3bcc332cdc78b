/*
 * Gives the small tools a common frame and common parts. A window first calls AddToolPanel, fills
 * the layout it gets back, and calls FixToolSize at the end, when the content can be measured. The
 * helpers for buttons, notes, status lines and lists return widgets that the caller places in a
 * layout. FailInput links a wrong entry to the handler that catches its error and shows the
 * message.
 */
#include "designer/modules/shared/uToolPanel.h"

#include "common/uErrors.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr QColor DarkColour(33, 42, 55);
constexpr QColor DescriptionColour(208, 221, 238);

class TRoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Raises only the height: a hint of 80 by 17 becomes 80 by 22, and taller rows stay as
        // they are.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, 22});
    }
};

} // namespace

void ApplyToolLook(QWidget* window, const QColor& background)
{
    window->setFont(UiFont(ToolFontPixels));
    SetBackground(window, background);
    SetTextColour(window, DarkColour);
}

QWidget* NewToolHeader(const QString& title, const QString& description, const QColor& background,
                       const QColor& descriptionColour)
{
    auto* header = new QWidget;
    header->setFixedHeight(86);
    SetBackground(header, background);
    QLabel* titleLabel = NewHeading(title, 25);
    SetTextColour(titleLabel, Qt::white);
    QLabel* descriptionLabel = NewLabel(description);
    SetTextColour(descriptionLabel, descriptionColour);

    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(22, 12, 22, 14);
    layout->setSpacing(2);
    layout->addWidget(titleLabel);
    layout->addWidget(descriptionLabel);
    return header;
}

QVBoxLayout* AddToolPanel(QWidget* window, const QString& title, const QString& description)
{
    ApplyToolLook(window, ToolBackgroundColour);
    auto* panel = new QWidget;
    SetBackground(panel, Qt::white);
    // These margins leave a frame of the window's background visible around the white panel.
    auto* margins = new QVBoxLayout;
    margins->setContentsMargins(19, 17, 19, 18);
    margins->addWidget(panel);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(NewToolHeader(title, description, DarkColour, DescriptionColour));
    layout->addLayout(margins);

    auto* content = new QVBoxLayout(panel);
    content->setContentsMargins(16, 14, 16, 14);
    content->setSpacing(8);
    return content;
}

void FixToolSize(QWidget* window)
{
    // Changing the flags hides a window that is already visible, so this belongs before the first
    // show.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Each dimension takes the larger value: 820 by 500 with content that needs 840 by 480 becomes
    // 840 by 500.
    window->setFixedSize(window->size().expandedTo(window->minimumSizeHint()));
}

QPushButton* NewDefaultButton(const char* name, const QString& caption, THandler clicked)
{
    QPushButton* button = NewButton(name, caption, std::move(clicked));
    button->setDefault(true);
    button->setFont(UiFont(ToolFontPixels, true));
    // The hint is taken after the bold font is set, as bold text is wider. The caption at this
    // moment counts; a later one does not change the minimum.
    button->setMinimumSize(button->sizeHint().width() + 24, 32);
    return button;
}

QLabel* NewNote(const QString& text, const char* name)
{
    QLabel* note = NewWrappedLabel(text, name);
    note->setFont(UiFont(12));
    SetTextColour(note, ToolNoteColour);
    return note;
}

QLabel* NewStatusLine(const QString& text)
{
    QLabel* status = NewWrappedLabel(text, "lblStatus");
    // Measured in the tool font, so the reserved height follows ToolFontPixels.
    status->setMinimumHeight(2 * QFontMetrics(UiFont(ToolFontPixels)).lineSpacing());
    return status;
}

QTreeWidget* NewDetailList(const char* name, const QString& nameHeader, const QString& valueHeader)
{
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setHeaderLabels({nameHeader, valueHeader});
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list->setItemDelegate(new TRoomyRows(list));
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setAllColumnsShowFocus(true);
    list->setColumnWidth(0, 210);
    list->header()->setSectionsMovable(false);
    return list;
}

void FailInput(QLineEdit* edit, const QString& message)
{
    // The focus moves before the throw, since the catching handler knows the message but not the
    // field.
    FocusAndSelect(edit);
    throw EArgumentError(message);
}

TElidedLabel::TElidedLabel(const char* name, const QString& text, Qt::TextElideMode mode) : FMode(mode)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setText(text);
    // Ignoring the text's width lets a layout make the label narrower than its text, which is what
    // brings the ellipsis into play.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    // Shortened anew at each painting, so the cut follows the width while text() keeps the full
    // string.
    QPainter(this).drawText(rect(), Qt::AlignVCenter, fontMetrics().elidedText(text(), FMode, width()));
}
