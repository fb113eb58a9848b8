/*
 * Checks which operations on Extended raise an Error, which finish quietly, and that results carry
 * more precision than a double. Most cases sit in one table, where each operation is paired with
 * the kind of error it must raise or with none. Stored is the step down to double, so it has a
 * narrower range and faults of its own. The numbers chosen assume the 80-bit long double with its
 * 64-bit mantissa.
 */
#include "core/number/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

constexpr long double largest = std::numeric_limits<long double>::max();
constexpr long double inf = std::numeric_limits<long double>::infinity();

struct FaultCase {
    const char* name;
    // Held as a function so that the operation runs inside the test's try block; evaluated while
    // the table is built, it would throw outside it.
    std::function<Extended()> operation;
    std::optional<ErrorKind> fault;  // none: the operation completes
};

class ExtendedFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ExtendedFaultTest, FaultsAsTheUnitWould)
{
    const FaultCase& c = GetParam();
    try {
        c.operation();
        EXPECT_FALSE(c.fault.has_value()) << "no fault";
    } catch (const Error& error) {
        // An error where none is expected has to end the test here, since the next line
        // dereferences the optional.
        ASSERT_TRUE(c.fault.has_value()) << error.message();
        EXPECT_EQ(error.kind(), *c.fault);
    }
}

// Overflow is a fault but underflow is not: it gives a tiny value or zero. The largest long double
// is about e^11356.5, so exp(11357) is just too big, while exp(-12000) falls below the smallest
// value and completes. Likewise 1e309 is beyond the largest double, about 1.8e308, and 1e-400 is
// stored without a fault. A nonzero number over zero is a division by zero, but zero over zero is
// an invalid operation.
INSTANTIATE_TEST_SUITE_P(
    Operations, ExtendedFaultTest,
    testing::Values(FaultCase{"DivideByZero", [] { return Extended(1) / 0; }, ErrorKind::DivisionByZero},
                    FaultCase{"DivideByNegativeZero", [] { return Extended(-1) / -0.0L; }, ErrorKind::DivisionByZero},
                    FaultCase{"ZeroByZero", [] { return Extended(0) / 0; }, ErrorKind::InvalidOperation},
                    FaultCase{"InfinityByInfinity", [] { return Extended(inf) / inf; }, ErrorKind::InvalidOperation},
                    FaultCase{"InfinityMinusInfinity", [] { return Extended(inf) - inf; }, ErrorKind::InvalidOperation},
                    FaultCase{"ZeroTimesInfinity", [] { return Extended(0) * inf; }, ErrorKind::InvalidOperation},
                    FaultCase{"SqrtNegative", [] { return sqrt(-1e-30L); }, ErrorKind::InvalidOperation},
                    FaultCase{"SqrtNegativeZero", [] { return sqrt(-0.0L); }, std::nullopt},
                    FaultCase{"LnZero", [] { return ln(0); }, ErrorKind::DivisionByZero},
                    FaultCase{"LnNegative", [] { return ln(-2); }, ErrorKind::InvalidOperation},
                    FaultCase{"ExpOverflows", [] { return exp(11357); }, ErrorKind::Overflow},
                    FaultCase{"ExpUnderflowIsSilent", [] { return exp(-12000); }, std::nullopt},
                    FaultCase{"ExpNaN", [] { return exp(std::numeric_limits<long double>::quiet_NaN()); },
                              ErrorKind::InvalidOperation},
                    FaultCase{"SinInfinite", [] { return sin(-inf); }, ErrorKind::InvalidOperation},
                    FaultCase{"CosInfinite", [] { return cos(inf); }, ErrorKind::InvalidOperation},
                    FaultCase{"CosNaN", [] { return cos(std::numeric_limits<long double>::quiet_NaN()); },
                              ErrorKind::InvalidOperation},
                    FaultCase{"ProductOverflows", [] { return Extended(largest) * 2; }, ErrorKind::Overflow},
                    FaultCase{"SumOverflows", [] { return Extended(largest) + largest; }, ErrorKind::Overflow},
                    FaultCase{"QuotientOverflows", [] { return Extended(largest) / 0.5L; }, ErrorKind::Overflow},
                    FaultCase{"UnderflowIsSilent",
                              [] { return Extended(std::numeric_limits<long double>::min()) / 1e30L; }, std::nullopt},
                    FaultCase{"StoreBeyondDouble", [] { return Extended(Stored(1e309L)); }, ErrorKind::Overflow},
                    FaultCase{"StoreLargestDouble", [] { return Extended(Stored(std::numeric_limits<double>::max())); },
                              std::nullopt},
                    FaultCase{"StoreTinyIsSilent", [] { return Extended(Stored(1e-400L)); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extended, SineOfHugeArgumentIsZero)
{
    // The cut-off is by magnitude and applies to both signs: 2^63 already gives zero, while 2^62
    // is still computed.
    EXPECT_EQ(sin(std::ldexp(1.0L, 63)).value(), 0.0L);
    EXPECT_EQ(sin(-1e30L).value(), 0.0L);
    EXPECT_NE(sin(std::ldexp(1.0L, 62)).value(), 0.0L);
}

TEST(Extended, ArithmeticIsExtendedNotDouble)
{
    // 1 + 2^-60 exists in extended precision only.
    const Extended tiny = std::ldexp(1.0L, -60);
    // The sum needs 61 bits of mantissa. A double has 53, so there it would round to 1 and the
    // difference would be 0 instead of 2^-60.
    EXPECT_EQ((Extended(1) + tiny - 1).value(), tiny.value());
    // Storing rounds to the nearest double.
    EXPECT_EQ(Stored(Extended(1) + tiny).value(), 1.0);
}

}  // namespace
}  // namespace voltaro
