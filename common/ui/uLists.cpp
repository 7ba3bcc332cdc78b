#include "common/ui/uLists.h"

#include <QStyledItemDelegate>

namespace {

/// Rows that are as wide as the list.
class TFixedRows : public QStyledItemDelegate {
public:
    TFixedRows(QObject* owner, int height) : QStyledItemDelegate(owner), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {1, FHeight > 0 ? FHeight : QStyledItemDelegate::sizeHint(option, index).height()};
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
    return list->selectionModel()->selectedIndexes().value(0).row();
}
