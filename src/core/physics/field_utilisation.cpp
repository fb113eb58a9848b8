/*
 * Converts a ball's surface field to the gap voltage.
 */
#include "core/physics/field_utilisation.h"

namespace voltaro {

Extended fieldUtilisationVoltage(Extended field, Extended radius, Extended separation, bool ballPlane)
{
    // The plane acts as a mirror-image ball 2 * separation away, hence the doubled ratio.
    const Extended k = ballPlane ? 2 * separation / radius + 1 : separation / radius + 1;
    return field * 4 * separation / (sqrt(k * k + 8) + k);
}

}  // namespace voltaro
