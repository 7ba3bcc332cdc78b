#pragma once

#include "common/ui/uWidgets.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;

/// A rectangle in mm, measured from the sheet's upper left corner.
struct TManualPart {
    double Width = 0;
    double Height = 0;
    double LeftMM = 0;
    double TopMM = 0;
};

/// Rectangles placed by hand on one sheet. They always lie inside it, and may touch but never overlap.
class TfrmNestingWorkspace : public QDialog {
public:
    explicit TfrmNestingWorkspace(QWidget* owner);

    bool HasParts() const { return !FParts.empty(); }

private:
    QWidget* NewPanel();

    void SheetClick();
    void AddClick();
    void UpdateClick();
    void RemoveClick();
    void PartsClick();
    void SheetPaint(QPainter& painter) const;

    // These three put their refusal into the status line.
    std::optional<double> ReadMillimetres(QLineEdit* edit, bool allowZero);
    std::optional<TManualPart> ReadPartFields();
    bool ValidatePart(const TManualPart& part, int skipIndex);

    void RefreshList(int selectIndex);

    std::vector<TManualPart> FParts;
    double FSheetWidth = 1000;
    double FSheetHeight = 500;

    QLineEdit* edtSheetWidth = nullptr;
    QLineEdit* edtSheetHeight = nullptr;
    QLineEdit* edtPartWidth = nullptr;
    QLineEdit* edtPartHeight = nullptr;
    QLineEdit* edtPartX = nullptr;
    QLineEdit* edtPartY = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnRemove = nullptr;
    QListWidget* lstParts = nullptr;
    TPaintBox* pbSheet = nullptr;
    QLabel* pnlStatus = nullptr;
};
