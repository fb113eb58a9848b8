// The field text conversion over arbitrary bytes: it refuses exactly the texts
// that are not numbers, with a short message quoting the text; it faults with
// overflow only where the value leaves the extended range; otherwise its value
// stores as a finite double or faults, and for a short mantissa with a small
// scale it is strtold's correctly rounded value.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number/extended.h"
#include "core/number/field_value.h"
#include "utf8.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

constexpr std::int64_t exponentCap = 1'000'000'000'000;

// How a text is built, found by cutting it apart rather than by scanning it
// the way the conversion does.
struct Shape {
    bool wellFormed = false;
    std::size_t mantissaDigits = 0;
    std::size_t significantDigits = 0;  // after leading zeros
    std::int64_t n = 0;                 // exponent minus decimal places
};

Shape shapeOf(std::string_view text)
{
    Shape shape;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        shape.wellFormed = true;
        return shape;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);

    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.find_first_not_of("0123456789.") != std::string_view::npos ||
        std::count(mantissa.begin(), mantissa.end(), '.') > 1)
        return shape;

    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+'))
            digits.remove_prefix(1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return shape;
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), exponentCap);
        if (negative)
            exponent = -exponent;
    }

    const auto point = mantissa.find('.');
    const std::size_t places = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
    std::string digits(mantissa);
    std::erase(digits, '.');
    shape.wellFormed = true;
    shape.mantissaDigits = digits.size();
    shape.significantDigits = digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
    shape.n = exponent - static_cast<std::int64_t>(places);
    return shape;
}

void checkRefusal(std::string_view text, const voltaro::Error& error)
{
    constexpr std::string_view tail = "' is not a valid number";
    const std::string& message = error.message();
    check(message.size() <= 1 + 4 * 40 + 3 + tail.size(), "a message of at most 40 characters of the text");
    check(message.starts_with('\'') && message.ends_with(tail), "'TEXT' is not a valid number");
    std::string_view shown = std::string_view(message).substr(1, message.size() - 1 - tail.size());
    if (shown != text) {
        check(shown.ends_with("..."), "a cut text ends with ...");
        shown.remove_suffix(3);
        check(text.starts_with(shown) && shown.size() < text.size(), "the message quotes the start of the text");
    }
    check(!voltaro::fuzzing::isValidUtf8(text) || voltaro::fuzzing::isValidUtf8(message),
          "a UTF-8 text gives a UTF-8 message");
}

void checkValue(std::string_view text, const Shape& shape, long double value)
{
    check(!std::isnan(value) && !std::isinf(value), "a finite value");
    const bool negative =
        text.find_first_not_of(' ') != std::string_view::npos && text[text.find_first_not_of(' ')] == '-';
    check(value == 0 || std::signbit(value) == negative, "the sign of the text");
    try {
        const voltaro::Stored stored{value};
        check(std::isfinite(stored.value()), "stores as a finite double");
    } catch (const voltaro::Error& error) {
        check(error.kind() == voltaro::ErrorKind::Overflow && std::fabs(value) > DBL_MAX,
              "storing faults only beyond the double range");
    }
    // Both sides are one correctly rounded operation on exact operands: the
    // accumulator holds 19 digits exactly and 10^27 is exact in 64 bits.
    if (shape.mantissaDigits <= 19 && shape.n >= -27 && shape.n <= 27)
        check(value == std::strtold(std::string(text).c_str(), nullptr), "strtold's value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Shape shape = shapeOf(text);
    try {
        const long double value = voltaro::fieldValue(text).value();
        check(shape.wellFormed, "accepts only well-formed texts");
        checkValue(text, shape, value);
    } catch (const voltaro::Error& error) {
        if (error.kind() == voltaro::ErrorKind::MalformedNumber) {
            check(!shape.wellFormed, "refuses only malformed texts");
            checkRefusal(text, error);
            return 0;
        }
        check(error.kind() == voltaro::ErrorKind::Overflow && error.message() == "Floating point overflow",
              "refused or overflow, nothing else");
        check(shape.wellFormed, "overflow only for a well-formed text");
        // The value is below 10^(significant digits + n); up to 10^4932 it fits.
        const auto digits = static_cast<std::int64_t>(shape.significantDigits);
        check(shape.n >= 5120 || digits + shape.n > 4932 || digits > 4932, "overflow only beyond the extended range");
    }
    return 0;
}
