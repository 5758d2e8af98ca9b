/*
 * Paints the placeholder that stands in for the card grid: a faded symbol, a headline and a
 * subtitle, each centred across the widget's width. sizeHint measures that same stack from the
 * current text and fonts, so the layout that places this widget gives it exactly the room
 * paintEvent uses. setText ignores a text equal to the current one; otherwise it also updates the
 * accessible name and asks for a new size and a repaint. A theme change only triggers a repaint,
 * since colours are read at paint time.
 */
#include "library/EmptyStateView.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QPainter>

namespace kestrova {

namespace {
constexpr int kSymbol = 48;
constexpr int kSpacing = 16;
constexpr int kPadding = 60;
} // namespace

EmptyStateView::EmptyStateView(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(m_text.title);
    // Colours come from the theme while painting, so a repaint is enough to follow a theme change.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void EmptyStateView::setText(EmptyStateText text)
{
    // An equal text skips the relayout and repaint.
    if (text == m_text)
        return;
    m_text = std::move(text);
    setAccessibleName(m_text.title);
    // The width follows the longer line, so the layout must ask for the size again.
    updateGeometry();
    update();
}

QSize EmptyStateView::sizeHint() const
{
    const QFontMetrics head(Typography::font(TextStyle::Headline));
    const QFontMetrics sub(Typography::font(TextStyle::Subheadline));
    const int width = std::max(head.horizontalAdvance(m_text.title), sub.horizontalAdvance(m_text.subtitle));
    // With a 20-high headline and a 16-high subtitle the height is 60 + 48 + 16 + 20 + 16 + 16 +
    // 60 = 236.
    return {width + 2 * kPadding,
            kPadding + kSymbol + kSpacing + head.height() + kSpacing + sub.height() + kPadding};
}

void EmptyStateView::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont headFont = Typography::font(TextStyle::Headline);
    const QFont subFont = Typography::font(TextStyle::Subheadline);
    const int headHeight = QFontMetrics(headFont).height();
    const int subHeight = QFontMetrics(subFont).height();
    // The drawing steps down in the same order and spacing that sizeHint adds up.
    qreal y = kPadding;
    const qreal w = width();
    // Each row spans the full width, so the symbol and both lines stay centred however wide the
    // widget is.
    IconProvider::paint(painter, QRectF(0, y, w, kSymbol), QStringLiteral("shippingbox"), kSymbol,
                        withAlpha(theme[NamedColor::TextTertiary], 0.3));
    y += kSymbol + kSpacing;
    painter.setFont(headFont);
    painter.setPen(theme[NamedColor::TextPrimary]);
    painter.drawText(QRectF(0, y, w, headHeight), Qt::AlignHCenter | Qt::AlignVCenter, m_text.title);
    y += headHeight + kSpacing;
    painter.setFont(subFont);
    painter.setPen(theme[NamedColor::TextTertiary]);
    painter.drawText(QRectF(0, y, w, subHeight), Qt::AlignHCenter | Qt::AlignVCenter, m_text.subtitle);
}

} // namespace kestrova
