/*
 * Checks a real number kept in six bytes. Narrowing rounds a long double to a 40-bit significand
 * or throws on overflow, and widening turns it back, so most tests compare a round trip with the
 * expected neighbour. The formatting tests show that text is written from the narrowed value, not
 * from the one passed in.
 */
#include "core/number/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct FormatCase {
    const char* name;
    long double value;
    int width;
    int decimals;
    const char* text;
};

class FormatRealTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatRealTest, Writes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.text);
}

// Text is padded on the left to the width. -1e-40 is under half the smallest magnitude, about
// 2.9e-39, so it narrows to a zero without sign.
INSTANTIATE_TEST_SUITE_P(Cases, FormatRealTest,
                         testing::Values(
                             // The double lies just below the tie; 40 bits lift it above.
                             FormatCase{"NarrowingLiftsTie", 100.005, 7, 2, " 100.01"},
                             FormatCase{"TinyNegativeLosesSign", -1e-40L, 8, 3, "   0.000"},
                             FormatCase{"Exponential", 1.7e38L, 10, 2, " 1.7E+0038"},
                             FormatCase{"Ordinary", 32.5978L, 10, 2, "     32.60"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Real48, RoundsSignificandHalfAwayFromZero)
{
    const long double one = 1.0L;
    // One leading bit and 39 fraction bits make 2^-39 the step between neighbours from 1 to 2.
    const long double ulp = std::ldexp(1.0L, -39);
    EXPECT_EQ(Real48::narrow(one + ulp / 2).widen(), one + ulp);
    // Just under the tie the value goes down, so the tie itself is what goes away from zero.
    EXPECT_EQ(Real48::narrow(one + ulp / 2 - std::ldexp(1.0L, -63)).widen(), one);
    EXPECT_EQ(Real48::narrow(-(one + ulp / 2)).widen(), -(one + ulp));
    // A carry out of the significand raises the exponent.
    EXPECT_EQ(Real48::narrow(2.0L - ulp / 4).widen(), 2.0L);
}

TEST(Real48, LayoutOfBytes)
{
    const auto bytes = Real48::narrow(-1.5L).bytes();
    EXPECT_EQ(bytes[0], 129);  // 2^0
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3] | bytes[4], 0);
    // The leading 1 of the significand is not stored; the sign bit takes its place.
    EXPECT_EQ(bytes[5], 0x80 | 0x40);  // sign, then the fraction's top bit (0.5)
}

TEST(Real48, Limits)
{
    // With 2^0 stored as 129, the exponents -128 to 126 fill the byte values 1 to 255.
    const long double smallest = std::ldexp(1.0L, -128);
    const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(Real48::narrow(smallest).widen(), smallest);
    EXPECT_EQ(Real48::narrow(smallest * (1 - std::ldexp(1.0L, -41))).widen(), smallest);  // rounds up to it
    EXPECT_EQ(Real48::narrow(smallest / 2).widen(), 0.0L);
    // A negative value too small to keep becomes plain zero, never -0.
    EXPECT_FALSE(std::signbit(Real48::narrow(-smallest / 2).widen()));
    EXPECT_FALSE(std::signbit(Real48::narrow(-0.0L).widen()));
    EXPECT_EQ(Real48::narrow(largest).widen(), largest);

    // The largest value is 2^127 - 2^87. This is halfway from there to 2^127, and since ties go
    // away from zero, it is the first to overflow.
    const long double overflowFrom = std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86);
    EXPECT_EQ(Real48::narrow(std::nextafter(overflowFrom, 0.0L)).widen(), largest);
    for (const long double v : {overflowFrom, -overflowFrom, 2e38L, HUGE_VALL, std::nanl("")}) {
        try {
            Real48::narrow(v);
            FAIL() << static_cast<double>(v);
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Overflow);
            EXPECT_EQ(error.message(), "Floating point overflow");
        }
    }
}

}  // namespace
}  // namespace voltaro
