#pragma once

#include <ostream>
#include <string_view>

// A parameterised case prints its name where GoogleTest would print the bytes
// of its parameter ("GetParam() = 32-byte object <A2-A1 ...>"). A test file
// whose case type has a `name` brings this in beside it with
// `using testing_support::PrintTo;`; a case without one writes its own PrintTo.
namespace voltaro {

template <typename Case>
concept NamedCase = requires(const Case& c)
{
    std::string_view(c.name);
};

namespace testing_support {

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace testing_support

// Rows of the calculator tables, passed by pointer: found through the type's own namespace.
template <NamedCase Row>
void PrintTo(const Row* row, std::ostream* os)
{
    *os << row->name;
}

}  // namespace voltaro
