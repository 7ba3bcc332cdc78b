#pragma once

#include "designer/modules/shell/uModuleTag.h"

#include <QAbstractButton>

/// A round icon of the rail: its picture, or a caption when the picture's file is missing or unreadable.
class TRailIcon : public QAbstractButton {
public:
    TRailIcon(TModuleTag tag, const QString& iconFolder, QWidget* rail);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TModuleTag FTag;
    QImage FImage;
};

/// The six dots that the rail is dragged by.
class TRailGrip : public QWidget {
public:
    explicit TRailGrip(QWidget* rail);

    void SetDragging(bool dragging);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool FDragging = false;
};
