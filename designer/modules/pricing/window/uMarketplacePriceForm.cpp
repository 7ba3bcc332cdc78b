/*
 * Runs a two-tab calculator over one set of cost fields: the first tab starts from a typed sale
 * price, the second solves for one. Either price then goes through the same CalculateBreakdown,
 * and the rows and labels are filled from its result. Switching tabs or editing a field clears the
 * old result, so what is shown belongs to the current entries. Bad input and failed calculations
 * arrive as EArgumentError and end up in the status line.
 */
#include "designer/modules/pricing/window/uMarketplacePriceForm.h"

#include "common/uErrors.h"
#include "designer/modules/pricing/uPriceMath.h"
#include "designer/modules/pricing/uSalesPricing.h"
#include "designer/modules/pricing/window/uPriceFields.h"
#include "designer/modules/shared/uToolPanel.h"

namespace {

enum class TFieldKind { Money, Rate };

/// Money is rounded to the kuruş, and a rate is at most 100 %.
TCurrency ReadMarketplaceField(QLineEdit* edit, const QString& label, TFieldKind kind = TFieldKind::Money)
{
    const TCurrency value = ReadMoneyField(edit, label, kind == TFieldKind::Rate);
    // The calculation gets the same kuruş that the rows show: an entry of 12,345 lira is used as
    // 12,35.
    if (kind == TFieldKind::Money)
        return RoundToCent(Wide(value));
    // Rates are held in ten-thousandths of a percent, so FullRate is 1,000,000 and exactly 100 %
    // still passes.
    if (Wide(value) > FullRate)
        FailInput(edit, label + " %100’ü aşamaz.");
    return value;
}

} // namespace

TfrmMarketplacePrice::TfrmMarketplacePrice() : TToolWindow("Platform Hesaplayıcı", {820, 540})
{
    QVBoxLayout* panel =
        AddToolPanel(this, windowTitle(), "Trendyol satışından kalanı veya giderleri karşılayan fiyatı hesaplayın.");
    tabsMode = new QTabBar;
    tabsMode->setObjectName("tabsMode");
    tabsMode->setExpanding(false);
    tabsMode->addTab("Satıştan Kalan");
    tabsMode->addTab("Maliyetten Satış Fiyatı");
    // Connected after both tabs exist, because adding the first tab already emits currentChanged,
    // and ModeChanged would then use widgets that have not been created.
    On(tabsMode, &QTabBar::currentChanged, [this] { ModeChanged(); });
    panel->addWidget(tabsMode);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    columns->addLayout(NewInputs(), 4);
    columns->addLayout(NewResults(), 5);
    panel->addLayout(columns, 1);
    panel->addWidget(lblStatus = NewStatusLine());
    panel->addWidget(NewNote("Komisyon, KDV dâhil satış fiyatı üzerinden hesaplanır."));
    // Needs both columns and the status line. It also supplies the button and result captions,
    // which were created empty.
    ModeChanged();
    // Measured on the first tab, where both optional rows are visible.
    FixToolSize(this);
}

QLayout* TfrmMarketplacePrice::NewInputs()
{
    const auto edited = [this] { InputChanged(); };
    FInputs = new QFormLayout;
    FInputs->setSpacing(10);
    edtSale = AddPriceField(FInputs, "edtSale", "KDV dâhil satış fiyatı (₺)", "", edited);
    edtCost = AddPriceField(FInputs, "edtCost", "Ürün maliyeti (₺)", "0", edited);
    edtShipping = AddPriceField(FInputs, "edtShipping", "Kargo gideri (₺)", "0", edited);
    edtPlatformFee = AddPriceField(FInputs, "edtPlatformFee", "Platform hizmet bedeli (₺)", "0", edited);
    edtVat = AddPriceField(FInputs, "edtVat", "Satış KDV oranı (%)", "20", edited);
    edtWithholding = AddPriceField(FInputs, "edtWithholding", "E-ticaret stopajı (%)", "1", edited);
    edtCommission = AddPriceField(FInputs, "edtCommission", "Komisyon oranı (%)", "20", edited);
    FInputs->addRow(btnCalculate = NewDefaultButton("btnCalculate", {}, [this] { CalculateClick(); }));
    return FInputs;
}

QLayout* TfrmMarketplacePrice::NewResults()
{
    lstDetails = NewDetailList("lstDetails", "Sipariş dağılımı", "Tutar");
    lstDetails->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    FTotals = new QFormLayout;
    FTotals->setSpacing(6);
    FTotals->addRow("Trendyol ödemesi", lblPayout = NewAmountLabel("lblPayout", 16));
    FTotals->addRow(lblResultCaption = NewLabel({}, "lblResultCaption"));
    FTotals->addRow(lblResult = NewAmountLabel("lblResult", 26));

    auto* results = new QVBoxLayout;
    results->setSpacing(8);
    results->addWidget(lstDetails, 1);
    results->addLayout(FTotals);
    return results;
}

void TfrmMarketplacePrice::ModeChanged()
{
    // The hidden field keeps its text, but CalculateClick does not read it on the second tab, so a
    // wrong entry there cannot block the calculation.
    FInputs->setRowVisible(edtSale, HasSalePrice());
    FTotals->setRowVisible(lblPayout, HasSalePrice());
    btnCalculate->setText(HasSalePrice() ? "Kalan Tutarı Hesapla" : "Satış Fiyatını Hesapla");
    lblResultCaption->setText(HasSalePrice() ? "Satıcıya kalan" : "Giderleri karşılayan satış fiyatı");
    // A result of the other tab answers a different question, so it is cleared.
    InputChanged();
}

void TfrmMarketplacePrice::InputChanged()
{
    lstDetails->clear();
    lblPayout->setText(NoAmount);
    lblResult->setText(NoAmount);
    lblStatus->clear();
}

void TfrmMarketplacePrice::CalculateClick()
{
    // Clearing first leaves dashes, not the previous amounts, when reading or calculating fails.
    InputChanged();
    try {
        const TMarketplaceCosts costs = ReadCosts();
        // A typed price always counts as found, while SolveSalePrice may come back without one.
        // That case gets its own message and is not an exception.
        const auto price =
            HasSalePrice() ? ReadMarketplaceField(edtSale, "KDV dâhil satış fiyatı") : SolveSalePrice(costs);
        if (price)
            ShowBreakdown(costs, CalculateBreakdown(costs, *price));
        else
            lblStatus->setText("Bu gider ve oranlarla satış fiyatı hesaplanamadı.");
    } catch (const EArgumentError& error) {
        lblStatus->setText(ErrorMessage(error));
    }
}

bool TfrmMarketplacePrice::HasSalePrice() const
{
    return tabsMode->currentIndex() == 0;
}

TMarketplaceCosts TfrmMarketplacePrice::ReadCosts() const
{
    // The initialisers run from top to bottom, so with several wrong entries the first one gets
    // the focus and the message.
    return {.Cost = ReadMarketplaceField(edtCost, "Ürün maliyeti"),
            .Shipping = ReadMarketplaceField(edtShipping, "Kargo gideri"),
            .PlatformFee = ReadMarketplaceField(edtPlatformFee, "Platform hizmet bedeli"),
            .VatRate = ReadMarketplaceField(edtVat, "Satış KDV oranı", TFieldKind::Rate),
            .WithholdingRate = ReadMarketplaceField(edtWithholding, "E-ticaret stopaj oranı", TFieldKind::Rate),
            .CommissionRate = ReadMarketplaceField(edtCommission, "Komisyon oranı", TFieldKind::Rate)};
}

void TfrmMarketplacePrice::ShowBreakdown(const TMarketplaceCosts& costs, const TMarketplaceBreakdown& breakdown)
{
    // Rows are appended, so the list must have been emptied by InputChanged before.
    AddDetailRow("Satış fiyatı · KDV dâhil", breakdown.Sale);
    AddDetailRow("Ürün maliyeti", costs.Cost);
    AddDetailRow("Kargo gideri", costs.Shipping);
    AddDetailRow("Platform hizmet bedeli", costs.PlatformFee);
    AddDetailRow("Komisyon", breakdown.Commission);
    AddDetailRow("E-ticaret stopajı", breakdown.Withholding);
    AddDetailRow("Satış KDV’si", breakdown.SaleVat);
    lblPayout->setText(FormatMoney(breakdown.Payout));
    // On the second tab the solved price is itself the answer; on the first it is what the
    // breakdown leaves over.
    lblResult->setText(FormatMoney(HasSalePrice() ? breakdown.Remaining : breakdown.Sale));
}

void TfrmMarketplacePrice::AddDetailRow(const QString& caption, TCurrency amount)
{
    auto* row = new QTreeWidgetItem(lstDetails, {caption, FormatMoney(amount)});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}
