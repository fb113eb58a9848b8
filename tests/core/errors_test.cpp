/*
 * Pins the exact fault texts and the rule by which a message box ends a message with a period.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(Errors, FaultMessages)
{
    EXPECT_EQ(Error::fault(ErrorKind::InvalidOperation).message(), "Invalid floating point operation");
    EXPECT_EQ(Error::fault(ErrorKind::DivisionByZero).message(), "Floating point division by zero");
    EXPECT_EQ(Error::fault(ErrorKind::Overflow).message(), "Floating point overflow");
}

// The last character decides: '2' (0x32) sorts after '.' (0x2E) and gets a period, '-' (0x2D)
// sorts before it and gets none. Empty text stays empty.
TEST(Errors, MessageBoxAddsPeriodAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(messageBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(messageBoxText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(messageBoxText("'1,5' is not a valid number"), "'1,5' is not a valid number.");
    EXPECT_EQ(messageBoxText("Done."), "Done.");
    EXPECT_EQ(messageBoxText("Wait-"), "Wait-");
    EXPECT_EQ(messageBoxText(""), "");
}

}  // namespace
}  // namespace voltaro
