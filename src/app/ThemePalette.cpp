/*
 * Turns a color scheme into a QPalette. Each scheme is a set of nine colors passed to build, which
 * assigns each color to one or more palette roles. The disabled text roles are then given the
 * secondary color.
 */
#include "app/ThemePalette.h"

namespace kestrova {

namespace {

struct Colours {
    // Filled by position in themePalette, so reordering these fields changes which color lands in
    // which role.
    QColor window, base, alternateBase, text, secondaryText, button, highlight, highlightedText, link;
};

QPalette build(const Colours &c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    // Tooltips take the base and text colors, matching the input fields.
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.secondaryText);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    // Fixed to white in both schemes, whatever the set holds.
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Link, c.link);
    // Runs after the all-group settings above; earlier, those calls would overwrite the disabled
    // colors.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.secondaryText);
    return p;
}

} // namespace

QPalette themePalette(ColorScheme scheme)
{
    // Only dark takes the dark set; every other scheme value gets the light one.
    if (scheme == ColorScheme::dark)
        return build({QColor(0x1c, 0x1c, 0x1e), QColor(0x2c, 0x2c, 0x2e), QColor(0x32, 0x32, 0x35),
                      QColor(0xf2, 0xf2, 0xf7), QColor(0x8e, 0x8e, 0x93), QColor(0x3a, 0x3a, 0x3c),
                      QColor(0x0a, 0x84, 0xff), Qt::white, QColor(0x64, 0xd2, 0xff)});
    return build({QColor(0xf2, 0xf2, 0xf7), Qt::white, QColor(0xf7, 0xf7, 0xfa), QColor(0x1c, 0x1c, 0x1e),
                  QColor(0x6e, 0x6e, 0x73), QColor(0xe5, 0xe5, 0xea), QColor(0x00, 0x7a, 0xff), Qt::white,
                  QColor(0x00, 0x7a, 0xff)});
}

} // namespace kestrova
