#pragma once

#include <string>

namespace voltaro {

// A value as a reader takes it in at a glance: `digits` significant digits
// with trailing zeros dropped ("1.61889", "50", "0.000123"), in exponent form
// ("1.5e-9", "2.5e+20") only where plain digits would run long. Independent of
// the locale; not a text the field rule is meant to read back exactly (CSV
// and JSON keep every digit).
std::string readableNumber(double value, int digits = 6);

}  // namespace voltaro
