#pragma once

#include "common/ui/uToolWindow.h"

#include <QLabel>
#include <QTreeWidget>

/// Lists what a photo says about its shot.
class TfrmExifReader : public TToolWindow {
public:
    TfrmExifReader();

private:
    void OpenClick();

    QLabel* lblFile;
    QTreeWidget* lstInfo;
    QLabel* lblStatus;
};
