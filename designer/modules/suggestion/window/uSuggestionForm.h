#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/modules/suggestion/uSuggestionRequest.h"

/// Sends the user's wish for a tool or a feature to the maker.
class TfrmSuggestion : public TToolWindow {
public:
    explicit TfrmSuggestion(TSuggestionEndpoint endpoint = SuggestionEndpoint());

private:
    void InputChanged();
    void SendClick();
    void RequestDone(const TSuggestionReply& reply);
    void LockInputs(bool locked);
    void AskFor(QWidget* input, const QString& message);

    TSuggestionEndpoint FEndpoint;
    QString FRequestId; ///< Of the current text; empty until that is first sent.

    QLineEdit *edtSubject, *edtEmail;
    QPlainTextEdit* memoDetails;
    QLabel* lblStatus;
    QPushButton* btnSend;
};
