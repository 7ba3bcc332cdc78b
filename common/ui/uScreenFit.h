#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QApplication;

// Every window opens inside its screen's work area, the screen without the taskbar: at the size that it was built
// with where that fits with its frame, else as large as fits, with its title bar in sight. Sizes are logical pixels.
// QWidget::move places a window's frame, and resize its client area; the frame is known only once the desktop has
// drawn it.

/// The nearest top-left corner at which the size lies inside the work area; what is too large keeps its top left
/// inside.
QPoint ClampToWorkArea(QPoint corner, QSize size, const QRect& workArea);

struct TWindowFit {
    QRect Client;  ///< Where the client area goes: its frame lies inside the work area.
    QSize Minimum; ///< The window's minimum, lowered where the work area cannot hold it.
};

/// For a window that wants the client size, and at least the minimum, inside a frame with those margins: the frame
/// centred on the point, then moved inside the work area.
TWindowFit FitToWorkArea(QSize client, QSize minimum, const QMargins& frame, QPoint centre, const QRect& workArea);

/// The window's own frame once the desktop has drawn it; before that, the frame of another of the program's windows,
/// or else a typical title bar and border.
QMargins ExpectedFrameMargins(const QWidget& window);

/// The frame size that the window has, or will have.
QSize ExpectedFrameSize(const QWidget& window);

/// Gives the window the size that it was built with, or that the user gave it, or as much of it as the work area
/// holds. Where the work area is smaller than the window's minimum, the minimum comes down and its pages scroll (a
/// window without a page scrolls as a whole). True when the window got less than it wanted.
bool FitSizeToWorkArea(QWidget& window, const QRect& workArea);

/// Fits the window's size to the work area under the point (FitSizeToWorkArea) and centres its frame on the point,
/// inside that work area. Until the window is shown its frame is a guess; it is placed again once it is known.
void PlaceCentred(QWidget& window, QPoint centre);

/// From now on every window of the application is fitted to its screen as it is shown: a window that no code has
/// placed is centred on the window that it belongs to, or on its screen.
void FitWindowsToScreens(QApplication& application);

/// Lays the window out as its content, which scrolls where the window is too small for it, over a closing row (the
/// buttons that finish its work, or its status line) that stays in sight.
void SetScrollingPage(QWidget& window, QLayout* content, QWidget* closingRow);

/// Content that scrolls only where the window is too small for it. Elsewhere the page takes the content's own sizes,
/// so that a window looks as it would without it; a closing row of buttons beside the page stays in sight.
class TScrollPage : public QScrollArea {
public:
    explicit TScrollPage(QWidget* content, const char* name = "");

    /// Set while the window is smaller than its content needs.
    void SetCramped(bool cramped);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// As large as the view, and not smaller than its minimum. Qt's own resizing would keep text that wraps at its
    /// preferred height, and so scroll where nothing needs to.
    void FitContent();

    bool FCramped = false;
};
