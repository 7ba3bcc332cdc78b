#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

// The controls that every window is made of. A control's name is how tests find it; the layout that it is added to
// gives it its parent. An exception that leaves a handler is shown as a warning and goes no further.

using THandler = std::function<void()>;

/// "Segoe UI", or its nearest relative where that is missing.
QFont UiFont(int pixels, bool bold = false);

void SetBackground(QWidget* widget, const QColor& colour);
void SetTextColour(QWidget* widget, const QColor& colour);

/// The handler as a slot that shows its exceptions over the sender's window.
THandler Guarded(QObject* sender, THandler handler);

/// Runs the handler on a signal of the control.
template <class TControl, class TSignal>
void On(TControl* control, TSignal signal, THandler handler)
{
    if (handler)
        QObject::connect(control, signal, control, Guarded(control, std::move(handler)));
}

/// Plain text: what a user typed is never taken for markup.
QLabel* NewLabel(const QString& text, const char* name = "");
/// A label that wraps its lines, such as a status line.
QLabel* NewWrappedLabel(const QString& text, const char* name = "");
QLabel* NewHeading(const QString& text, int pixels, const char* name = "");
QPushButton* NewButton(const char* name, const QString& caption, THandler clicked);
/// `edited` runs for what the user types, not for texts that the program sets.
QLineEdit* NewEdit(const char* name, const QString& text, THandler edited = {});
/// A text of several lines that Tab leaves; a `maxLength` of 0 sets no limit. `changed` runs for the program's texts
/// too.
QPlainTextEdit* NewMemo(const char* name, const QString& text, int maxLength = 0, THandler changed = {});
/// `clicked` runs for the user's clicks only.
QCheckBox* NewCheckBox(const char* name, const QString& caption, bool checked, THandler clicked = {});
/// A drop-down list; `chosen` runs when the user picks another entry, not when the program does.
QComboBox* NewChoice(const char* name, const QStringList& items, THandler chosen = {});
/// A frameless box that scrolls to a control that gets the focus while it is out of sight.
QScrollArea* NewScrollBox(const char* name = "");
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, THandler chosen);

/// The control under its caption.
QVBoxLayout* Captioned(const QString& caption, QWidget* control);

/// Sends the user back to an entry that was refused.
void FocusAndSelect(QLineEdit* edit);

/// An area that a function paints.
class TPaintBox : public QWidget {
public:
    TPaintBox(const char* name, std::function<void(QPainter&)> paint);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void(QPainter&)> FPaint;
};

/// Draws a line of text with its upper left corner at the point. The painter's pen keeps the colour.
void DrawNote(QPainter& painter, QPoint at, const QString& text, const QColor& colour);

/// Shows the hourglass while it lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
