/*
 * Collects an order from the entry fields, passes it to CalculateSalesPrice and shows the six
 * amounts that come back. NewResults ties each label to a member of TSalesPrice once, and clearing
 * and filling both walk that list. An edit resets the labels to dashes, so an old price never
 * stands beside new entries. Errors from reading or calculating are shown in the status line.
 */
#include "designer/modules/pricing/window/uSalesPriceForm.h"

#include "common/uErrors.h"
#include "designer/modules/pricing/window/uPriceFields.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QGroupBox>

TfrmSalesPrice::TfrmSalesPrice() : TToolWindow("Tahmini Satış Fiyatı Hesaplayıcı", {820, 500})
{
    QVBoxLayout* panel = AddToolPanel(this, "Tahmini Satış Fiyatı",
                                      "Sipariş maliyetine kâr ve KDV ekleyerek satış fiyatını hesaplayın.");
    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    columns->addLayout(NewInputs(), 2);
    columns->addWidget(NewResults(), 3);
    panel->addLayout(columns, 1);
    panel->addWidget(lblStatus = NewStatusLine());
    panel->addWidget(
        NewNote("Birim maliyetler adetle çarpılır. Fire malzemeye, ek gider siparişe uygulanır. KDV öncesi "
                "satış fiyatı kuruşa yukarı yuvarlanır."));
    // Comes last, since the size depends on the finished content.
    FixToolSize(this);
}

QLayout* TfrmSalesPrice::NewInputs()
{
    const auto edited = [this] { InputChanged(); };
    auto* fields = new QFormLayout;
    fields->setSpacing(10);
    // The starting texts form a valid order: one unit, with every cost and rate at 0.
    edtQuantity = AddPriceField(fields, "edtQuantity", "Üretim adedi", "1", edited);
    edtMaterial = AddPriceField(fields, "edtMaterial", "Birim malzeme (₺)", "0", edited);
    edtWaste = AddPriceField(fields, "edtWaste", "Malzeme fire oranı (%)", "0", edited);
    edtLabour = AddPriceField(fields, "edtLabour", "Birim işçilik / sarf (₺)", "0", edited);
    edtExtra = AddPriceField(fields, "edtExtra", "Ek gider toplamı (₺)", "0", edited);
    edtMarkup = AddPriceField(fields, "edtMarkup", "Maliyet üstü kâr (%)", "0", edited);
    edtVat = AddPriceField(fields, "edtVat", "KDV oranı (%)", "0", edited);
    fields->addRow(NewDefaultButton("btnCalculate", "Satış Fiyatını Hesapla", [this] { CalculateClick(); }));
    return fields;
}

QWidget* TfrmSalesPrice::NewResults()
{
    auto* box = new QGroupBox("Hesap özeti");
    auto* rows = new QVBoxLayout(box);
    // Stores a pointer to the member, not an amount, so the list stays valid for every later
    // calculation. Another result needs just one more call here.
    const auto add = [&](const char* name, const QString& caption, TCurrency TSalesPrice::*amount) {
        FResults.emplace_back(NewAmountLabel(name, 16), amount);
        auto* row = new QHBoxLayout;
        row->addWidget(NewLabel(caption));
        // The stretch gives the amount the rest of the row, which puts the right-aligned figures
        // under each other.
        row->addWidget(FResults.back().first, 1);
        rows->addLayout(row);
    };
    add("lblTotalCost", "Toplam maliyet", &TSalesPrice::TotalCost);
    add("lblUnitCost", "Birim maliyet", &TSalesPrice::UnitCost);
    add("lblUnitNet", "Birim fiyat · KDV hariç", &TSalesPrice::UnitNet);
    add("lblUnitGross", "Birim fiyat · KDV dâhil", &TSalesPrice::UnitGross);
    add("lblOrderNet", "Sipariş toplamı · KDV hariç", &TSalesPrice::OrderNet);
    add("lblOrderGross", "Sipariş toplamı · KDV dâhil", &TSalesPrice::OrderGross);
    return box;
}

void TfrmSalesPrice::InputChanged()
{
    for (const auto& [label, amount] : FResults)
        label->setText(NoAmount);
    lblStatus->clear();
}

void TfrmSalesPrice::CalculateClick()
{
    // An error below then leaves dashes instead of the last price.
    InputChanged();
    try {
        // The whole price is ready before the first label changes, so an amount that is too large
        // never leaves a half-filled summary.
        const TSalesPrice price = CalculateSalesPrice(ReadOrder());
        for (const auto& [label, amount] : FResults)
            label->setText(FormatMoney(price.*amount));
    } catch (const EArgumentError& error) {
        lblStatus->setText(ErrorMessage(error));
    }
}

TSalesOrder TfrmSalesPrice::ReadOrder() const
{
    // Parsed as an integer, because a quantity is not money. Zero must be refused here:
    // CalculateSalesPrice divides by the quantity.
    const auto quantity = ParseInteger(edtQuantity->text());
    if (!quantity || *quantity <= 0)
        FailInput(edtQuantity, "Üretim adedi pozitif bir tam sayı olmalı.");
    constexpr bool allowPercent = true;
    // Fields are read in this order and the first wrong one stops the reading. Rates have no upper
    // limit here: a markup of 250 % is accepted and gives 3,5 times the cost.
    return {.Quantity = *quantity,
            .Material = ReadMoneyField(edtMaterial, "Birim malzeme maliyeti"),
            .WasteRate = ReadMoneyField(edtWaste, "Fire oranı", allowPercent),
            .Labour = ReadMoneyField(edtLabour, "Birim işçilik veya sarf maliyeti"),
            .Extra = ReadMoneyField(edtExtra, "Ek gider"),
            .MarkupRate = ReadMoneyField(edtMarkup, "Maliyet üstü kâr oranı", allowPercent),
            .VatRate = ReadMoneyField(edtVat, "KDV oranı", allowPercent)};
}
