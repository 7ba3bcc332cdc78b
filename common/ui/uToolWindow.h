#pragma once

#include <QWidget>

#include <functional>

/// A workspace or tool window. It has no Qt parent, because a window is minimised together with its parent and a
/// docked tool must stay on the screen. Closing only hides it.
class TToolWindow : public QWidget {
public:
    /// Without a minimum size the layout decides how small the window can get.
    TToolWindow(const QString& caption, QSize clientSize, QSize minimumSize = {});

    /// True while work is under way that the program must not exit in.
    virtual bool Busy() const { return false; }

    /// Asked once the window has agreed to close; false keeps it on the screen for its owner to hide.
    std::function<bool()> OnClose;

protected:
    /// False refuses to close.
    virtual bool QueryClose() { return true; }

    /// As in a dialog, an Enter that no control takes presses the button marked with setDefault.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeEvent(QCloseEvent* event) final;
};
