/*
 * Holds a step's buttons in one column with 24-pixel side margins, 16 above and below, and 12
 * between buttons, on the theme's secondary background.
 */
#include "editor/ButtonBar.h"

#include "ui/Theme.h"

#include <QVBoxLayout>

namespace kestrova {

ButtonBar::ButtonBar(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    // Without auto-fill the palette's Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(background);
    m_column->setContentsMargins(24, 16, 24, 16);
    m_column->setSpacing(12);
}

} // namespace kestrova
