#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/design/design_texts.h"
#include "core/errors.h"

namespace voltaro::testing_support {

// The Van de Graaff window's default texts, and the file they make.
inline const DesignTexts defaultDesign{"6.75", "3", "3.8", "42.5", "4", "100"};
inline const std::string defaultDesignBytes = "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n";

// The message of the file error `action` throws, or "no error".
inline std::string ioMessageOf(auto&& action)
{
    try {
        action();
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Io);
        return error.message();
    }
    return "no error";
}

}  // namespace voltaro::testing_support
