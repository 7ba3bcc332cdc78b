#pragma once

#include "common/uCurrency.h"
#include "common/ui/uWidgets.h"

#include <QFormLayout>

// What the two price calculators share.

/// Stands in for an amount that has not been calculated.
inline const QString NoAmount = "—";

QLineEdit* AddPriceField(QFormLayout* fields, const char* name, const QString& caption, const QString& text,
                         THandler edited);
QLabel* NewAmountLabel(const char* name, int pixels);

/// Raises EArgumentError, naming the field by its label, unless it holds zero or a positive number.
TCurrency ReadMoneyField(QLineEdit* edit, const QString& label, bool allowPercent = false);
