#pragma once

#include "common/ui/uToolWindow.h"
#include "designer/modules/codes/uDesignerCodeTransfer.h"
#include "designer/modules/codes/window/uQrPages.h"

#include <optional>

/// Makes a QR code or a barcode, and saves it as SVG or places it in CorelDRAW or Illustrator.
class TfrmDesignerTools : public TToolWindow {
public:
    explicit TfrmDesignerTools(TPlatform platform);

private:
    QWidget* NewInputPanel();
    QLayout* NewOutputRow();

    void KindChanged();
    void InputChanged();
    void GenerateClick();
    void SaveClick();
    void TransferClick(TCodeTarget target, const QString& name);

    TCodeKind Kind() const;
    /// The output buttons are enabled exactly while there is a symbol.
    void ShowCode(std::optional<TDesignerCode> code, const QString& status);

    TPlatform FPlatform;
    std::optional<TDesignerCode> FCode; ///< Always of the current input.

    QWidget *pnlInput, *pnlQrKind, *preview;
    QComboBox *cmbKind, *cmbQrKind;
    TQrPages* pagesQr;
    QLabel* lblStatus;
    QPushButton *btnSave, *btnCorel, *btnIllustrator;
};
