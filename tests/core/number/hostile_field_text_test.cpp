#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "calculators/calculator_run.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number/extended.h"
#include "core/number/field_value.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

// Whatever lands in an edit box is refused or computed, and any message stays
// short enough for a message box.
constexpr std::size_t longestMessage = 200;
constexpr std::size_t megabyte = 1 << 20;

enum class Outcome { Value, Refused, Overflow };

struct HostileCase {
    const char* name;
    std::function<std::string()> text;
    Outcome outcome;
    double value;  // for Outcome::Value
};

class HostileFieldTextTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFieldTextTest, IsRefusedOrComputedWithAShortMessage)
{
    const HostileCase& c = GetParam();
    const std::string text = c.text();
    try {
        const Stored stored(fieldValue(text));
        ASSERT_EQ(c.outcome, Outcome::Value);
        EXPECT_EQ(stored.value(), c.value);
    } catch (const Error& error) {
        ASSERT_NE(c.outcome, Outcome::Value) << error.message();
        EXPECT_EQ(error.kind(), c.outcome == Outcome::Refused ? ErrorKind::MalformedNumber : ErrorKind::Overflow);
        EXPECT_LE(error.message().size(), longestMessage);
    }
}

std::string repeated(std::size_t count, char c)
{
    return std::string(count, c);
}

// A literal followed by a long text is built with append(): GCC 12 at -O3 wrongly warns of
// overlap (-Wrestrict) on a literal joined to a temporary string.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileFieldTextTest,
    testing::Values(
        HostileCase{"MegabyteOfOnes", [] { return repeated(megabyte, '1'); }, Outcome::Overflow, 0},
        HostileCase{"MegabyteOfZeros", [] { return repeated(megabyte, '0'); }, Outcome::Value, 0},
        HostileCase{"MegabyteOfBlanks", [] { return repeated(megabyte, ' '); }, Outcome::Value, 0},
        HostileCase{"MegabyteOfLetters", [] { return repeated(megabyte, 'x'); }, Outcome::Refused, 0},
        HostileCase{"MegabyteAfterANumber", [] { return std::string("6.75").append(megabyte, 'x'); }, Outcome::Refused,
                    0},
        HostileCase{"MegabyteOfBlanksAroundANumber",
                    [] { return repeated(megabyte / 2, ' ') + "6.75" + repeated(megabyte / 2, ' '); }, Outcome::Value,
                    6.75},
        // The mantissa is accumulated as one integer, which leaves the extended range.
        HostileCase{"HundredThousandDecimals", [] { return std::string("0.").append(100'000, '3'); }, Outcome::Overflow,
                    0},
        HostileCase{"HundredThousandPlacesToAOne", [] { return std::string("0.").append(99'999, '0') + "1"; },
                    Outcome::Value, 0},
        HostileCase{"HundredThousandLeadingZeros", [] { return repeated(100'000, '0') + "1e5"; }, Outcome::Value, 1e5},
        HostileCase{"HundredThousandExponentDigits", [] { return std::string("1e").append(99'999, '0') + "2"; },
                    Outcome::Value, 100},
        HostileCase{"HundredThousandNinesOfExponent", [] { return std::string("1e").append(100'000, '9'); },
                    Outcome::Overflow, 0},
        HostileCase{"HundredThousandNinesOfNegativeExponent", [] { return std::string("1e-").append(100'000, '9'); },
                    Outcome::Value, 0},
        HostileCase{"LineFeed", [] { return std::string("6.75\n"); }, Outcome::Refused, 0},
        HostileCase{"CarriageReturnLineFeed", [] { return std::string("6\r\n75"); }, Outcome::Refused, 0},
        HostileCase{"NulInside",
                    [] {
                        return std::string("6\0"
                                           "75",
                                           4);
                    },
                    Outcome::Refused, 0},
        HostileCase{"Escape", [] { return std::string("\x1b[2J6.75"); }, Outcome::Refused, 0},
        HostileCase{"Delete", [] { return std::string("6.75\x7f"); }, Outcome::Refused, 0},
        HostileCase{"MegabyteOfControlCharacters", [] { return repeated(megabyte, '\x01'); }, Outcome::Refused, 0},
        // Bytes that continue a character without end once made the message as
        // long as the text.
        HostileCase{"MegabyteOfContinuationBytes", [] { return std::string("7").append(megabyte, '\x80'); },
                    Outcome::Refused, 0},
        HostileCase{"MegabyteOfLeadBytes", [] { return repeated(megabyte, '\xf0'); }, Outcome::Refused, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No calculator passes a refused text on anywhere but into the short message.
TEST(HostileFieldText, EveryCalculatorRefusesAMegabyteTextShortly)
{
    for (const Calculator* calc : calculators()) {
        std::map<std::string, std::string> texts;
        for (const FieldInfo& field : calc->fields)
            texts[std::string(field.name)] = std::string(megabyte, 'x');
        const auto result = testing_support::run(*calc, texts);
        EXPECT_FALSE(result.field.empty()) << calc->name;
        EXPECT_LE(result.message.size(), longestMessage) << calc->name;
    }
}

}  // namespace
}  // namespace voltaro
