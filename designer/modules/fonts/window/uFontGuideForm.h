/*
 * Declares a window that pairs a filtered list of installed fonts with a preview of sample text;
 * its controls act through RefillFontList, UpdatePreview and PreviewChanged, and the widget
 * pointers are the state they share.
 */
#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"

#include <QListWidget>

/// Recommends installed fonts for sign work and previews them.
class TfrmFontGuide : public TToolWindow {
public:
    TfrmFontGuide();

protected:
    void showEvent(QShowEvent*) override;

private:
    QLayout* NewListColumn();
    QLayout* NewPreviewColumn();

    void RefillFontList();
    void UpdatePreview();
    void PreviewChanged();
    void CopyNameClick();

    /// Empty without a selection.
    QString SelectedFont() const;

    QComboBox *cmbCategory, *cmbSize;
    QLineEdit* edtSearch;
    QListWidget* lstFonts;
    QPlainTextEdit *memoSample, *memoPreview;
    QLabel *lblCount, *lblCoverage;
    QPushButton* btnCopyName;
};
