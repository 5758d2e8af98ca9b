#include "detail/TimelineBar.h"

#include "detail/WarrantyDetailContent.h"
#include "ui/Paint.h"

#include <QPainter>

namespace kestrova {

namespace {

constexpr double trackHeight = 8;
constexpr double barHeight = 16;

} // namespace

TimelineBar::TimelineBar(double progress, NamedColor color, QWidget *parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_color(color)
{
    setFixedHeight(static_cast<int>(barHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void TimelineBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The knob's half overhangs both ends of the track; keep room for it inside the widget.
    painter.translate(TimelineGeometry::knobSide / 2, 0);
    const double width = std::max(0.0, this->width() - TimelineGeometry::knobSide);
    const TimelineGeometry geometry = TimelineGeometry::of(m_progress, width);
    const double trackTop = (barHeight - trackHeight) / 2;
    // White at 10 % vanishes on a light background; the track keeps the same opacity of the
    // text colour there so that the unelapsed part stays visible.
    const QColor track = Theme::instance().scheme() == ColorScheme::dark
                             ? withAlpha(Qt::white, 0.1)
                             : withAlpha(Theme::instance()[NamedColor::TextPrimary], 0.1);
    Paint::fillRounded(painter, QRectF(0, trackTop, width, trackHeight), 4, track);
    if (geometry.fillWidth > 0)
        Paint::fillRounded(painter, QRectF(0, trackTop, geometry.fillWidth, trackHeight), 4,
                           Theme::instance()[m_color]);
    // The knob's shadow: black at 20 %, 2 points down, softened by two wider rings.
    const QRectF knob(geometry.knobLeft, 0, TimelineGeometry::knobSide, TimelineGeometry::knobSide);
    painter.setPen(Qt::NoPen);
    for (int ring = 2; ring >= 0; --ring) {
        painter.setBrush(QColor(0, 0, 0, 20 + 10 * (2 - ring)));
        painter.drawEllipse(knob.translated(0, 2).adjusted(-ring, -ring, ring, ring));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

} // namespace kestrova
