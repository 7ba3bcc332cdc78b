/*
 * Builds text lists whose handler runs when the user changes the selection, not when the program
 * does: FillList and SelectRow block the list's signals while they work. A delegate sets the row
 * heights and shows a tooltip for cut rows.
 */
#include "common/ui/uLists.h"

#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

/// Rows that are as wide as the list. A row cut short, which ends in "…", has its whole text in the tooltip.
class TFixedRows : public QStyledItemDelegate {
public:
    TFixedRows(QObject* owner, int height) : QStyledItemDelegate(owner), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width of 1 keeps long rows from widening the list's contents, so they are cut
        // instead of scrolled sideways.
        return {1, FHeight > 0 ? FHeight : QStyledItemDelegate::sizeHint(option, index).height()};
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QStyle* style = view->style();
        // The style keeps this margin on both sides of the text, so the room shrinks by it twice.
        const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &row, view) + 1);
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view).width() - margins;
        const QStringList lines = row.text.split(u'\n');
        if (std::ranges::any_of(lines,
                                [&](const QString& line) { return row.fontMetrics.horizontalAdvance(line) > room; }))
            QToolTip::showText(event->globalPos(), row.text, view);
        else
            QToolTip::hideText();
        return true;
    }

private:
    int FHeight;
};

} // namespace

QListWidget* NewList(const char* name, THandler selected, int rowHeight)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setItemDelegate(new TFixedRows(list, rowHeight));
    // Lets Qt measure one row and use its size for all, so the rows must be equally high.
    list->setUniformItemSizes(true);
    On(list, &QListWidget::itemSelectionChanged, std::move(selected));
    return list;
}

void FillList(QListWidget* list, const QStringList& rows, int selectedRow)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(rows);
    SelectRow(list, selectedRow);
}

void SelectRow(QListWidget* list, int row)
{
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

int SelectedRow(const QListWidget* list)
{
    // With nothing selected, value(0) is an invalid index whose row is -1, the same as NoRow.
    return list->selectionModel()->selectedIndexes().value(0).row();
}
