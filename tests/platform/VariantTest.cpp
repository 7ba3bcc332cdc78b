/*
 * Checks that TVariant converts numbers exactly, and throws EAutomationError when a value does not
 * fit or is of another kind.
 */
#include "platform/uPlatform.h"
#include "tests/support/uTesting.h"

TEST(Variant, NumbersConvertWithoutLosingAnId)
{
    // This needs 61 bits, more than the 53 of a double, so a detour through double would lose the
    // final 1.
    const std::int64_t id = (std::int64_t{1} << 60) + 1;
    EXPECT_EQ(TVariant(id).AsInt64(), id);
    EXPECT_EQ(TVariant(17.0).AsInt(), 17);
    EXPECT_TRUE(TVariant(-1).AsBool());
    EXPECT_THROW(TVariant(id).AsInt(), EAutomationError);
    EXPECT_THROW(TVariant(1e300).AsInt64(), EAutomationError);
}

TEST(Variant, AValueOfAnotherKindIsAnErrorAndNotZero)
{
    EXPECT_THROW(TVariant("12").AsDouble(), EAutomationError);
    EXPECT_THROW(TVariant().AsInt(), EAutomationError);
    EXPECT_THROW(TVariant(1.5).AsArray(), EAutomationError);
    EXPECT_THROW(TVariant(TVariant::TObject()).Get("Name"), EAutomationError);
}
