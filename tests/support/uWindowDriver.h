#pragma once

#include "common/ui/uDialogs.h"
#include "tests/support/uTesting.h"

#include <QWidget>

#include <deque>

/// Stands in for the dialogs while it lives: it notes what is shown and gives the preset answers.
class TPresetDialogs : public IDialogs {
public:
    TPresetDialogs() { ReplaceDialogs(this); }
    ~TPresetDialogs() override { ReplaceDialogs(nullptr); }

    std::deque<bool> Answers;  ///< For the next confirmations; "Hayır" when none is left.
    std::deque<QString> Files; ///< For the next file dialogs; cancelled when none is left.
    TFileDialog LastFileDialog;

    /// The messages and questions shown since the last call.
    QStringList TakeMessages() { return std::exchange(FMessages, {}); }

    void Show(QWidget*, TMessageKind, const QString& text) override { FMessages << text; }
    bool Confirm(QWidget*, const QString& question) override;
    QString ChooseFileToOpen(QWidget* parent, const TFileDialog& options) override;
    QString ChooseFileToSave(QWidget* parent, const TFileDialog& options) override;

private:
    QStringList FMessages;
};

/// Works a window as its user would, by the names of its controls. Using a missing or disabled control raises.
class TWindowDriver {
public:
    explicit TWindowDriver(QWidget& window) : FWindow(window) {}

    template <class T = QWidget>
    T& Find(const char* name) const
    {
        auto* control = dynamic_cast<T*>(FWindow.findChild<QObject*>(name));
        if (!control)
            throw std::runtime_error(std::string("No such control: ") + name);
        return *control;
    }

    /// A button, a check box or a menu item.
    void Click(const char* name) const;
    /// Replaces the text of an edit or a memo.
    void Type(const char* name, const QString& text) const;
    /// Picks a row of a drop-down list, a list or a table.
    void Choose(const char* name, int row) const;

    bool IsEnabled(const char* name) const;
    /// The text of a label, an edit, a memo or a button, or the chosen entry of a drop-down list.
    QString Text(const char* name) const;
    /// The rows of a drop-down list, a list or a table; cells are joined by "|".
    QStringList Items(const char* name) const;

private:
    QObject* Usable(const char* name) const;

    QWidget& FWindow;
};
