/*
 * Builds one action tile by handing TileButton a fixed column look on the card background, with
 * its text colour read from the theme when needed.
 */
#include "detail/ActionButton.h"

namespace kestrova {

ActionButton::ActionButton(const QString &icon, const QString &label, QWidget *parent)
    : TileButton(icon, label,
                 {Arrangement::column, TextStyle::Caption, QFont::Normal, 18, 14, 12,
                  fill(NamedColor::CardBackground),
                  [] { return Theme::instance()[NamedColor::TextPrimary]; }},
                 parent)
{
}

} // namespace kestrova
