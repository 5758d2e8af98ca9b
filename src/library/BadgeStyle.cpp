/*
 * Maps a badge style to theme colours: each status style uses its status colour in full for the
 * text and at StatusStyle::kBackgroundOpacity behind it.
 */
#include "library/BadgeStyle.h"

#include "library/StatusStyle.h"

namespace kestrova {

namespace {

NamedColor statusOf(BadgeStyle style)
{
    switch (style) {
    case BadgeStyle::Success:
        return NamedColor::StatusActive;
    case BadgeStyle::Warning:
        return NamedColor::StatusWarning;
    case BadgeStyle::Danger:
        return NamedColor::StatusExpired;
    case BadgeStyle::Default:
        break;
    }
    return NamedColor::TextTertiary;
}

} // namespace

BadgeColor badgeBackground(BadgeStyle style)
{
    // The default badge sits on the opaque card background, while its text takes TextTertiary from
    // statusOf.
    if (style == BadgeStyle::Default)
        return {NamedColor::CardBackground, 1.0};
    return {statusOf(style), StatusStyle::kBackgroundOpacity};
}

BadgeColor badgeForeground(BadgeStyle style)
{
    return {statusOf(style), 1.0};
}

} // namespace kestrova
