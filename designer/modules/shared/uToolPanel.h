#pragma once

#include "common/ui/uWidgets.h"

#include <QTreeWidget>

// The look that the small designer tools share.

constexpr QColor ToolBackgroundColour(235, 239, 243);
constexpr QColor ToolNoteColour(94, 112, 128);
constexpr int ToolFontPixels = 14;

/// The font and the text colour of a tool, on the given background.
void ApplyToolLook(QWidget* window, const QColor& background);

/// The dark band with a tool's white title above its description.
QWidget* NewToolHeader(const QString& title, const QString& description, const QColor& background,
                       const QColor& descriptionColour);

/// Fills the window with a dark header above a white panel, and returns the panel's layout.
QVBoxLayout* AddToolPanel(QWidget* window, const QString& title, const QString& description);

/// Gives a filled window a fixed border and only a close button. It grows where its content needs more room.
void FixToolSize(QWidget* window);

QPushButton* NewDefaultButton(const char* name, const QString& caption, THandler clicked);
QLabel* NewNote(const QString& text, const char* name = "");
/// A status line with room for two lines, so that a message moves no control.
QLabel* NewStatusLine(const QString& text = {});
/// Read-only rows of a name and a value.
QTreeWidget* NewDetailList(const char* name, const QString& nameHeader, const QString& valueHeader);

/// Sends the user back to the entry and raises EArgumentError.
[[noreturn]] void FailInput(QLineEdit* edit, const QString& message);

/// One line of plain text, cut with an ellipsis where it does not fit.
class TElidedLabel : public QLabel {
public:
    TElidedLabel(const char* name, const QString& text, Qt::TextElideMode mode);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::TextElideMode FMode;
};
