/*
 * Checks that firstTextNotANumber gives the index of the first of the six texts that cannot be
 * read as a number, or nothing when each one passes.
 */
#include "core/design/design_texts.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct LookCase {
    std::string name;
    DesignTexts texts;
    std::optional<std::size_t> firstNotANumber;
};

// Empty text, spaces, a lone sign and a lone point pass, but a leading tab does not. The index
// counts from 0 and the first failure wins: with "3,8" third and "x" fourth the answer is 2.
const LookCase lookCases[] = {
    {"DefaultDesign", {"6.75", "3", "3.8", "42.5", "4", "100"}, std::nullopt},
    {"EmptyBlanksAndSigns", {"", "   ", " 7.5 ", "-", ".", "1e3"}, std::nullopt},
    {"TooLargeIsStillANumber", {"1e9999", "3", "3.8", "42.5", "4", "100"}, std::nullopt},
    {"TextOfNotes", {"hello world", "", "", "", "", ""}, 0},
    {"FirstOfSeveral", {"6.75", "3", "3,8", "x", "4", "100"}, 2},
    {"LastLine", {"6.75", "3", "3.8", "42.5", "4", "100 kV"}, 5},
    {"TabBeforeANumber", {"\t3", "", "", "", "", ""}, 0},
    {"WholeFileOfLfLines", {"6.75\n3\n3.8\n42.5\n4\n100\n", "", "", "", "", ""}, 0},
};

class DesignLook : public testing::TestWithParam<LookCase> {};

TEST_P(DesignLook, FirstTextThatIsNoNumber)
{
    EXPECT_EQ(firstTextNotANumber(GetParam().texts), GetParam().firstNotANumber);
}

INSTANTIATE_TEST_SUITE_P(Texts, DesignLook, testing::ValuesIn(lookCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace voltaro
