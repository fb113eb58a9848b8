#pragma once

namespace voltaro {

// π in extended precision, which every formula and drawing uses.
inline constexpr long double pi = 3.14159265358979323851L;

// The permittivity of free space as the calculators take it: 8.85 pF/m.
inline constexpr long double epsilon0 = 8.85L;  // pF/m
// The same in F/m, written out, since 8.85L × 1e-12L rounds otherwise.
inline constexpr long double epsilon0FaradsPerMetre = 8.85e-12L;

}  // namespace voltaro
