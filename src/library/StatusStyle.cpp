/*
 * Turns a warranty's days remaining, or a health percentage, into theme colour names and a card
 * look, and picks text colours that stay readable once a card is drawn at reduced opacity.
 */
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

QColor readableWhenDimmed(const QColor &text, const QColor &surface, double opacity)
{
    // Aimed above 4.5: the thin strokes of small anti-aliased text show lighter than their colour.
    constexpr double kReadable = 4.7;
    constexpr int kSteps = 20;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Whichever of black or white contrasts more with the surface is the colour the text is moved
    // towards.
    const QColor extreme = contrastRatio(black, surface) >= contrastRatio(white, surface) ? black : white;
    const auto shown = [&](const QColor &color) { return composited(withAlpha(color, opacity), surface); };
    // Steps go 0, 1/20, up to 19/20 of the extreme mixed over the text; step 0 is the text itself,
    // so a readable text is returned unchanged, and if no step reaches 4.7 the pure extreme is
    // returned.
    for (int step = 0; step < kSteps; ++step) {
        const QColor candidate = composited(withAlpha(extreme, double(step) / kSteps), text);
        if (contrastRatio(shown(candidate), surface) >= kReadable)
            return candidate;
    }
    return extreme;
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
