#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voltaro {

// FROM, FROM + STEP, ... up to TO inclusive, each value FROM + i·STEP computed
// exactly on decimals, so that 0.1:1:0.1 ends at 1 with no drift.
class DecimalRange {
public:
    // Reads "FROM:TO:STEP"; when FROM is TO, that one value whatever STEP
    // (but 0). Throws Error(SweepCannotStart) naming `argument` when a part is
    // not a decimal number, STEP is 0 or leads away from TO, or the parts need
    // more digits than a range keeps (about 38).
    DecimalRange(std::string_view rangeText, std::string_view argument);

    std::uint64_t size() const { return count_; }
    // The i-th value as a decimal text the field rule reads exactly: "0.3",
    // "-2", "15e3", with no trailing zeros after the point; FROM "-0" stays
    // "-0", as a fixed text would.
    std::string text(std::uint64_t i) const;

private:
    // Values are mantissa·10^exponent_ on one shared exponent.
    __int128 from_;
    __int128 step_;
    int exponent_;
    std::uint64_t count_;
    bool negativeZeroFrom_;
};

}  // namespace voltaro
