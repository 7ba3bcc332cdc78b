/*
 * Checks that ForRowBands works each row exactly once, in bands that are never empty, and that an
 * exception thrown in a band reaches the caller.
 */
#include "designer/modules/neon/uRowBands.h"
#include "tests/support/uTesting.h"

#include <stdexcept>

TEST(RowBands, EachRowIsWorkedOnceHoweverTheRowsFallIntoBands)
{
    for (const int rows : {0, 1, 15, 16, 17, 1000}) {
        // The counters are atomic, so bands may count at the same time.
        std::vector<std::atomic<int>> worked(rows);
        ForRowBands(rows, [&](int first, int end) {
            ASSERT_LT(first, end);
            for (int row = first; row < end; ++row)
                ++worked[row];
        });
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(worked[row], 1) << rows << " rows, row " << row;
    }
}

TEST(RowBands, AFailureInABandIsRaisedOnTheCaller)
{
    const auto failAtRow480 = [](int first, int end) {
        if (first <= 480 && 480 < end)
            throw std::runtime_error("band");
    };
    EXPECT_THROW(ForRowBands(1000, failAtRow480), std::runtime_error);
}
