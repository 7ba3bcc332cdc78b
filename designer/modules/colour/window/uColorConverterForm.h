/*
 * Declares a tool window that takes a colour through one of several input tabs and fills a
 * read-out for each notation. Reading the active tab and showing the outcome are separate steps
 * joined by TConversion, which carries the same colour in several forms at once.
 */
#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/modules/colour/uColorConversion.h"

#include <QTabWidget>

/// Shows one colour as RGB, CMYK, HEX and its nearest RAL Classic colour.
class TfrmColorConverter : public TToolWindow {
public:
    TfrmColorConverter();

private:
    /// In the order of the tabs.
    enum class TSource { Rgb, Cmyk, Ral, Hex };

    // HEX needs no member of its own: it is another spelling of Rgb, which is also what
    // ReadHexInput returns.
    struct TConversion {
        TRgbValue Rgb;
        TCmykValue Cmyk;
        TRalMatch Ral;
    };

    QWidget* NewInputBox();
    QWidget* NewResultBox();
    QLineEdit* NewInput(const char* name, const QString& text, int maxLength);

    void ChangeInput();
    void ConvertClick();
    void CopyClick();

    TSource Source() const;
    TConversion ReadSource() const;
    TRalColor ReadRalInput() const;
    TRgbValue ReadHexInput() const;
    void ClearResults();
    void ShowInputs(const TConversion& result);
    void ShowResults(const TConversion& result);

    QTabWidget* pagesInput;
    QLineEdit *edtRed, *edtGreen, *edtBlue;
    QLineEdit *edtCyan, *edtMagenta, *edtYellow, *edtBlack;
    QComboBox* cmbRal;
    QLineEdit* edtHex;
    QWidget *pnlSource, *pnlRal;
    QLineEdit *edtRgbResult, *edtHexResult, *edtCmykResult, *edtRalResult;
    QPushButton* btnCopy;
    QLabel* lblStatus;
};
