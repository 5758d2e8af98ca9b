/*
 * Paints a fixed-size card with a progress ring for a percentage beside a house icon and the
 * caption "Santé Maison". The widget repaints whenever the percentage changes or the theme
 * changes. The ring track is always drawn. The coloured arc and the number appear only when a
 * percentage is set, so the empty state shows a bare track.
 */
#include "library/HealthWidgetCompactView.h"

#include "library/StatusStyle.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

#include <QPainter>

#include <algorithm>

namespace kestrova {

namespace {
constexpr int kRing = 40;
constexpr int kLine = 3;
constexpr int kPadH = 16;
constexpr int kPadV = 10;
constexpr int kSpacing = 12;
constexpr int kCaptionIcon = 12;
constexpr int kCaptionSpacing = 6;

QString caption()
{
    return QStringLiteral("Santé Maison");
}
} // namespace

HealthWidgetCompactView::HealthWidgetCompactView(int percentage, QWidget *parent)
    : QWidget(parent)
    , m_percentage(percentage)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(caption());
    // Colours are read from the theme at paint time, so a theme change only needs a repaint.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void HealthWidgetCompactView::setPercentage(std::optional<int> percentage)
{
    // An empty optional and 0 are different values here, so clearing a 0 still repaints.
    if (m_percentage == percentage)
        return;
    m_percentage = percentage;
    update();
}

QSize HealthWidgetCompactView::sizeHint() const
{
    const QFontMetrics metrics(Typography::font(TextStyle::Caption));
    // The caption width uses the same Caption font as the caption drawn at the end of paintEvent,
    // so the text fits exactly.
    return {kPadH + kRing + kSpacing + kCaptionIcon + kCaptionSpacing + metrics.horizontalAdvance(caption()) +
                kPadH,
            kPadV + kRing + kPadV};
}

void HealthWidgetCompactView::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    Paint::fillRounded(painter, area, 12, theme[NamedColor::CardBackground]);
    Paint::strokeRounded(painter, area, 12, theme[NamedColor::Border]);

    // While no percentage is set, the colour is chosen as for 0. It is only used if a percentage
    // exists.
    const QColor status = theme[StatusStyle::healthColor(m_percentage.value_or(0))];
    // The ring is inset by half the line width, so the 3-point stroke stays inside the 40-point
    // square. It is centred vertically in the card.
    const QRectF ring(kPadH + kLine / 2.0, (area.height() - kRing) / 2 + kLine / 2.0, kRing - kLine,
                      kRing - kLine);
    QPen track(withAlpha(Qt::white, 0.1), kLine);
    // On a light card a white track cannot be seen; the text colour at the same opacity can.
    if (theme.scheme() == ColorScheme::light)
        track.setColor(withAlpha(theme[NamedColor::TextPrimary], 0.1));
    track.setCapStyle(Qt::FlatCap);
    painter.setPen(track);
    painter.drawEllipse(ring);
    if (m_percentage) {
        // Only the arc is clamped; the number below shows the raw value, e.g. 120 draws a full
        // ring labelled "120%".
        const int share = std::clamp(*m_percentage, 0, 100);
        // At 0 no arc is drawn, so the round caps leave no dot on the track.
        if (share > 0) {
            QPen arc(status, kLine);
            arc.setCapStyle(Qt::RoundCap);
            painter.setPen(arc);
            // Starts at the top and runs clockwise; Qt angles are in 1/16 degree, counter-clockwise.
            painter.drawArc(ring, 90 * 16, -share * 360 * 16 / 100);
        }
        painter.setFont(Typography::system(10, QFont::Bold));
        painter.setPen(status);
        // The percentage text is centred in the ring's column over the full card height.
        painter.drawText(QRectF(kPadH, 0, kRing, area.height()), Qt::AlignCenter,
                         QString::number(*m_percentage) + u'%');
    }

    const QColor secondary = theme[NamedColor::TextSecondary];
    qreal x = kPadH + kRing + kSpacing;
    IconProvider::paint(painter, QRectF(x, 0, kCaptionIcon, area.height()), QStringLiteral("house.fill"),
                        kCaptionIcon, secondary);
    x += kCaptionIcon + kCaptionSpacing;
    painter.setFont(Typography::font(TextStyle::Caption));
    painter.setPen(secondary);
    painter.drawText(QRectF(x, 0, area.width() - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     caption());
}

} // namespace kestrova
