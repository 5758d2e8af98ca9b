#pragma once

#include "ui/Theme.h"

namespace kestrova {

// How a warranty's days remaining colour the interface: status colour, card outline, dimming.
namespace StatusStyle {

// Expired below 0 days, expiring soon from 0 to 30, active above 30.
NamedColor statusColor(int daysRemaining);

struct CardLook {
    NamedColor status;
    NamedColor border;
    double borderOpacity;
    double cardOpacity;
};
CardLook cardLook(int daysRemaining);

// Health gauge: 80 and above active, 50 to 79 warning, below 50 expired.
NamedColor healthColor(int percentage);

// Opacity of a status colour used as a background.
constexpr double kBackgroundOpacity = 0.15;

} // namespace StatusStyle

} // namespace kestrova
