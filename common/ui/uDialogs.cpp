/*
 * Shows modal messages, questions and file choosers. The free functions go through Dialogs(),
 * which picks the replacement if one is set and the Qt windows otherwise, so callers need not know
 * which is active. Attempt turns an exception into a warning on the same route.
 */
#include "common/ui/uDialogs.h"

#include "common/uErrors.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class TRealDialogs : public IDialogs {
public:
    void Show(QWidget* parent, TMessageKind kind, const QString& text) override
    {
        const auto icon = kind == TMessageKind::Information ? QMessageBox::Information
                          : kind == TMessageKind::Warning   ? QMessageBox::Warning
                                                            : QMessageBox::Critical;
        // A message may quote a file, and a box with megabytes of text would never appear.
        constexpr qsizetype MaxLength = 2000;
        const QString shown = text.size() > MaxLength ? text.first(MaxLength) + "…" : text;
        QMessageBox box(icon, QCoreApplication::applicationName(), shown, QMessageBox::Ok, parent);
        // Left to itself, the box would guess the format and render text that looks like HTML,
        // such as a quoted tag.
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Ok)->setText("Tamam");
        box.exec();
    }

    bool Confirm(QWidget* parent, const QString& question) override
    {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText("&Evet");
        box.button(QMessageBox::No)->setText("&Hayır");
        // Makes Enter answer no; closing the box in any other way than by "Evet" also counts as
        // no.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    QString ChooseFileToOpen(QWidget* parent, const TFileDialog& options) override
    {
        QFileDialog dialog(parent, options.Title);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return Run(dialog, options);
    }

    QString ChooseFileToSave(QWidget* parent, const TFileDialog& options) override
    {
        QFileDialog dialog(parent, options.Title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.ConfirmOverwrite);
        dialog.setDefaultSuffix(options.DefaultExtension);
        return Run(dialog, options);
    }

private:
    // Applies the settings that opening and saving share, after the caller has set the mode, and
    // gives an empty text when nothing was accepted.
    static QString Run(QFileDialog& dialog, const TFileDialog& options)
    {
        dialog.setNameFilter(options.Filter);
        dialog.selectFile(options.FileName);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
};

// Not owned: ReplaceDialogs neither copies nor deletes it, so it must outlive its use here or be
// reset to null first.
IDialogs* Replacement = nullptr;

} // namespace

IDialogs& Dialogs()
{
    static TRealDialogs real;
    return Replacement ? *Replacement : real;
}

void ReplaceDialogs(IDialogs* replacement)
{
    Replacement = replacement;
}

void ShowInformation(QWidget* parent, const QString& text)
{
    Dialogs().Show(parent, TMessageKind::Information, text);
}

void ShowWarning(QWidget* parent, const QString& text)
{
    Dialogs().Show(parent, TMessageKind::Warning, text);
}

void ShowError(QWidget* parent, const QString& text)
{
    Dialogs().Show(parent, TMessageKind::Error, text);
}

// Only std::exception is caught; anything else passes through to the caller. Changes the action
// made before it threw stay.
bool Attempt(QWidget* parent, const QString& prefix, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowWarning(parent, prefix + ErrorMessage(error));
        return false;
    }
}
