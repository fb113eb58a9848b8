/*
 * Both onset fields scale a base field by density and surface factor, then add a share that grows
 * as the radius shrinks.
 */
#include "core/physics/peek.h"

namespace voltaro {
namespace {

constexpr long double sphereField = 27.2L;           // kV/cm
constexpr long double sphereRadiusTerm = 0.54L;      // √cm
constexpr long double conductorField = 30;           // kV/cm
constexpr long double conductorRadiusTerm = 0.301L;  // √cm

}  // namespace

Extended peekSphereOnsetField(Extended density, Extended surfaceFactor, Extended radius)
{
    // density * radius must be above 0, being both under the root and a divisor.
    return sphereField * density * surfaceFactor * (1 + sphereRadiusTerm / sqrt(density * radius));
}

Extended peekConductorOnsetField(Extended density, Extended surfaceFactor, Extended radius)
{
    // With density, factor and radius all 1: 30 * 1.301 = 39.03 kV/cm.
    return conductorField * density * surfaceFactor * (1 + conductorRadiusTerm / sqrt(density * radius));
}

}  // namespace voltaro
