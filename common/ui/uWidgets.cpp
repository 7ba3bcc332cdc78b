#include "common/ui/uWidgets.h"

#include "common/uErrors.h"
#include "common/ui/uDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStylePainter>
#include <QWheelEvent>

namespace {

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

/// Takes what is too much off the end of what was just typed or pasted.
void CutToLength(QPlainTextEdit* memo, int maxLength)
{
    const QString text = memo->toPlainText();
    if (text.size() <= maxLength)
        return;
    const int excess = static_cast<int>(text.size()) - maxLength;
    QTextCursor cursor = memo->textCursor();
    const int end = cursor.position() >= excess ? cursor.position() : static_cast<int>(text.size());
    const int start = end - excess;

    const QSignalBlocker quiet(memo);
    cursor.joinPreviousEditBlock();
    cursor.setPosition(start > 0 && text[start].isLowSurrogate() ? start - 1 : start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

/// Leaves the wheel to the form around it: scrolling must not change the choices that pass under the mouse. An entry
/// too long for the box ends in "…", and its whole text is in the tooltip.
class TChoice : public QComboBox {
public:
    TChoice()
    {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QComboBox::currentTextChanged, this, [this] { UpdateTip(); });
    }

private:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void resizeEvent(QResizeEvent* event) override
    {
        QComboBox::resizeEvent(event);
        UpdateTip();
    }

    /// As QComboBox paints itself, with the text elided.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (!isEditable())
            option.currentText = ShownText(option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    QString ShownText(const QStyleOptionComboBox& option) const
    {
        int room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        return fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
    }

    /// Only a tip of its own: one that the program set stays.
    void UpdateTip()
    {
        if (toolTip() != FTip)
            return;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        FTip = !isEditable() && ShownText(option) != option.currentText ? option.currentText : QString();
        setToolTip(FTip);
    }

    QString FTip;
};

/// Enter presses the button that has the focus. Qt's own way to that would also make it a dialog's default button.
class TButton : public QPushButton {
public:
    using QPushButton::QPushButton;

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

} // namespace

QFont UiFont(int pixels, bool bold)
{
    QFont font(QStringList{"Segoe UI", "Liberation Sans", "DejaVu Sans"});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    SetColour(widget, QPalette::WindowText, colour);
}

THandler Guarded(QObject* sender, THandler handler)
{
    return [sender, handler = std::move(handler)] { Attempt(qobject_cast<QWidget*>(sender), {}, handler); };
}

QLabel* NewLabel(const QString& text, const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* NewWrappedLabel(const QString& text, const char* name)
{
    QLabel* label = NewLabel(text, name);
    label->setWordWrap(true);
    label->setMinimumWidth(1); // Else one long word, a path for instance, would widen the window.
    return label;
}

QLabel* NewHeading(const QString& text, int pixels, const char* name)
{
    QLabel* label = NewLabel(text, name);
    label->setFont(UiFont(pixels, true));
    return label;
}

QPushButton* NewButton(const char* name, const QString& caption, THandler clicked)
{
    QPushButton* button = new TButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    On(button, &QPushButton::clicked, std::move(clicked));
    return button;
}

QLineEdit* NewEdit(const char* name, const QString& text, THandler edited)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    On(edit, &QLineEdit::textEdited, std::move(edited));
    return edit;
}

QPlainTextEdit* NewMemo(const char* name, const QString& text, int maxLength, THandler changed)
{
    auto* memo = new QPlainTextEdit(text);
    memo->setObjectName(name);
    memo->setTabChangesFocus(true);
    if (maxLength > 0)
        On(memo, &QPlainTextEdit::textChanged, [memo, maxLength] { CutToLength(memo, maxLength); });
    On(memo, &QPlainTextEdit::textChanged, std::move(changed));
    return memo;
}

QCheckBox* NewCheckBox(const char* name, const QString& caption, bool checked, THandler clicked)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    On(box, &QCheckBox::clicked, std::move(clicked));
    return box;
}

QComboBox* NewChoice(const char* name, const QStringList& items, THandler chosen)
{
    QComboBox* choice = new TChoice;
    choice->setObjectName(name);
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(6);
    choice->addItems(items);
    if (!chosen)
        return choice;

    // Qt also reports picking the current entry again. A real pick is a change of index followed at once by
    // activated(); a change made by the program is forgotten when the event loop runs next.
    auto changed = std::make_shared<bool>(false);
    QObject::connect(choice, &QComboBox::currentIndexChanged, choice, [choice, changed] {
        *changed = true;
        QMetaObject::invokeMethod(
            choice, [changed] { *changed = false; }, Qt::QueuedConnection);
    });
    On(choice, &QComboBox::activated, [changed, chosen = std::move(chosen)] {
        if (std::exchange(*changed, false))
            chosen();
    });
    return choice;
}

QScrollArea* NewScrollBox(const char* name)
{
    auto* box = new QScrollArea;
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    // Qt follows the focus from control to control inside the box, but not when it comes from one outside.
    QObject::connect(qApp, &QApplication::focusChanged, box, [box](QWidget* from, QWidget* to) {
        if (from && to && from->window() == to->window() && box->isAncestorOf(to) && to->visibleRegion().isEmpty())
            box->ensureWidgetVisible(to);
    });
    return box;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, THandler chosen)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    On(item, &QAction::triggered, std::move(chosen));
    return item;
}

QVBoxLayout* Captioned(const QString& caption, QWidget* control)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(3);
    layout->addWidget(NewLabel(caption));
    layout->addWidget(control);
    control->setAccessibleName(caption);
    return layout;
}

void FocusAndSelect(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

TPaintBox::TPaintBox(const char* name, std::function<void(QPainter&)> paint) : FPaint(std::move(paint))
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        FPaint(painter);
    } catch (const std::exception& error) {
        // A message box would cause the next paint, and so the next failure.
        QPainter(this).drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, ErrorMessage(error));
    }
}

void DrawNote(QPainter& painter, QPoint at, const QString& text, const QColor& colour)
{
    painter.setPen(colour);
    painter.drawText(at + QPoint(0, painter.fontMetrics().ascent()), text);
}

TWaitCursor::TWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
