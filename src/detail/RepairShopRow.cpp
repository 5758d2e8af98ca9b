/*
 * Paints one found shop as a custom button: a rounded card with a tinted wrench tile on the left
 * and an arrow on the right. Between them the name and the optional address are stacked and
 * centred vertically. Title and address come from RepairShopText, so the list, tooltip and map
 * markers read the same. The height is fixed by the tile and padding; the width expands.
 */
#include "detail/RepairShopRow.h"

#include "detail/RepairShopText.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kestrova {

namespace {

constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 12;
constexpr int tileSide = 40;
constexpr int spacing = 12;
constexpr int arrowSide = 14;

} // namespace

RepairShopRow::RepairShopRow(MapPlace item, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(std::move(item))
{
    // paintEvent draws everything itself; setting the text still lets text() report the shop's
    // name.
    setText(title());
    setCursor(Qt::PointingHandCursor);
    setToolTip(
        plainToolTip(formattedAddress() ? title() + QLatin1Char('\n') + *formattedAddress() : title()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QString RepairShopRow::title() const
{
    return RepairShopText::title(m_item);
}

std::optional<QString> RepairShopRow::formattedAddress() const
{
    return RepairShopText::formattedAddress(m_item);
}

QSize RepairShopRow::sizeHint() const
{
    // Height is 40 + 2 × 12 = 64; the 320 width is only a preference, since the size policy
    // expands horizontally.
    return {320, tileSide + 2 * verticalPadding};
}

QSize RepairShopRow::minimumSizeHint() const
{
    // The row is never narrower than the tile plus its padding: 40 + 2 × 16 = 72.
    return {tileSide + 2 * horizontalPadding, sizeHint().height()};
}

void RepairShopRow::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed row is drawn at 70% opacity as feedback.
    painter.setOpacity(isDown() ? 0.7 : 1.0);
    const QRectF area(rect());
    Paint::fillRounded(painter, area, 12, theme[NamedColor::CardBackground]);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, 12);

    // The tile is centred vertically: in a 64 px row its top is (64 − 40) / 2 = 12.
    const QRectF tile(horizontalPadding, (area.height() - tileSide) / 2, tileSide, tileSide);
    Paint::fillRounded(painter, tile, 10, withAlpha(theme[NamedColor::StatusActive], 0.15));
    IconProvider::paint(painter, tile, QStringLiteral("wrench.fill"), 16, theme[NamedColor::StatusActive]);

    const QRectF arrow(area.width() - horizontalPadding - arrowSide, (area.height() - arrowSide) / 2,
                       arrowSide, arrowSide);
    IconProvider::paint(painter, arrow, QStringLiteral("arrow.up.right"), 12,
                        theme[NamedColor::TextTertiary]);

    const double left = tile.right() + spacing;
    // The text column runs from 12 px after the tile to 12 px before the arrow. At width 320: left
    // = 16 + 40 + 12 = 68, arrow left = 320 − 16 − 14 = 290, width = 290 − 12 − 68 = 210.
    const QRectF texts(left, 0, arrow.left() - spacing - left, area.height());
    const QFont nameFont = Typography::font(TextStyle::Subheadline, QFont::Medium);
    const QFont addressFont = Typography::font(TextStyle::Caption);
    const std::optional<QString> address = formattedAddress();
    const double nameHeight = QFontMetricsF(nameFont).height();
    // An address adds a 2 px gap plus one caption line; without one, the name alone is centred.
    const double addressHeight = address ? 2 + QFontMetricsF(addressFont).height() : 0;
    double top = (area.height() - nameHeight - addressHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(theme[NamedColor::TextPrimary]);
    Paint::elidedText(painter, QRectF(texts.left(), top, texts.width(), nameHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, title());
    if (address) {
        top += nameHeight + 2;
        painter.setFont(addressFont);
        painter.setPen(theme[NamedColor::TextTertiary]);
        // Subtracting the 2 px gap leaves exactly the caption line's height.
        Paint::elidedText(painter, QRectF(texts.left(), top, texts.width(), addressHeight - 2),
                          Qt::AlignLeft | Qt::AlignVCenter, *address);
    }
}

} // namespace kestrova
