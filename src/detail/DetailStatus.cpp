/*
 * Sorts days into three bands: a negative count is expired, 0 to 30 warns with the count, and from
 * 31 on the warranty shows as active.
 */
#include "detail/DetailStatus.h"

namespace kestrova {

DetailStatus DetailStatus::forDaysRemaining(int days)
{
    if (days < 0)
        return {QStringLiteral("exclamationmark.triangle.fill"), QString::fromUtf8("Garantie expirée"),
                NamedColor::StatusExpired};
    if (days <= 30)
        return {QStringLiteral("clock.fill"), QStringLiteral("Expire dans %1 jours").arg(days),
                NamedColor::StatusWarning};
    return {QStringLiteral("checkmark.shield.fill"), QStringLiteral("Garantie active"),
            NamedColor::StatusActive};
}

} // namespace kestrova
