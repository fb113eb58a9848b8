/*
 * Checks that evenTexts spreads a given count of values evenly between two ends, both included,
 * and writes them as texts that fieldValue reads back to the same numbers.
 */
#include "core/sweep/even_texts.h"

#include <gtest/gtest.h>

#include "core/number/field_value.h"

namespace voltaro {
namespace {

TEST(EvenTexts, RunFromFirstToLastInEqualStepsThatTheFieldRuleReadsBack)
{
    // Forty values have 39 gaps between them, so the step is (20 - 0.5) / 39 = 0.5.
    const std::vector<std::string> texts = evenTexts(0.5, 20, 40);
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(texts.front(), "0.5");
    EXPECT_EQ(texts[1], "1");
    EXPECT_EQ(texts.back(), "20");
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_DOUBLE_EQ(static_cast<double>(fieldValue(texts[i]).value()), 0.5 + 0.5 * static_cast<double>(i))
            << texts[i];
}

TEST(EvenTexts, KeepTinyHugeAndDescendingValuesExact)
{
    EXPECT_EQ(evenTexts(1e-5, 2e-5, 2), (std::vector<std::string>{"1e-05", "2e-05"}));
    // The middle value must come out as exactly "0", with no rounding remainder and no minus sign.
    EXPECT_EQ(evenTexts(3e20, -3e20, 3), (std::vector<std::string>{"3e+20", "0", "-3e+20"}));
    EXPECT_EQ(static_cast<double>(fieldValue("1e-05").value()), 1e-5);
    EXPECT_EQ(static_cast<double>(fieldValue("3e+20").value()), 3e20);
}

}  // namespace
}  // namespace voltaro
