#include "common/ui/uToolWindow.h"

#include <QCloseEvent>

TToolWindow::TToolWindow(const QString& caption, QSize clientSize, QSize minimumSize)
{
    setWindowTitle(caption);
    if (minimumSize.isValid())
        setMinimumSize(minimumSize);
    resize(clientSize);
}

void TToolWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(QueryClose() && (!OnClose || OnClose()));
}
