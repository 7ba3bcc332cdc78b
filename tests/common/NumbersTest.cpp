#include "common/uCurrency.h"
#include "common/uFormat.h"
#include "tests/support/uTesting.h"

#include <clocale>
#include <limits>

TEST(Region, QtAndTheCLibraryFollowTheLocaleOfTheRun)
{
    const char mark = qgetenv("LC_ALL").startsWith("tr_TR") ? ',' : '.';
    EXPECT_EQ(DecimalMark(), QLatin1Char(mark));
    EXPECT_EQ(*std::localeconv()->decimal_point, mark);
}

TEST(Format, RoundsHalvesAwayFromZeroOnTheDecimalValue)
{
    const std::pair<double, const char*> cases[] = {
        {1010 * 0.985 / 10, "99,49"},
        {1.005, "1,01"},
        {-2.675, "-2,68"},
        {999.995, "1000,00"},
        {0.005, "0,01"},
        {0.0049, "0,00"},
        {-1e-9, "0,00"},
        {1234567, "1234567,00"},
        {0.096, "0,10"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Format("%.2f", value), Regional(text));
    EXPECT_EQ(Format("%.0f %.0f", 2.5, 0.4), "3 0");
}

TEST(Format, FillsEveryKindOfPlaceholderOnce)
{
    EXPECT_EQ(Format("%%%d · %s · %.5d · %.8x", -30, QString("%d ş"), 42, 0x800401E3U),
              "%-30 · %d ş · 00042 · 800401E3");
    EXPECT_EQ(Format("%d", TInt128(std::numeric_limits<std::int64_t>::min()) * 10), "-92233720368547758080");
    EXPECT_EQ(Format("%g %g %g %g %g %g", 0.1 + 0.2, 1000.0, 0.0, 0.0000254, 1.5e-7, 1e15),
              Regional("0,3 1000 0 0,0000254 1,5E-7 1E15"));
    EXPECT_EQ(FormatFloat("0.##", 120.0) + " " + FormatFloat("0.##", 0.105), Regional("120 0,11"));
    EXPECT_EQ(FormatFloat("0.0##", 2.0, u'.'), "2.0");
}

TEST(Parsing, RefusesGroupingAndEverythingThatIsNoFiniteNumber)
{
    for (const char* text :
         {"", "-", ",", "1.000", "1.234,5", "1 000", "1,2,3", "12a", "1e", "1e999", "nan", "inf", "٣"})
        EXPECT_FALSE(ParseFloat(Regional(text))) << text;
    EXPECT_EQ(ParseFloat(Regional(" -12,5e1 ")), -125);
    EXPECT_EQ(ParseFloat("1e-999"), 0);
    EXPECT_EQ(ParseFloatAnyMark("1.000"), 1);
    EXPECT_EQ(ParseFloatAnyMark(",5"), 0.5);

    for (const char* text : {"", "+", "1.0", "1,0", "1e3", "0x10", "--1", "9223372036854775808"})
        EXPECT_FALSE(ParseInteger(text)) << text;
    EXPECT_EQ(ParseInteger(" +007 "), 7);
}

TEST(Currency, ReadsFourDecimalsExactly)
{
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"19.989999999999998", 199900},
        {"7.0000000000000007E-2", 700},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-1e-30", 0},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"922337203685477.5808", std::nullopt},
        {"1e999999999", std::nullopt},
    };
    for (const auto& [text, scaled] : cases) {
        const auto value = ParseCurrency(text, u'.');
        EXPECT_EQ(value ? std::optional(value->TenThousandths) : std::nullopt, scaled) << text;
    }
}

TEST(Currency, MoneyIsGrouped)
{
    EXPECT_EQ(MoneyText(5), Regional("0,05"));
    EXPECT_EQ(MoneyText(-12'345'678), Regional("-123.456,78"));
    EXPECT_EQ(MoneyText(std::numeric_limits<std::int64_t>::max()), Regional("92.233.720.368.547.758,07"));
    EXPECT_TRUE(DivideRounded(-15, 10) == -2 && DivideRounded(15, 10) == 2 && DivideRounded(4, 3) == 1);
}
