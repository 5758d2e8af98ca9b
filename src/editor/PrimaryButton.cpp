/*
 * A push button painted by hand: a gradient-filled rounded shape, a focus ring, a darker overlay
 * while pressed, and the symbol and text centred as one group. sizeHint and paintEvent measure the
 * same way, from the symbol size, the spacing and the text's advance, so the hint fits what is
 * drawn.
 */
#include "editor/PrimaryButton.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrova {

namespace {

constexpr int symbolSize = 18;
constexpr int spacing = 8;
constexpr int verticalInset = 16;

} // namespace

PrimaryButton::PrimaryButton(const QString &symbol, const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_symbol(symbol)
{
    setFont(Typography::font(TextStyle::Headline));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PrimaryButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 32 pixels of horizontal padding, 16 per side. For a text 100 pixels wide: 18 + 8 + 100 + 32
    // = 158.
    const int width = symbolSize + spacing + metrics.horizontalAdvance(text()) + 32;
    return {width, std::max(metrics.height(), symbolSize) + 2 * verticalInset};
}

QSize PrimaryButton::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout can never squeeze the label.
    return sizeHint();
}

void PrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.6);
    const Theme &theme = Theme::instance();
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, theme[NamedColor::StatusActive]);
    gradient.setColorAt(1, theme[NamedColor::StatusActiveDark]);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(shape, gradient);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, QRectF(rect()), 14);
    if (isDown())
        painter.fillPath(shape, QColor(0, 0, 0, 40));

    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth = symbolSize + spacing + textWidth;
    // The group is centred as a whole. With a width of 300 and a content width of 126, it starts
    // at 87.
    const int left = (width() - contentWidth) / 2;
    const QColor content = theme.onAccent();
    IconProvider::paint(painter, QRectF(left, 0, symbolSize, height()), m_symbol, symbolSize, content);
    painter.setPen(content);
    painter.setFont(font());
    painter.drawText(QRect(left + symbolSize + spacing, 0, textWidth + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace kestrova
