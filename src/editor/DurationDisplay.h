#pragma once

#include <QString>

namespace kestrova {

enum class DurationUnit { months, years };

// Raw value, also the segment label: "Mois" or "Années".
QString durationUnitName(DurationUnit unit);

// How the duration picker shows a number of months. The months saved are the value
// that counts; the display only mirrors it and is never clamped, so a warranty of 40
// months reads "40 mois" rather than the picker's usual top of 36.
struct DurationDisplay {
    DurationUnit unit = DurationUnit::years;
    int value = 2;

    // Whole years (12 months or more) show as years, anything else as months.
    static DurationDisplay forMonths(int months);

    int months() const;
    // "2 an(s)" or "18 mois".
    QString title() const;

    // The stepper's usual bounds for the unit: 1 to 10 years, 1 to 36 months.
    int usualMaximum() const;
    bool canIncrement() const;
    bool canDecrement() const;

    friend bool operator==(const DurationDisplay &, const DurationDisplay &) = default;
};

} // namespace kestrova
