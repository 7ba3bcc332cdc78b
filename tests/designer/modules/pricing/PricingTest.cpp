/*
 * Checks the sales price and marketplace price windows by typing into their fields and reading
 * their labels, and the marketplace arithmetic by direct calls. Typed and expected amounts both
 * pass through Regional, so the two sides use the same number format. A refused calculation must
 * leave dashes where the amounts would be. The solver is compared with a plain search that uses
 * the breakdown function itself.
 */
#include "designer/modules/pricing/window/uMarketplacePriceForm.h"
#include "designer/modules/pricing/window/uSalesPriceForm.h"
#include "tests/support/uWindowDriver.h"

#include <random>

namespace {

const QString TooLarge = "Sonuç hesaplanamayacak kadar büyük. Girdiğiniz değerleri kontrol edin.";

using TEntries = std::vector<std::pair<const char*, QString>>;

void Calculate(const TWindowDriver& user, const TEntries& entries)
{
    for (const auto& [name, text] : entries)
        user.Type(name, Regional(text));
    user.Click("btnCalculate");
}

/// The six amounts and the status line after one calculation in a new window.
QString SalesResult(const TEntries& entries)
{
    TfrmSalesPrice window;
    const TWindowDriver user(window);
    Calculate(user, entries);
    QString shown;
    for (const char* name :
         {"lblTotalCost", "lblUnitCost", "lblUnitNet", "lblUnitGross", "lblOrderNet", "lblOrderGross", "lblStatus"})
        shown += user.Text(name).remove(" ₺") + u' ';
    return shown.trimmed();
}

TCurrency Amount(const char* text)
{
    return ParseCurrency(text, u'.').value();
}

} // namespace

TEST(SalesPrice, RoundsTheNetPriceUpAndTheGrossPriceOnItsDecimalValue)
{
    // First case: 10 plus 10 % waste plus 2 labour is 13, times 3 plus 5 for the whole order is
    // 44. A third of that, 14,666…, goes up to 14,67; with VAT it is 17,604, rounded to 17,60. The
    // order gross is 3 × 17,60 = 52,80, not 44,01 × 1,2 = 52,81. In the third case 18,865 is a tie
    // and goes up to 18,87.
    const std::pair<TEntries, QString> cases[] = {
        {{{"edtQuantity", "3"},
          {"edtMaterial", "10"},
          {"edtWaste", "% 10"},
          {"edtLabour", "2"},
          {"edtExtra", "5"},
          {"edtVat", "20 %"}},
         "44,00 14,67 14,67 17,60 44,01 52,80"},
        {{{"edtMaterial", "14,67"}}, "14,67 14,67 14,67 14,67 14,67 14,67"},
        {{{"edtMaterial", "17,15"}, {"edtVat", "10"}}, "17,15 17,15 17,15 18,87 17,15 18,87"},
        {{{"edtLabour", "1000,01"}, {"edtMarkup", "25"}}, "1.000,01 1.000,01 1.250,02 1.250,02 1.250,02 1.250,02"},
        {{{"edtQuantity", "1000000"}, {"edtExtra", "0,0001"}}, "0,00 0,00 0,01 0,01 10.000,00 10.000,00"}};
    for (const auto& [entries, shown] : cases)
        EXPECT_EQ(SalesResult(entries), Regional(shown));
}

TEST(SalesPrice, RefusesBadInputAndResultsThatDoNotFit)
{
    // Amounts are counted in ten-thousandths in 64 bits, which ends near 922 trillion. This is
    // therefore a valid entry, but twice as much does not fit as a result.
    const QString most = "900000000000000";
    // A percent sign is refused in an amount though the rates take one, and of two bad fields only
    // the first is named, as the third case shows.
    const std::pair<TEntries, QString> cases[] = {
        {{{"edtQuantity", "0"}}, "Üretim adedi pozitif bir tam sayı olmalı."},
        {{{"edtMaterial", "1.250"}}, "Birim malzeme maliyeti için sıfır veya pozitif bir sayı girin."},
        {{{"edtExtra", "5%"}, {"edtVat", "x"}}, "Ek gider için sıfır veya pozitif bir sayı girin."},
        {{{"edtWaste", "-1"}}, "Fire oranı için sıfır veya pozitif bir sayı girin."},
        {{{"edtQuantity", "2"}, {"edtMaterial", most}}, TooLarge},
        {{{"edtMaterial", most}, {"edtMarkup", most}}, TooLarge},
        {{{"edtQuantity", "9000000000000000000"}, {"edtMaterial", most}, {"edtWaste", most}}, TooLarge}};
    for (const auto& [entries, message] : cases)
        EXPECT_EQ(SalesResult(entries), "— — — — — — " + message);
}

TEST(SalesPrice, AnEditTakesTheResultsAway)
{
    TfrmSalesPrice window;
    const TWindowDriver user(window);
    // A double of this size steps by 0,125 and would lose the last kuruş.
    Calculate(user, {{"edtMaterial", "900000000000000,01"}});
    EXPECT_EQ(user.Text("lblOrderGross"), Regional("900.000.000.000.000,01 ₺"));
    user.Type("edtVat", "1");
    EXPECT_EQ(user.Text("lblOrderGross"), "—");
}

TEST(MarketplacePrice, TheBreakEvenPriceIsTheLowestWholeKurusThatLosesNothing)
{
    std::mt19937 random(1);
    // Gives whole kuruş, or hundredths of a percent, from zero up to one below the argument:
    // upTo(1000) ends at 9,99. Small ranges keep the search below short.
    const auto upTo = [&](int hundredths) { return TCurrency{static_cast<std::int64_t>(random() % hundredths) * 100}; };
    for (int round = 0; round < 300; ++round) {
        const TMarketplaceCosts costs{upTo(1000), upTo(200), upTo(100), upTo(3000), upTo(500), upTo(6500)};
        TCurrency lowest;
        while (CalculateBreakdown(costs, lowest).Remaining < TCurrency{})
            lowest.TenThousandths += 100;
        EXPECT_EQ(SolveSalePrice(costs).value().TenThousandths, lowest.TenThousandths) << round;
    }
}

TEST(MarketplacePrice, TheSolverHoldsAtTheEndsOfItsRange)
{
    const TCurrency vat = Amount("20"), withholding = Amount("1");
    EXPECT_EQ(SolveSalePrice({.CommissionRate = Amount("100")}), TCurrency{});
    // At 20 % VAT the net is 0,8333 of the price; 1 % withholding on it takes 0,0083 and
    // commission 0,825, which leaves zero.
    EXPECT_EQ(SolveSalePrice({Amount("1"), {}, {}, vat, withholding, Amount("82.5")}),
              std::nullopt); // Nothing is kept.
    EXPECT_EQ(SolveSalePrice({Amount("626e9"), {}, {}, vat, withholding, Amount("20")}), std::nullopt);
    // With 20 % commission 0,625 is kept, so 600 billion needs 960 billion. The 626 billion before
    // it would need 1,0016 trillion, which is refused.
    EXPECT_EQ(SolveSalePrice({Amount("600e9"), {}, {}, vat, withholding, Amount("20")}), Amount("960e9"));
    // So little is kept that stepping gives up, and the price that is safe from all rounding is taken.
    EXPECT_EQ(SolveSalePrice({.Cost = Amount("1"), .CommissionRate = Amount("99.99")}), Amount("10150"));
}

TEST(MarketplacePrice, TheWindowBreaksASaleDownAndFindsThePrice)
{
    TfrmMarketplacePrice window;
    const TWindowDriver user(window);
    Calculate(user, {{"edtSale", "120"}, {"edtCost", "49,995"}, {"edtShipping", "10"}, {"edtPlatformFee", "5"}});
    // The cost counts as 50,00, so the lines add up: 120 − 50 − 10 − 5 − 24 − 1 − 20 = 10. The
    // payout leaves out the cost and the VAT: 120 − 10 − 5 − 24 − 1 = 80.
    EXPECT_EQ(user.Items("lstDetails").join(u'\n'),
              Regional("Satış fiyatı · KDV dâhil|120,00 ₺\nÜrün maliyeti|50,00 ₺\nKargo gideri|10,00 ₺\n"
                       "Platform hizmet bedeli|5,00 ₺\nKomisyon|24,00 ₺\nE-ticaret stopajı|1,00 ₺\n"
                       "Satış KDV’si|20,00 ₺"));
    EXPECT_EQ(user.Text("lblPayout"), Regional("80,00 ₺"));
    EXPECT_EQ(user.Text("lblResult"), Regional("10,00 ₺"));

    user.Find<QTabBar>("tabsMode").setCurrentIndex(1);
    EXPECT_EQ(user.Text("lblResult"), "—");
    EXPECT_TRUE(user.Find("edtSale").isHidden() && user.Find("lblPayout").isHidden());
    // The entries outlive the change of mode. Costs of 65 over the kept share of 0,625 give 104.
    user.Click("btnCalculate");
    EXPECT_EQ(user.Text("lblResult"), Regional("104,00 ₺"));
}

TEST(MarketplacePrice, TheWindowExplainsWhyThereIsNoResult)
{
    // The second case has no sale price either, so the rate limit is reported ahead of the empty
    // field.
    const std::tuple<int, TEntries, QString> cases[] = {
        {0, {}, "KDV dâhil satış fiyatı için sıfır veya pozitif bir sayı girin."},
        {0, {{"edtWithholding", "100,5"}}, "E-ticaret stopaj oranı %100’ü aşamaz."},
        {0, {{"edtSale", "1"}, {"edtCost", "9e14"}, {"edtShipping", "9e14"}}, TooLarge},
        {1, {{"edtCost", "50"}, {"edtCommission", "100"}}, "Bu gider ve oranlarla satış fiyatı hesaplanamadı."}};
    for (const auto& [mode, entries, message] : cases) {
        TfrmMarketplacePrice window;
        const TWindowDriver user(window);
        user.Find<QTabBar>("tabsMode").setCurrentIndex(mode);
        Calculate(user, entries);
        EXPECT_EQ(user.Text("lblStatus"), message);
        // One comparison covers both: the list must be empty and the result a dash.
        EXPECT_EQ(user.Items("lstDetails").join("") + user.Text("lblResult"), "—");
    }
}
