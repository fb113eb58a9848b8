#pragma once

#include <string>

namespace voltaro {

// A value as a reader takes it in at a glance: `digits` significant digits
// with trailing zeros dropped ("1.61889", "50", "0.000123"), in exponent form
// ("1.5e-9", "2.5e+20") only where plain digits would run long. Independent of
// the locale; not a text the field rule is meant to read back exactly (CSV
// and JSON keep every digit).
std::string readableNumber(double value, int digits = 6);

// `value` as readableNumber shows it, or in full (the fewest digits that read
// back to it) where that would read as `other` while it differs from it: a
// value beside the limit it crossed ("6.750000000001" beside 6.75, not "6.75").
std::string readableNumberBeside(double value, double other);

}  // namespace voltaro
