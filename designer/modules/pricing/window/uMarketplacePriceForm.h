#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/modules/pricing/uMarketplacePricing.h"

#include <QFormLayout>
#include <QTabBar>
#include <QTreeWidget>

/// Breaks a marketplace sale down to what remains for the seller, or finds the price that covers all costs.
class TfrmMarketplacePrice : public TToolWindow {
public:
    TfrmMarketplacePrice();

private:
    QLayout* NewInputs();
    QLayout* NewResults();

    void ModeChanged();
    void InputChanged();
    void CalculateClick();

    /// True on the tab that starts from a given sale price.
    bool HasSalePrice() const;
    TMarketplaceCosts ReadCosts() const;
    void ShowBreakdown(const TMarketplaceCosts& costs, const TMarketplaceBreakdown& breakdown);
    void AddDetailRow(const QString& caption, TCurrency amount);

    QTabBar* tabsMode;
    QFormLayout *FInputs, *FTotals;
    QLineEdit *edtSale, *edtCost, *edtShipping, *edtPlatformFee, *edtVat, *edtWithholding, *edtCommission;
    QPushButton* btnCalculate;
    QTreeWidget* lstDetails;
    QLabel *lblPayout, *lblResultCaption, *lblResult, *lblStatus;
};
