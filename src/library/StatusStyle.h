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

// Text drawn at `opacity` on the opaque `surface` (a dimmed card as the screen shows it): `text`
// itself, or, where the dimming would leave it under 4.5:1, `text` taken towards black or white
// just far enough to read.
QColor readableWhenDimmed(const QColor &text, const QColor &surface, double opacity);

// Health gauge: 80 and above active, 50 to 79 warning, below 50 expired.
NamedColor healthColor(int percentage);

// Opacity of a status colour used as a background.
constexpr double kBackgroundOpacity = 0.15;

} // namespace StatusStyle

} // namespace kestrova
