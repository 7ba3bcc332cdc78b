/*
 * Operates windows by the names of their controls and answers their dialogs from queues. The
 * driver's actions go through `Usable`, which raises for a missing or disabled control, and then
 * act in the way that suits the control's type. Dialogs are noted before they are answered, so a
 * test can check both what was asked and what followed.
 */
#include "tests/support/uWindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// An empty queue gives the type's default: false refuses a confirmation, and an empty name cancels
// a file dialog.
template <class T>
T TakeFirst(std::deque<T>& queue)
{
    if (queue.empty())
        return {};
    T first = queue.front();
    queue.pop_front();
    return first;
}

} // namespace

bool TPresetDialogs::Confirm(QWidget*, const QString& question)
{
    FMessages << question;
    return TakeFirst(Answers);
}

QString TPresetDialogs::ChooseFileToOpen(QWidget*, const TFileDialog& options)
{
    LastFileDialog = options;
    return TakeFirst(Files);
}

QString TPresetDialogs::ChooseFileToSave(QWidget* parent, const TFileDialog& options)
{
    // Opening and saving share one queue and one `LastFileDialog`, so files must be queued in the
    // order in which the dialogs appear.
    return ChooseFileToOpen(parent, options);
}

QObject* TWindowDriver::Usable(const char* name) const
{
    if (!IsEnabled(name))
        throw std::runtime_error(std::string("The control is disabled: ") + name);
    return &Find<QObject>(name);
}

void TWindowDriver::Click(const char* name) const
{
    if (auto* action = qobject_cast<QAction*>(Usable(name)))
        action->trigger();
    else
        Find<QAbstractButton>(name).click();
}

void TWindowDriver::Type(const char* name, const QString& text) const
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(Usable(name))) {
        // Selecting and inserting replaces the text as an edit would and keeps the undo history,
        // which setting the text would clear.
        memo->selectAll();
        memo->insertPlainText(text);
    } else {
        auto& edit = Find<QLineEdit>(name);
        edit.selectAll();
        edit.insert(text);
    }
}

void TWindowDriver::Choose(const char* name, int row) const
{
    if (row >= Items(name).size())
        throw std::runtime_error(std::string("No such row in ") + name);
    if (auto* choice = qobject_cast<QComboBox*>(Usable(name))) {
        // Delivers the events already waiting for the box, so that none of them arrives after the
        // new choice.
        QCoreApplication::sendPostedEvents(choice);
        choice->setCurrentIndex(row);
        // Qt emits `activated` only for a user's choice, not for `setCurrentIndex`, so handlers of
        // that signal would otherwise not run.
        Q_EMIT choice->activated(row);
    } else {
        auto& view = Find<QAbstractItemView>(name);
        const QModelIndex index = view.model()->index(row, 0);
        // The click goes to a position in the viewport, so the row must be in view first. The
        // offset moves it off the cell's corner.
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).topLeft() + QPoint(4, 4));
    }
}

bool TWindowDriver::IsEnabled(const char* name) const
{
    // Read as a property because menu actions are not widgets but have it too. A widget inside a
    // disabled parent counts as disabled.
    return Find<QObject>(name).property("enabled").toBool();
}

QString TWindowDriver::Text(const char* name) const
{
    // The first property that the control has decides, even if its text is empty.
    for (const char* property : {"text", "plainText", "currentText"}) {
        if (const QVariant text = Find<QObject>(name).property(property); text.isValid())
            return text.toString();
    }
    throw std::runtime_error(std::string("The control has no text: ") + name);
}

QStringList TWindowDriver::Items(const char* name) const
{
    const auto* choice = qobject_cast<QComboBox*>(&Find<QObject>(name));
    // Anything but a drop-down list must be an item view, or `Find` raises. Only the rows at the
    // top level of the model are listed.
    const QAbstractItemModel* model = choice ? choice->model() : Find<QAbstractItemView>(name).model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}
