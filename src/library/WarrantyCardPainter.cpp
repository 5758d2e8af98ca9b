/*
 * Paints one warranty card from a CardContent onto any painter: first a face and outline copied
 * from a cached picture when the card sits on the pixel grid, then the header with category tile
 * and duration badge, the name, brand and store, the price, the progress bar and the dates,
 * stacked downward with fixed spacing. cardHeight adds up the same line heights and gaps, so the
 * two must change together. The status look sets the painter's opacity for the card, and every
 * text colour goes through Ink so it stays readable at that opacity.
 */
#include "library/WarrantyCardPainter.h"

#include "library/StatusStyle.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kestrova::WarrantyCardPainter {

namespace {

constexpr qreal kPadding = 20;
constexpr qreal kSpacing = 12;
constexpr qreal kRadius = 16;
constexpr qreal kTile = 52;
constexpr qreal kBar = 4;
constexpr qreal kDeleteSymbol = 20;
constexpr qreal kDeletePadding = 8;

QFont nameFont()
{
    return Typography::font(TextStyle::Headline);
}
QFont captionFont()
{
    return Typography::font(TextStyle::Caption);
}
QFont priceFont()
{
    return Typography::font(TextStyle::Subheadline, QFont::DemiBold);
}
QFont brandFont()
{
    return Typography::font(TextStyle::Caption, QFont::Medium);
}
QFont badgeFont()
{
    return Typography::font(TextStyle::Caption, QFont::DemiBold);
}
constexpr int kCategorySymbol = 24;
constexpr int kArrowSymbol = 10;

// The colours of a card's texts: as named, or, on a dimmed card, chosen for the card as it shows.
struct Ink {
    const Theme &theme;
    QColor surface;
    double opacity;

    // For text over something other than the card itself, such as the badge tint, the caller
    // passes that surface as it shows instead.
    QColor on(const QColor &text, const QColor &under) const
    {
        return StatusStyle::readableWhenDimmed(text, under, opacity);
    }
    // Named colours are checked against the card surface as it shows on screen.
    QColor operator()(NamedColor name) const { return on(theme[name], surface); }
};

// Rounding up keeps every row a whole number of pixels, so the int conversion in cardHeight drops
// nothing.
qreal lineHeight(const QFont &font)
{
    return std::ceil(QFontMetricsF(font).height());
}

// The category tile sits at the left of the row and the badge at the right, centred vertically;
// the badge is the text width plus 20 and the text height plus 8.
void paintHeader(QPainter &painter, const QRectF &row, const CardContent &content, const Ink &ink)
{
    const Theme &theme = ink.theme;
    const QColor category = theme.standard(content.categoryColor);
    const QRectF tile(row.left(), row.top(), kTile, kTile);
    Paint::fillRounded(painter, tile, 14, withAlpha(category, StatusStyle::kBackgroundOpacity));
    IconProvider::paint(painter, tile, content.categorySymbol, kCategorySymbol, category);

    const QColor status = theme[StatusStyle::statusColor(content.daysRemaining)];
    const QFontMetricsF metrics(badgeFont());
    const QSizeF badge(metrics.horizontalAdvance(content.duration) + 20, metrics.height() + 8);
    const QRectF badgeRect(row.right() - badge.width(), row.center().y() - badge.height() / 2, badge.width(),
                           badge.height());
    const QColor tint = withAlpha(status, StatusStyle::kBackgroundOpacity);
    Paint::fillRounded(painter, badgeRect, 6, tint);
    painter.setFont(badgeFont());
    // The tint is drawn at the card's opacity over the card surface, so the badge text is checked
    // against that mix, not against the card.
    painter.setPen(ink.on(status, composited(withAlpha(tint, ink.opacity), ink.surface)));
    painter.drawText(badgeRect, Qt::AlignCenter, content.duration);
}

// Brand (accent colour), a bullet when a store follows, then the store.
void paintBrandStore(QPainter &painter, const QRectF &line, const CardContent &content, const Ink &ink)
{
    // Each piece gets at most the room left, the next starts 4 pixels after it, and a width that
    // would go negative becomes zero so later pieces draw nothing. Example: a 200-wide line and a
    // 150-wide brand put the bullet at 154 and leave the store about 36 pixels, elided.
    qreal x = line.left();
    const auto draw = [&](const QString &text, const QFont &font, const QColor &color) {
        painter.setFont(font);
        painter.setPen(color);
        const qreal width = std::min(QFontMetricsF(font).horizontalAdvance(text), line.right() - x);
        Paint::elidedText(painter, QRectF(x, line.top(), std::max<qreal>(width, 0), line.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + 4;
    };
    const QColor tertiary = ink(NamedColor::TextTertiary);
    if (content.brand) {
        draw(*content.brand, brandFont(), ink(NamedColor::StatusActive));
        if (!content.store.isEmpty())
            draw(QStringLiteral("•"), captionFont(), tertiary);
    }
    if (!content.store.isEmpty())
        draw(content.store, captionFont(), tertiary);
}

void paintProgress(QPainter &painter, const QRectF &bar, const CardContent &content, const Theme &theme)
{
    // White at 0.1 disappears on a light card; the text colour at the same opacity shows the track.
    const QColor track = theme.scheme() == ColorScheme::dark
                             ? withAlpha(Qt::white, 0.1)
                             : withAlpha(theme[NamedColor::TextPrimary], 0.08);
    Paint::fillRounded(painter, bar, 2, track);
    // Progress is clamped to 0..1; at 0 nothing is filled. Example: 0.25 on a 300-wide bar fills
    // 75 pixels.
    const qreal share = std::clamp(content.progress, 0.0, 1.0);
    if (share > 0) {
        Paint::fillRounded(painter, QRectF(bar.left(), bar.top(), bar.width() * share, bar.height()), 2,
                           theme[StatusStyle::statusColor(content.daysRemaining)]);
    }
}

void paintDates(QPainter &painter, const QRectF &line, const CardContent &content, const Ink &ink)
{
    // Dates and arrow share the tertiary colour read once at the card's opacity.
    const QColor tertiary = ink(NamedColor::TextTertiary);
    painter.setFont(captionFont());
    painter.setPen(tertiary);
    const QFontMetricsF metrics(captionFont());
    const qreal left = metrics.horizontalAdvance(content.purchaseDate);
    const qreal right = metrics.horizontalAdvance(content.expiryDate);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, content.purchaseDate);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, content.expiryDate);
    // The arrow sits in the middle of the space the two dates leave.
    const qreal middle = line.left() + left + (line.width() - left - right) / 2;
    IconProvider::paint(painter, QRectF(middle - 6, line.top(), 12, line.height()),
                        QStringLiteral("arrow.right"), kArrowSymbol, tertiary);
}

// A card's face and outline are the same on every card of one look and size: drawn once into a
// picture at the card's opacity, each card copies it instead of filling and stroking two
// anti-aliased curves again (composited the same, as drawing over is associative).
QPixmap cardFace(QSize size, qreal pixelRatio, const QColor &fill, const QColor &outline, qreal opacity)
{
    // Size, pixel ratio, both colours with alpha and the opacity are all in the key, so cards that
    // differ in any of them never share a picture.
    const QString key = QStringLiteral("card-face|%1x%2|%3|%4|%5|%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(pixelRatio)
                            .arg(fill.name(QColor::HexArgb), outline.name(QColor::HexArgb))
                            .arg(opacity);
    QPixmap face;
    if (QPixmapCache::find(key, &face))
        return face;
    // The picture is made in device pixels and carries the ratio, so drawing into it and copying
    // it out both use logical coordinates.
    face = QPixmap(size * pixelRatio);
    face.setDevicePixelRatio(pixelRatio);
    face.fill(Qt::transparent);
    {
        QPainter painter(&face);
        painter.setOpacity(opacity);
        const QRectF rect(QPointF(0, 0), size);
        Paint::fillRounded(painter, rect, kRadius, fill);
        Paint::strokeRounded(painter, rect, kRadius, outline);
    }
    QPixmapCache::insert(key, face);
    return face;
}

// The copied picture already holds the opacity, so it is drawn first and the opacity set after;
// either path leaves the painter at the card's opacity for everything drawn over the face.
void paintFace(QPainter &painter, const QRectF &card, const QColor &fill, const QColor &outline,
               qreal opacity)
{
    const QRect whole = card.toRect();
    const qreal pixelRatio = painter.device()->devicePixelRatio();
    // A card off the device's pixel grid would come out shifted or blurred by the copy: it is
    // drawn as it is.
    if (QRectF(whole) != card || !painter.transform().isIdentity() || pixelRatio != std::floor(pixelRatio)) {
        painter.setOpacity(opacity);
        Paint::fillRounded(painter, card, kRadius, fill);
        Paint::strokeRounded(painter, card, kRadius, outline);
        return;
    }
    painter.drawPixmap(whole.topLeft(), cardFace(whole.size(), pixelRatio, fill, outline, opacity));
    painter.setOpacity(opacity);
}

} // namespace

// Only measures text and draws nothing, so calling it more than once costs the measuring again but
// changes no state.
void prepare(const QWidget &surface)
{
    // Shaping a text is what loads a font's faces and tables; letters, digits, accents and the
    // euro sign take the ones the cards will. Fonts are taken as a painter on `surface` takes
    // them (completed from its font, at its resolution): another font is another load.
    const QString sample = QStringLiteral("Aa é 0,9 € •");
    const auto load = [&](const QFont &font) {
        QFontMetricsF(font.resolve(surface.font()), &surface).horizontalAdvance(sample);
    };
    for (const QFont &font : {nameFont(), captionFont(), brandFont(), badgeFont(), priceFont()})
        load(font);
    // Symbol fonts are loaded at the three sizes the card uses: category, arrow and delete.
    for (const int size : {kCategorySymbol, kArrowSymbol, static_cast<int>(kDeleteSymbol)})
        load(IconProvider::font(size));
}

int cardHeight()
{
    // Tile, name, caption, price, bar and dates lines with the five gaps between them, matching
    // the order paint advances y in.
    const qreal content = kTile + lineHeight(nameFont()) + lineHeight(captionFont()) +
                          lineHeight(priceFont()) + kBar + lineHeight(captionFont()) + 5 * kSpacing;
    return static_cast<int>(content + 2 * kPadding);
}

QRectF deleteButtonRect(const QRectF &card)
{
    // The square is the 20-pixel symbol plus 8 on each side, 36 in all, at the card's top-right
    // corner; paint insets it by 8 to place the symbol, so the hit area is larger than what is
    // drawn.
    const qreal side = kDeleteSymbol + 2 * kDeletePadding;
    return {card.right() - side, card.top(), side, side};
}

void paint(QPainter &painter, const QRectF &card, const CardContent &content, CardState state)
{
    const Theme &theme = Theme::instance();
    const auto look = StatusStyle::cardLook(content.daysRemaining);
    // save and restore keep the opacity, font, pen and render hint set here from reaching the
    // caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The surface is the card background at the card's opacity over the window background, as a
    // dimmed card shows; at opacity 1.0 it is the card background itself.
    const Ink ink{theme,
                  composited(withAlpha(theme[NamedColor::CardBackground], look.cardOpacity),
                             theme[NamedColor::Background]),
                  look.cardOpacity};
    // The outline is the border colour at the look's border opacity, 1.0 for active cards and 0.3
    // otherwise.
    paintFace(painter, card, theme[NamedColor::CardBackground],
              withAlpha(theme[look.border], look.borderOpacity), look.cardOpacity);

    const QRectF inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    qreal y = inner.top();
    paintHeader(painter, QRectF(inner.left(), y, inner.width(), kTile), content, ink);
    y += kTile + kSpacing;

    const qreal nameHeight = lineHeight(nameFont());
    painter.setFont(nameFont());
    painter.setPen(ink(NamedColor::TextPrimary));
    Paint::elidedText(painter, QRectF(inner.left(), y, inner.width(), nameHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, content.name);
    y += nameHeight + kSpacing;

    const qreal captionHeight = lineHeight(captionFont());
    paintBrandStore(painter, QRectF(inner.left(), y, inner.width(), captionHeight), content, ink);
    y += captionHeight + kSpacing;

    const qreal priceHeight = lineHeight(priceFont());
    painter.setFont(priceFont());
    painter.setPen(ink(NamedColor::TextPrimary));
    painter.drawText(QRectF(inner.left(), y, inner.width(), priceHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     content.price);
    y += priceHeight + kSpacing;

    paintProgress(painter, QRectF(inner.left(), y, inner.width(), kBar), content, theme);
    y += kBar + kSpacing;

    paintDates(painter, QRectF(inner.left(), y, inner.width(), captionHeight), content, ink);

    // The delete button is never dimmed with an expired card.
    painter.setOpacity(1.0);
    // The focus ring is also drawn at full opacity, after the opacity reset above.
    if (state.focused)
        Paint::focusRing(painter, card, kRadius);
    if (state.withDeleteButton) {
        const QRectF hit = deleteButtonRect(card);
        IconProvider::paint(painter,
                            hit.adjusted(kDeletePadding, kDeletePadding, -kDeletePadding, -kDeletePadding),
                            QStringLiteral("xmark.circle.fill"), static_cast<int>(kDeleteSymbol),
                            theme[NamedColor::StatusExpired]);
    }
    painter.restore();
}

} // namespace kestrova::WarrantyCardPainter
