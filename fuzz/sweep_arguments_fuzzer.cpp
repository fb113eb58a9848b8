// The sweep arguments over arbitrary bytes. The first line is a range
// FROM:TO:STEP: one that is accepted has at least one value, and its first,
// second and last values are texts the field rule reads as numbers. The rest
// is the contents of a list file: its texts are the reference split of the
// bytes (LF or CR LF, blank lines skipped, a byte-order mark at the start
// dropped, no text longer than an edit box takes), whether the bytes come whole
// or in two pieces, and a list is refused only for a line too long.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/design_texts.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/sweep/decimal_range.h"
#include "core/sweep/listed_texts.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

void checkRange(std::string_view text)
{
    std::optional<voltaro::DecimalRange> range;
    try {
        range.emplace(text, "EL=" + std::string(text));
    } catch (const voltaro::Error& error) {
        check(error.kind() == voltaro::ErrorKind::SweepCannotStart, "a range is refused as a sweep argument");
        return;
    }
    check(range->size() >= 1, "an accepted range has a value");
    for (const std::uint64_t i : {std::uint64_t{0}, std::min<std::uint64_t>(1, range->size() - 1), range->size() - 1}) {
        const std::string value = range->text(i);
        try {
            voltaro::fieldValue(value);
        } catch (const voltaro::Error& error) {
            check(error.kind() != voltaro::ErrorKind::MalformedNumber, "each value is a number to the field rule");
        }
    }
}

// The texts of a list, or nothing for one refused, by the plainest reading.
std::optional<std::vector<std::string>> referenceTexts(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::string> texts;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto characters = std::count_if(line.begin(), line.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        if (static_cast<std::size_t>(characters) > voltaro::longestDesignLine)
            return std::nullopt;
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            texts.emplace_back(line);
    }
    return texts;
}

std::optional<std::vector<std::string>> listedTexts(std::string_view bytes, std::size_t split)
{
    try {
        voltaro::ListedTexts list("EL=@list");
        list.take(bytes.substr(0, split));
        list.take(bytes.substr(split));
        list.finish();
        std::vector<std::string> texts;
        for (std::uint64_t i = 0; i < list.size(); ++i)
            texts.push_back(list.text(i));
        check(list.size() == 0 || list.text(0) == texts.front(), "the first text again after the last");
        return texts;
    } catch (const voltaro::Error& error) {
        check(error.kind() == voltaro::ErrorKind::SweepCannotStart, "a list is refused as a sweep argument");
        check(std::string_view(error.what()).ends_with(" characters"), "refused only for a line too long");
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto firstLine = bytes.find('\n');
    checkRange(bytes.substr(0, firstLine));
    if (firstLine == std::string_view::npos)
        return 0;
    const std::string_view list = bytes.substr(firstLine + 1);
    const auto expected = referenceTexts(list);
    check(listedTexts(list, list.size()) == expected, "the list read as the reference reads it");
    check(listedTexts(list, list.size() / 2) == expected, "two pieces read as the whole");
    return 0;
}
