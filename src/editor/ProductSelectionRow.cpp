/*
 * A hand-painted, focusable card for one detected product that emits toggled when a left click is
 * released inside it or when Space is pressed. The card never changes the selection itself. It
 * only draws m_product.isSelected, and its owner pushes new data with setProduct. paintEvent lays
 * out the card from left to right: checkbox, category badge, then the name and details. The price
 * and warranty column on the right is painted first, so the texts get whatever width remains.
 */
#include "editor/ProductSelectionRow.h"

#include "editor/DurationDisplay.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/ReturnPress.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace kestrova {

namespace {

constexpr int inset = 16;
constexpr int spacing = 16;
constexpr int checkboxSide = 24;
constexpr int badgeSide = 44;
// The separator between the caption parts, with a space on each side.
const QString bullet = QString::fromUtf8(" • ");

// At most two lines, the second one elided.
QString twoLines(const QString &text, const QFont &font, int width)
{
    // QTextLayout finds where the first line breaks at the given width; everything after that
    // break is elided onto one second line.
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    // With no valid line (for example, empty text) the text comes back unchanged.
    if (!first.isValid())
        return text;
    first.setLineWidth(width);
    // The index just past the last character that fits on the first line.
    const int firstEnd = first.textStart() + first.textLength();
    layout.endLayout();
    // The whole text fits on one line, so no break is added.
    if (firstEnd >= text.size())
        return text;
    // The rest is trimmed so the space at the break does not lead the second line.
    return text.left(firstEnd) + QLatin1Char('\n') +
           metrics.elidedText(text.mid(firstEnd).trimmed(), Qt::ElideRight, width);
}

} // namespace

ProductSelectionRow::ProductSelectionRow(const ProductInfo &product, QWidget *parent)
    : QWidget(parent)
    , m_product(product)
{
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab but not focused by a click.
    setFocusPolicy(Qt::TabFocus);
    ReturnPress::pressedByReturn(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProductSelectionRow::setProduct(const ProductInfo &product)
{
    m_product = product;
    update();
}

QString ProductSelectionRow::priceText(const ProductInfo &product)
{
    // A fixed format with a point and the euro sign, whatever the locale.
    return product.price ? QString::asprintf("%.2f €", *product.price) : QString();
}

QString ProductSelectionRow::warrantyLengthText(const ProductInfo &product)
{
    // A missing, zero or negative duration gives an empty string, and no warranty is drawn.
    if (!product.warrantyMonths || *product.warrantyMonths <= 0)
        return {};
    return DurationDisplay::forMonths(*product.warrantyMonths).title();
}

QSize ProductSelectionRow::sizeHint() const
{
    // The height allows for two name lines, a 4-pixel gap and a caption line, but never less than
    // the 44-pixel badge, plus the 16-pixel insets above and below.
    const int name = 2 * QFontMetrics(Typography::font(TextStyle::Subheadline, QFont::Medium)).lineSpacing();
    const int detail = QFontMetrics(Typography::font(TextStyle::Caption)).height();
    return {420, std::max(badgeSide, name + 4 + detail) + 2 * inset};
}

void ProductSelectionRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button outside the card, after dragging off it, does not toggle.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit toggled();
}

void ProductSelectionRow::keyPressEvent(QKeyEvent *event)
{
    // Only Space is handled here; other keys go to the base class.
    if (event->key() == Qt::Key_Space)
        emit toggled();
    else
        QWidget::keyPressEvent(event);
}

void ProductSelectionRow::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is inset by one pixel because the 2-pixel selected border is centred on the path
    // and would otherwise be clipped at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, theme[NamedColor::CardBackground]);
    // Selection shows as a 2-pixel accent border; otherwise the card gets a 1-pixel border.
    painter.setPen(m_product.isSelected ? QPen(theme[NamedColor::StatusActive], 2)
                                        : QPen(theme[NamedColor::Border], 1));
    painter.drawPath(shape);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, QRectF(rect()), 13);

    int x = inset;
    paintCheckbox(painter, QRect(x, (height() - checkboxSide) / 2, checkboxSide, checkboxSide));
    x += checkboxSide + spacing;
    paintBadge(painter, QRect(x, (height() - badgeSide) / 2, badgeSide, badgeSide));
    x += badgeSide + spacing;
    // The trailing column is painted first, because its width limits the text area.
    const int trailingWidth = paintTrailing(painter);
    // For a width of 420: x is 16 + 24 + 16 + 44 + 16 = 116. With an 80-pixel trailing column the
    // text area is 420 − 116 − 16 − 80 − 16 = 192 wide.
    paintTexts(painter, QRect(x, inset, width() - x - inset - trailingWidth - spacing, height() - 2 * inset));
}

void ProductSelectionRow::paintCheckbox(QPainter &painter, const QRect &box) const
{
    const Theme &theme = Theme::instance();
    const QColor active = theme[NamedColor::StatusActive];
    QPainterPath path;
    path.addRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 6, 6);
    // The box is filled only when selected, and only then gets the 14-pixel checkmark.
    if (m_product.isSelected)
        painter.fillPath(path, active);
    // The card's border colour would hide an empty box on a dark card.
    painter.setPen(QPen(m_product.isSelected ? active : theme.outline(), 2));
    painter.drawPath(path);
    if (m_product.isSelected)
        IconProvider::paint(painter, box, QStringLiteral("checkmark"), 14, theme.onAccent());
}

void ProductSelectionRow::paintBadge(QPainter &painter, const QRect &circle) const
{
    // The category colour fills the circle at 15% alpha and draws the symbol at full strength.
    const QColor color = Theme::instance().standard(colorName(m_product.category));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color, 0.15));
    painter.drawEllipse(circle);
    IconProvider::paint(painter, circle, iconName(m_product.category), 20, color);
}

void ProductSelectionRow::paintTexts(QPainter &painter, const QRect &area) const
{
    const Theme &theme = Theme::instance();
    const QFont nameFont = Typography::font(TextStyle::Subheadline, QFont::Medium);
    const QFont caption = Typography::font(TextStyle::Caption);
    const QString name = twoLines(m_product.name, nameFont, area.width());
    const QFontMetrics nameMetrics(nameFont);
    // The name takes two line heights only when twoLines inserted a break.
    const int nameHeight = nameMetrics.lineSpacing() * (name.contains(QLatin1Char('\n')) ? 2 : 1);
    const int captionHeight = QFontMetrics(caption).height();
    // The name and caption block, joined by a 4-pixel gap, is centred vertically in the area.
    const int top = area.top() + (area.height() - nameHeight - 4 - captionHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(theme[NamedColor::TextPrimary]);
    painter.drawText(QRect(area.left(), top, area.width(), nameHeight), Qt::AlignLeft | Qt::AlignTop, name);

    // Brand in green, category in grey, bullets and reference lighter.
    int x = area.left();
    const int y = top + nameHeight + 4;
    // Each part is drawn at the running x position, which then advances by the part's width, so
    // the caption's segments follow one another on a single line.
    const auto part = [&](const QString &text, NamedColor color, const QFont &font) {
        painter.setFont(font);
        painter.setPen(theme[color]);
        const int w = QFontMetrics(font).horizontalAdvance(text);
        painter.drawText(QRect(x, y, std::max(0, area.right() - x), captionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += w;
    };
    // The brand and its bullet appear only when there is a brand; the category is always shown.
    if (m_product.brand) {
        part(*m_product.brand, NamedColor::StatusActive, Typography::font(TextStyle::Caption, QFont::Medium));
        part(bullet, NamedColor::TextTertiary, caption);
    }
    part(displayName(m_product.category), NamedColor::TextSecondary, caption);
    if (m_product.reference) {
        part(bullet, NamedColor::TextTertiary, caption);
        part(*m_product.reference, NamedColor::TextTertiary, caption);
    }
}

// Price over warranty length, right-aligned; returns the width used.
int ProductSelectionRow::paintTrailing(QPainter &painter) const
{
    const Theme &theme = Theme::instance();
    const QString price = priceText(m_product);
    const QString warranty = warrantyLengthText(m_product);
    const QFont priceFont = Typography::font(TextStyle::Subheadline, QFont::DemiBold);
    const QFont warrantyFont = Typography::font(TextStyle::Caption2, QFont::DemiBold);
    const int iconSide = 12;
    // An absent price or warranty takes no width or height, and the gap is dropped, so the other
    // one is centred alone.
    const int priceWidth = price.isEmpty() ? 0 : QFontMetrics(priceFont).horizontalAdvance(price);
    const int warrantyWidth =
        warranty.isEmpty() ? 0 : QFontMetrics(warrantyFont).horizontalAdvance(warranty) + iconSide + 4;
    const int priceHeight = price.isEmpty() ? 0 : QFontMetrics(priceFont).height();
    const int warrantyHeight = warranty.isEmpty() ? 0 : QFontMetrics(warrantyFont).height();
    const int gap = price.isEmpty() || warranty.isEmpty() ? 0 : 4;
    // Vertical centring of the price over the warranty.
    int y = (height() - priceHeight - gap - warrantyHeight) / 2;
    const int right = width() - inset;
    if (!price.isEmpty()) {
        painter.setFont(priceFont);
        painter.setPen(theme[NamedColor::TextPrimary]);
        painter.drawText(QRect(right - priceWidth, y, priceWidth, priceHeight),
                         Qt::AlignRight | Qt::AlignVCenter, price);
        y += priceHeight + gap;
    }
    if (!warranty.isEmpty()) {
        const QColor active = theme[NamedColor::StatusActive];
        // The shield sits at the left of the warranty group, with the text 4 pixels to its right;
        // both are right-aligned to the same edge as the price.
        IconProvider::paint(painter, QRectF(right - warrantyWidth, y, iconSide, warrantyHeight),
                            QStringLiteral("checkmark.shield.fill"), iconSide, active);
        painter.setFont(warrantyFont);
        painter.setPen(active);
        painter.drawText(
            QRect(right - warrantyWidth + iconSide + 4, y, warrantyWidth - iconSide - 4, warrantyHeight),
            Qt::AlignRight | Qt::AlignVCenter, warranty);
    }
    // The wider of the two, or 0 when there is neither a price nor a warranty.
    return std::max(priceWidth, warrantyWidth);
}

} // namespace kestrova
