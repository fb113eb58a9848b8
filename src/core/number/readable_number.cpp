#include "core/number/readable_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace voltaro {
namespace {

std::string toChars(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer{};  // room for a fixed-notation double of any size
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return {buffer.data(), result.ptr};
}

void dropTrailingZeros(std::string& mantissa)
{
    if (mantissa.find('.') == std::string::npos)
        return;
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.')
        mantissa.pop_back();
}

}  // namespace

std::string readableNumber(double value, int digits)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return "0";  // -0 too: a reader has no use for its sign
    digits = std::clamp(digits, 1, 17);

    // %g's rule, decided on the rounded value so that 999999.7 becomes 1e+6:
    // plain digits for exponents from -4 to digits - 1.
    const std::string scientific = toChars(value, std::chars_format::scientific, digits - 1);
    const auto e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    if (exponent >= -4 && exponent < digits) {
        std::string plain = toChars(value, std::chars_format::fixed, digits - 1 - exponent);
        dropTrailingZeros(plain);
        return plain;
    }
    std::string mantissa = scientific.substr(0, e);
    dropTrailingZeros(mantissa);
    // "e-09" → "e-9"; "e+20" keeps its sign so that it is not read as a product.
    return mantissa + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
}

std::string readableNumberBeside(double value, double other)
{
    std::string text = readableNumber(value);
    if (value == other || text != readableNumber(other))
        return text;
    // In full, so that a rounded text cannot seem to lie on the other side of `other`.
    for (int digits = 7; digits < 17; ++digits) {
        text = readableNumber(value, digits);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == value)
            return text;
    }
    return readableNumber(value, 17);
}

}  // namespace voltaro
