/*
 * A tool button that shows only a close icon. The icon is rebuilt in the theme's tertiary text
 * colour at construction and on every theme change, because the colour is baked into the icon. The
 * accessible name supplies the label the icon lacks.
 */
#include "detail/SheetCloseButton.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"

namespace kestrova {

SheetCloseButton::SheetCloseButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setIconSize(QSize(22, 22));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Fermer"));
    applyColor();
    connect(&Theme::instance(), &Theme::changed, this, &SheetCloseButton::applyColor);
}

void SheetCloseButton::applyColor()
{
    setIcon(IconProvider::icon(QStringLiteral("xmark.circle.fill"),
                               Theme::instance()[NamedColor::TextTertiary], 22));
}

} // namespace kestrova
