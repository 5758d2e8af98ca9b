#include "editor/DurationDisplay.h"

namespace kestrova {

QString durationUnitName(DurationUnit unit)
{
    return unit == DurationUnit::years ? QString::fromUtf8("Années") : QStringLiteral("Mois");
}

DurationDisplay DurationDisplay::forMonths(int months)
{
    if (months >= 12 && months % 12 == 0)
        return {DurationUnit::years, months / 12};
    return {DurationUnit::months, months};
}

int DurationDisplay::months() const
{
    return unit == DurationUnit::years ? value * 12 : value;
}

QString DurationDisplay::title() const
{
    return unit == DurationUnit::years ? QStringLiteral("%1 an(s)").arg(value)
                                       : QStringLiteral("%1 mois").arg(value);
}

int DurationDisplay::usualMaximum() const
{
    return unit == DurationUnit::years ? 10 : 36;
}

// A value outside the usual range (read from a document, or left by a unit change) stays
// as it is; the stepper only refuses to move it further out.
bool DurationDisplay::canIncrement() const
{
    return value < usualMaximum();
}

bool DurationDisplay::canDecrement() const
{
    return value > 1;
}

} // namespace kestrova
