/*
 * Draws its labels as equal-width segments inside a rounded frame and keeps the selection as an
 * optional index, so it can show none. Clicks and the Left and Right arrow keys go through
 * choose(), which stores the index and emits activated(). setCurrent() from outside only stores
 * and repaints. Colours are read from the theme at each paint, and a theme change triggers a
 * repaint.
 */
#include "library/SegmentedControl.h"

#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestrova {

namespace {

// Inset of the segments from the frame on every side.
constexpr int kPadding = 2;
// Space added on each side of the widest label in the size hint.
constexpr int kSegmentMargin = 14;
// The control's fixed height; the fixed vertical size policy keeps it.
constexpr int kHeight = 28;

} // namespace

SegmentedControl::SegmentedControl(QStringList labels, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
{
    setFont(Typography::font(TextStyle::Body));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SegmentedControl::setCurrent(std::optional<int> index)
{
    m_current = index;
    update();
}

QSize SegmentedControl::sizeHint() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString &label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Every segment is sized for the widest label: 3 labels with the widest at 60 px give 3 × (60
    // + 28) + 4 = 268 by 28.
    return {int(m_labels.size()) * (widest + 2 * kSegmentMargin) + 2 * kPadding, kHeight};
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QRectF inner = QRectF(rect()).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // Segments share the inner width equally, whatever the hint. The max with 1 avoids dividing by
    // zero when there are no labels.
    const qreal width = inner.width() / std::max<qsizetype>(1, m_labels.size());
    return {inner.left() + index * width, inner.top(), width, inner.height()};
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint::fillRounded(painter, QRectF(rect()), 7, theme[NamedColor::BackgroundSecondary]);
    Paint::strokeRounded(painter, QRectF(rect()), 7, theme[NamedColor::Border]);
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF segment = segmentRect(i);
        // An empty optional compares unequal to every index, so no segment is highlighted.
        const bool selected = m_current == i;
        if (selected) {
            Paint::fillRounded(painter, segment, 5, theme[NamedColor::CardBackground]);
            Paint::strokeRounded(painter, segment, 5, theme[NamedColor::Border]);
        }
        QFont f = font();
        f.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        painter.setFont(f);
        painter.setPen(theme[selected ? NamedColor::TextPrimary : NamedColor::TextSecondary]);
        Paint::elidedText(painter, segment, Qt::AlignCenter, m_labels[i]);
    }
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, QRectF(rect()), 7);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        // A press in the padding outside every segment selects nothing.
        if (segmentRect(i).contains(event->position())) {
            choose(i);
            return;
        }
    }
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    // Only Left and Right move the selection; other keys go on to QWidget.
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || m_labels.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, Right starts from -1 and picks the first segment, and Left starts
    // past the end and picks the last. For example, with 3 labels Left gives 3 - 1 = 2.
    const int from = m_current.value_or(step > 0 ? -1 : int(m_labels.size()));
    // Clamped at both ends: Right on the last segment chooses it again and still emits
    // activated().
    choose(std::clamp(from + step, 0, int(m_labels.size()) - 1));
}

void SegmentedControl::choose(int index)
{
    setCurrent(index);
    emit activated(index);
}

} // namespace kestrova
