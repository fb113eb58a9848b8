#pragma once

#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <cmath>
#include <numbers>
#include <vector>

namespace voltaro::testing_support {

inline constexpr double pi = std::numbers::pi;
inline constexpr double epsilon0 = 8.8541878128e-14;  // F/cm
inline constexpr double picofarads = 1e12;

// The isolated torus in toroidal coordinates (η, ξ), a = √(R² − ρ²),
// cosh η0 = R / ρ. Outside it, by Heine's expansion of the distance,
// φ = (V/π)·√(2(cosh η − cos ξ))·Σ ε_n·Q_{n−½}(cosh η0)/P_{n−½}(cosh η0)·P_{n−½}(cosh η)·cos nξ,
// ε_0 = 1, ε_n = 2, so that far away φ → V·C / (4π·ε0·distance) with
// C = 8·ε0·a·Σ ε_n·Q_{n−½}(cosh η0)/P_{n−½}(cosh η0) (W. R. Smythe, Static and Dynamic
// Electricity, 3rd ed., 1968, §5.351). The Legendre functions of half-integer degree start
// from complete elliptic integrals (DLMF 14.5.22–14.5.24, modulus k):
//   P_{−½}(cosh η) = (2/π)·sech(η/2)·K(tanh(η/2)),  P_{½}(cosh η) = (2/π)·e^{η/2}·E(√(1 − e^{−2η})),
//   Q_{−½}(cosh η) = 2·e^{−η/2}·K(e^{−η}),
// and follow (ν+1)·f_{ν+1} = (2ν+1)·x·f_ν − ν·f_{ν−1} (DLMF 14.10.3): P upwards, Q, the
// minimal solution, downwards as a continued fraction of its ratios (DLMF §14.19).
class TorusSeries {
public:
    TorusSeries(double outerDiameter, double tubeDiameter)
        : tube_((tubeDiameter) / 2), centre_((outerDiameter - tubeDiameter) / 2)
    {
        x_ = centre_ / tube_;
        eta_ = std::acosh(x_);
        a_ = std::sqrt(centre_ * centre_ - tube_ * tube_);
        const double t = std::exp(-eta_);
        p_.resize(terms + 1);
        q_.resize(terms + 1);
        p_[0] = 2 / pi / std::cosh(eta_ / 2) * boost::math::ellint_1(std::tanh(eta_ / 2));
        p_[1] = 2 / pi * std::exp(eta_ / 2) * boost::math::ellint_2(std::sqrt(1 - t * t));
        for (int i = 1; i < terms; ++i)
            p_[i + 1] = (2 * i * x_ * p_[i] - (i - 0.5) * p_[i - 1]) / (i + 0.5);
        std::vector<double> ratio(terms + 50, 0.0);  // Q_{i−½} / Q_{i−3/2}
        for (int i = terms + 48; i >= 1; --i)
            ratio[i] = (i - 0.5) / (2 * i * x_ - (i + 0.5) * ratio[i + 1]);
        q_[0] = 2 * std::exp(-eta_ / 2) * boost::math::ellint_1(t);
        for (int i = 1; i <= terms; ++i)
            q_[i] = q_[i - 1] * ratio[i];
    }

    // pF, lengths in cm.
    double capacitance() const
    {
        double sum = 0;
        for (int n = 0; n < terms; ++n)
            sum += (n == 0 ? 1 : 2) * q_[n] / p_[n];
        return 8 * epsilon0 * a_ * sum * picofarads;
    }

    // |∂φ/∂η| / h at η0, h = a / (cosh η − cos ξ), per volt; with u = √(2(cosh η0 − cos ξ))
    // and Σ ε_n·Q_{n−½}(cosh η0)·cos nξ = π / u, ∂φ/∂η = V·sinh η0·(1/u² + (u/π)·Σ ε_n·c_n·P'_{n−½}(cosh η0)·cos nξ),
    // (x² − 1)·P'_ν = ν·(x·P_ν − P_{ν−1}) (DLMF 14.10.5), P_{−3/2} = P_{½}.
    double surfaceField(double xi) const
    {
        const double c = x_ - std::cos(xi);
        const double u = std::sqrt(2 * c);
        double sum = 0;
        for (int n = 0; n < terms; ++n) {
            const double nu = n - 0.5;
            const double below = n == 0 ? p_[1] : p_[n - 1];
            const double derivative = nu * (x_ * p_[n] - below) / (x_ * x_ - 1);
            sum += (n == 0 ? 1 : 2) * q_[n] / p_[n] * derivative * std::cos(n * xi);
        }
        const double dPhi = std::sinh(eta_) * (1 / (u * u) + u / pi * sum);
        return std::abs(dPhi) * c / a_;
    }

    // The highest surface field, V/cm per volt, scanned over ξ.
    double highestField() const
    {
        double best = 0;
        for (int k = 0; k <= 4000; ++k)
            best = std::max(best, surfaceField(pi * k / 4000));
        return best;
    }

private:
    static constexpr int terms = 80;
    double tube_, centre_, x_, eta_, a_;
    std::vector<double> p_, q_;
};

}  // namespace voltaro::testing_support
