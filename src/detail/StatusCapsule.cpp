/*
 * A pill-shaped badge that paints a status's symbol and text in the status colour over a 15% tint
 * of that colour. The Fixed size policy holds it to sizeHint, which is measured from the font and
 * the text.
 */
#include "detail/StatusCapsule.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

#include <QPainter>

namespace kestrova {

namespace {

constexpr int symbolSize = 14;
constexpr int gap = 8;
constexpr int paddingX = 16;
constexpr int paddingY = 10;

} // namespace

StatusCapsule::StatusCapsule(DetailStatus status, QWidget *parent)
    : QWidget(parent)
    , m_status(std::move(status))
{
    setFont(Typography::font(TextStyle::Subheadline, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QSize StatusCapsule::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Width is 16 × 2 + 14 + 8 + text advance, that is 54 plus the text; height is 20 plus the
    // larger of 14 and the font's line height.
    return {paddingX * 2 + symbolSize + gap + metrics.horizontalAdvance(m_status.text),
            paddingY * 2 + std::max(symbolSize, metrics.height())};
}

void StatusCapsule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = Theme::instance()[m_status.color];
    // The radius is half the height, capped at 24, so capsules up to 48 px high get fully round
    // ends.
    Paint::fillRounded(painter, QRectF(rect()), std::min(24.0, height() / 2.0), withAlpha(color, 0.15));
    IconProvider::paint(painter, QRectF(paddingX, (height() - symbolSize) / 2.0, symbolSize, symbolSize),
                        m_status.symbol, symbolSize, color);
    painter.setPen(color);
    painter.setFont(font());
    // The text box starts after the symbol and the gap and runs past the right edge. The text is
    // aligned left, and sizeHint leaves room for it.
    painter.drawText(QRect(paddingX + symbolSize + gap, 0, width(), height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_status.text);
}

} // namespace kestrova
