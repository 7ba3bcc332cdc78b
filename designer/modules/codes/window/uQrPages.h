#pragma once

#include "common/ui/uWidgets.h"

#include <QStackedWidget>

struct TQrContentKind {
    QString Caption;     ///< In the list of content kinds.
    QString PageCaption; ///< For screen readers; the pages have no tabs.
    QString SvgFileName; ///< Proposed when saving.
    int PanelHeight = 0; ///< Of the whole input panel while this page shows.
    /// The payload of what the page holds; raises EArgumentError.
    std::function<QString()> BuildQrText;
};

/// One input page for each kind of QR content. The first, plain text, also serves the barcodes.
class TQrPages : public QStackedWidget {
public:
    /// `changed` runs for every change that the user makes to the content.
    explicit TQrPages(THandler changed);

    QStringList Captions() const;
    const TQrContentKind& Current() const { return FKinds[currentIndex()]; }
    void ShowPage(int index, const QString& plainTextCaption);

private:
    /// A row of fields side by side.
    using TRow = std::initializer_list<QLayout*>;

    void AddTextPage();
    void AddUrlPage();
    void AddEmailPage();
    void AddPhonePage();
    void AddSmsPage();
    void AddContactPage();
    void AddEventPage();
    void AddGeoPage();
    void AddWifiPage();
    void AddPage(TQrContentKind kind, std::initializer_list<TRow> rows, QLabel* note = nullptr);

    QLineEdit* NewField(const char* name, int maxLength, const QString& hint = {}) const;
    QPlainTextEdit* NewLongField(const char* name, int maxLength) const;

    void WifiSecurityChanged();
    void ShowWifiPasswordClick();

    THandler FChanged;
    std::vector<TQrContentKind> FKinds;
    QLabel *lblInput, *lblWifiNote;
    QComboBox* cmbWifiSecurity;
    QLineEdit* edtWifiPassword;
    QCheckBox* chkShowWifiPassword;
};
