#pragma once

#include "ui/Theme.h"

namespace kestrova {

// Colours of a sidebar count badge.
enum class BadgeStyle { Default, Success, Warning, Danger };

struct BadgeColor {
    NamedColor color;
    double opacity;
    bool operator==(const BadgeColor &) const = default;
};

BadgeColor badgeBackground(BadgeStyle style);
BadgeColor badgeForeground(BadgeStyle style);

} // namespace kestrova
