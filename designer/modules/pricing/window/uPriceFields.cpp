/*
 * Builds the right-aligned entry fields and amount labels of the price calculators, and turns an
 * entry's text into an amount or an error that points to the field.
 */
#include "designer/modules/pricing/window/uPriceFields.h"

#include "designer/modules/pricing/uSalesPricing.h"
#include "designer/modules/shared/uToolPanel.h"

QLineEdit* AddPriceField(QFormLayout* fields, const char* name, const QString& caption, const QString& text,
                         THandler edited)
{
    QLineEdit* edit = NewEdit(name, text, std::move(edited));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(caption, edit);
    return edit;
}

QLabel* NewAmountLabel(const char* name, int pixels)
{
    QLabel* label = NewHeading(NoAmount, pixels, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

TCurrency ReadMoneyField(QLineEdit* edit, const QString& label, bool allowPercent)
{
    const auto value = TryParseMoneyInput(edit->text(), allowPercent);
    // FailInput does not return, so the value is present below. An empty optional covers both
    // unreadable and negative entries.
    if (!value)
        FailInput(edit, label + " için sıfır veya pozitif bir sayı girin.");
    return *value;
}
