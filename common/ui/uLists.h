#pragma once

#include "common/ui/uWidgets.h"

#include <QListWidget>

// Lists of texts, of which one or none is selected.

constexpr int NoRow = -1;

/// `selected` runs for the user's choices only. With a `rowHeight` of 0 the rows are as high as their text.
QListWidget* NewList(const char* name, THandler selected, int rowHeight = 0);

void FillList(QListWidget* list, const QStringList& rows, int selectedRow);
void SelectRow(QListWidget* list, int row);
/// Not the current row: Qt makes one up when the focus merely passes through.
int SelectedRow(const QListWidget* list);
