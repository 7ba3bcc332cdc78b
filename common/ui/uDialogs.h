#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class TMessageKind { Information, Warning, Error };

struct TFileDialog {
    QString Filter;               ///< For example "PDF belgesi (*.pdf)".
    QString DefaultExtension;     ///< Without the dot; added to a name that is saved without one.
    QString FileName;             ///< The proposal.
    QString Title;                ///< Empty for the usual one.
    bool ConfirmOverwrite = true; ///< False where the caller refuses an existing file anyway.
};

/// Every modal question goes through here, so that tests can drive the real windows with preset answers.
class IDialogs {
public:
    virtual ~IDialogs() = default;

    /// Shows the text as it is, never as rich text.
    virtual void Show(QWidget* parent, TMessageKind kind, const QString& text) = 0;
    /// "Evet" or "Hayır", with "Hayır" as the default.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    /// An existing file; empty when the user cancels.
    virtual QString ChooseFileToOpen(QWidget* parent, const TFileDialog& options) = 0;
    /// Empty when the user cancels.
    virtual QString ChooseFileToSave(QWidget* parent, const TFileDialog& options) = 0;
};

IDialogs& Dialogs();
/// Puts other dialogs in place of the real ones; null brings those back.
void ReplaceDialogs(IDialogs* replacement);

void ShowInformation(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);

/// Runs an action and shows its exception, if any, as a warning behind the prefix. True when it succeeded.
bool Attempt(QWidget* parent, const QString& prefix, const std::function<void()>& action);
