/*
 * Paints a sidebar row from left to right: an icon in a fixed frame, then an elided label. When
 * the count is positive, a capsule badge sits on the right and narrows the label's room. Selection
 * adds a rounded hover-coloured background and switches the foreground to the primary text colour.
 * The setters repaint only on a real change, and a theme change also triggers a repaint.
 */
#include "library/NavigationButton.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

#include <QPainter>

namespace kestrova {

namespace {

constexpr int kIconFrame = 24;
constexpr int kSpacing = 12;
constexpr int kPadH = 12;
constexpr int kPadV = 10;

} // namespace

NavigationButton::NavigationButton(QString icon, QString label, int badge, BadgeStyle badgeStyle,
                                   bool isSelected, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
    , m_badge(badge)
    , m_badgeStyle(badgeStyle)
    , m_selected(isSelected)
{
    setCursor(Qt::PointingHandCursor);
    // Focus comes from the keyboard only, so a mouse click does not leave a focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_label);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void NavigationButton::setBadge(int badge)
{
    // An unchanged value skips the repaint.
    if (m_badge == badge)
        return;
    m_badge = badge;
    update();
}

void NavigationButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize NavigationButton::sizeHint() const
{
    const QFontMetrics metrics(Typography::font(TextStyle::Subheadline));
    // Content is at least 20 high, so the row is never shorter than 40 (20 + 2 × 10).
    const int content = std::max(metrics.height(), 20);
    return {200, content + 2 * kPadV};
}

void NavigationButton::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (m_selected)
        Paint::fillRounded(painter, area, 8, theme[NamedColor::CardBackgroundHover]);
    const QColor foreground = theme[m_selected ? NamedColor::TextPrimary : NamedColor::TextSecondary];

    qreal x = kPadH;
    // The 16-point icon is centred in a 24-point frame, so labels line up whatever the icon's
    // shape.
    IconProvider::paint(painter, QRectF(x, 0, kIconFrame, area.height()), m_icon, 16, foreground);
    x += kIconFrame + kSpacing;

    qreal right = area.width() - kPadH;
    // Counts below 1, including negative ones, show no badge, and the label keeps the full width.
    if (m_badge >= 1) {
        const QFont badgeFont = Typography::font(TextStyle::Caption, QFont::Medium);
        const QFontMetricsF metrics(badgeFont);
        // Counts are plain digits: no group separator.
        const QString text = QString::number(m_badge);
        // The capsule is the text width plus 8 on each side and 2 above and below. For example, a
        // 14-wide "12" gives a 30-wide capsule.
        const QSizeF size(metrics.horizontalAdvance(text) + 16, metrics.height() + 4);
        const QRectF capsule(right - size.width(), (area.height() - size.height()) / 2, size.width(),
                             size.height());
        const auto back = badgeBackground(m_badgeStyle);
        const auto fore = badgeForeground(m_badgeStyle);
        Paint::fillCapsule(painter, capsule, withAlpha(theme[back.color], back.opacity));
        painter.setFont(badgeFont);
        painter.setPen(withAlpha(theme[fore.color], fore.opacity));
        painter.drawText(capsule, Qt::AlignCenter, text);
        // The label's right edge stops 12 points short of the badge.
        right = capsule.left() - kSpacing;
    }

    painter.setFont(Typography::font(TextStyle::Subheadline));
    painter.setPen(foreground);
    // Eliding keeps a long label from running under the badge.
    Paint::elidedText(painter, QRectF(x, 0, right - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      m_label);
    // The ring is drawn last so it sits over the background and the content.
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, 8);
}

} // namespace kestrova
