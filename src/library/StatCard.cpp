/*
 * Builds a rounded card that stacks an icon pixmap above a bold value line and a caption, with
 * 16-point margins and 12-point spacing.
 */
#include "library/StatCard.h"

#include "ui/IconProvider.h"
#include "ui/TextLabel.h"
#include "ui/Typography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestrova {

StatCard::StatCard(const QString &title, const QString &value, const QString &icon, NamedColor color,
                   QWidget *parent)
    : RoundedPanel(NamedColor::CardBackground, 12, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *symbol = new QLabel(this);
    // The pixmap is rendered at the widget's device pixel ratio. Its colour is read from the theme
    // once, when the card is constructed.
    symbol->setPixmap(IconProvider::pixmap(icon, 20, Theme::instance()[color], devicePixelRatioF()));
    layout->addWidget(symbol, 0, Qt::AlignLeading);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The value gets the larger bold style, and the title sits below it as the caption.
    texts->addWidget(new TextLabel(value, TextStyle::Title2, NamedColor::TextPrimary, QFont::Bold, this));
    texts->addWidget(new TextLabel(title, TextStyle::Caption, NamedColor::TextTertiary, this));
    layout->addLayout(texts);
}

} // namespace kestrova
