/*
 * Paints the add button itself: a gradient circle with a plus for the floating style, or a
 * gradient capsule with a plus and the label for the pill. The size hint and the painting use the
 * same padding constants, and both leave kRingMargin on every side for the focus ring. A
 * KeptDropShadow in the status-active colour gives the glow, and a theme change updates it and
 * repaints.
 */
#include "library/AddButtonView.h"

#include "ui/IconProvider.h"
#include "ui/KeptDropShadow.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QLinearGradient>
#include <QPainter>

namespace kestrova {

namespace {
constexpr int kFloatingSize = 64;
constexpr int kPillPadH = 24;
constexpr int kPillPadV = 16;
constexpr int kPillSpacing = 10;
constexpr int kPillIcon = 18;

QString label()
{
    return QStringLiteral("Ajouter");
}
} // namespace

AddButtonView::AddButtonView(Style style, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(style)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label());
    updateShadow();
    connect(&Theme::instance(), &Theme::changed, this, [this] {
        updateShadow();
        update();
    });
}

void AddButtonView::updateShadow()
{
    auto *shadow = qobject_cast<KeptDropShadow *>(graphicsEffect());
    // The effect is made once; later calls, such as those on a theme change, only reset its blur,
    // offset and colour.
    if (!shadow) {
        // Everything the paint below depends on besides the size.
        shadow = new KeptDropShadow(
            [this] {
                // Packs the paint's state into one key: bit 0 for pressed, bit 1 for a visible
                // focus ring, the colour scheme above them; pressed and focused under scheme 0
                // gives 3.
                return int(isDown()) | int(Paint::showsFocus(*this)) << 1 |
                       int(Theme::instance().scheme()) << 2;
            },
            this);
        setGraphicsEffect(shadow);
    }
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(withAlpha(Theme::instance()[NamedColor::StatusActive], 0.4));
}

QSize AddButtonView::sizeHint() const
{
    // The ring margin adds 8 to each dimension, so the floating style asks for 72 by 72.
    const QSize ring(2 * kRingMargin, 2 * kRingMargin);
    if (m_style == Style::Floating)
        return QSize(kFloatingSize, kFloatingSize) + ring;
    const QFontMetrics metrics(Typography::font(TextStyle::Headline));
    // Width is 24 + 18 + 10 + label width + 24; height is 16 + the larger of the text height and
    // 18 + 16, before the ring margin is added.
    return QSize(kPillPadH + kPillIcon + kPillSpacing + metrics.horizontalAdvance(label()) + kPillPadH,
                 kPillPadV + std::max(metrics.height(), kPillIcon) + kPillPadV) +
           ring;
}

void AddButtonView::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus ring uses the full widget rect, outside the inset area, so it stands against the
    // window rather than the gradient.
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, rect(), height() / 2.0);
    const QRectF area = QRectF(rect()).adjusted(kRingMargin, kRingMargin, -kRingMargin, -kRingMargin);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, theme[NamedColor::StatusActive]);
    gradient.setColorAt(1, theme[NamedColor::StatusActiveDark]);
    // The lowered opacity applies to everything painted after it, icon and label included.
    if (isDown())
        painter.setOpacity(0.85);
    if (m_style == Style::Floating) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(area);
        IconProvider::paint(painter, area, QStringLiteral("plus"), 24, theme.onAccent());
        return;
    }
    Paint::fillCapsule(painter, area, gradient);
    // The plus sits after the left padding, and the label starts past the icon and spacing and
    // gets the rest of the width.
    qreal x = area.left() + kPillPadH;
    IconProvider::paint(painter, QRectF(x, area.top(), kPillIcon, area.height()), QStringLiteral("plus"),
                        kPillIcon, theme.onAccent());
    x += kPillIcon + kPillSpacing;
    painter.setFont(Typography::font(TextStyle::Headline));
    painter.setPen(theme.onAccent());
    painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     label());
}

} // namespace kestrova
