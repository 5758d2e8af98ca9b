#include "library/StatusStyle.h"

namespace kestrova::StatusStyle {

NamedColor statusColor(int daysRemaining)
{
    if (daysRemaining < 0)
        return NamedColor::StatusExpired;
    if (daysRemaining > 30)
        return NamedColor::StatusActive;
    return NamedColor::StatusWarning;
}

CardLook cardLook(int daysRemaining)
{
    const NamedColor status = statusColor(daysRemaining);
    if (daysRemaining > 30)
        return {status, NamedColor::Border, 1.0, 1.0};
    return {status, status, 0.3, daysRemaining < 0 ? 0.6 : 1.0};
}

NamedColor healthColor(int percentage)
{
    if (percentage >= 80)
        return NamedColor::StatusActive;
    if (percentage >= 50)
        return NamedColor::StatusWarning;
    return NamedColor::StatusExpired;
}

} // namespace kestrova::StatusStyle
