/*
 * Gives a top-level window some manners of a dialog: Enter clicks its default button, and a close
 * request needs the consent of the window and then of its owner.
 */
#include "common/ui/uToolWindow.h"

#include <QCloseEvent>
#include <QPushButton>

TToolWindow::TToolWindow(const QString& caption, QSize clientSize, QSize minimumSize)
{
    setWindowTitle(caption);
    if (minimumSize.isValid())
        setMinimumSize(minimumSize);
    resize(clientSize);
}

void TToolWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            // The search also descends into dialogs parented to this window, whose default buttons
            // must stay out of it.
            if (button->isDefault() && button->window() == this)
                return button->click();
        }
    }
    QWidget::keyPressEvent(event);
}

void TToolWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(QueryClose() && (!OnClose || OnClose()));
}
