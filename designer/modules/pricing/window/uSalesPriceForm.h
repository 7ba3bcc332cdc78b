#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/modules/pricing/uSalesPricing.h"

/// Turns unit costs, waste, a markup and VAT into unit and order prices.
class TfrmSalesPrice : public TToolWindow {
public:
    TfrmSalesPrice();

private:
    QLayout* NewInputs();
    QWidget* NewResults();

    void InputChanged();
    void CalculateClick();
    TSalesOrder ReadOrder() const;

    QLineEdit *edtQuantity, *edtMaterial, *edtWaste, *edtLabour, *edtExtra, *edtMarkup, *edtVat;
    /// Each result label with the amount that it shows.
    std::vector<std::pair<QLabel*, TCurrency TSalesPrice::*>> FResults;
    QLabel* lblStatus;
};
