/*
 * A hand-drawn two-segment control: segment 0 is list and segment 1 is grid, in kOptions order,
 * and the stored tag string decides which one is highlighted. Mouse release, the arrow keys and
 * Space all go through choose, which stores the tag, repaints and emits viewModeChosen.
 * setViewMode, used by the owner, stores and repaints without emitting, so showing a stored value
 * never writes it back. The control starts on grid.
 */
#include "library/ViewModeToggle.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/ReturnPress.h"
#include "ui/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace kestrova {

namespace {
struct Option {
    const char *tag;
    const char *symbol;
};
// The order is relied on: keyPressEvent takes index 0 as list and 1 as grid.
constexpr std::array<Option, 2> kOptions{{{"list", "list.bullet"}, {"grid", "square.grid.2x2"}}};
constexpr int kWidth = 100;
constexpr int kHeight = 30;
constexpr int kInset = 3;
} // namespace

ViewModeToggle::ViewModeToggle(QWidget *parent)
    : QWidget(parent)
    , m_viewMode(QStringLiteral("grid"))
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    ReturnPress::pressedByReturn(*this);
    setAccessibleName(QStringLiteral("View"));
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ViewModeToggle::setViewMode(const QString &viewMode)
{
    // An unchanged value skips the repaint.
    if (m_viewMode == viewMode)
        return;
    m_viewMode = viewMode;
    update();
}

QSize ViewModeToggle::sizeHint() const
{
    return {kWidth, kHeight};
}

// Example: width 100 and inset 3 give segments of (100 - 6) / 2 = 47; segment 1 starts at 3 + 47 =
// 50, and both are 30 - 6 = 24 tall.
QRectF ViewModeToggle::segment(int index) const
{
    const qreal w = (width() - 2.0 * kInset) / kOptions.size();
    return {kInset + index * w, static_cast<qreal>(kInset), w, height() - 2.0 * kInset};
}

// A release inside the 3-pixel inset hits no segment and does nothing; a release on the segment
// already chosen still emits the signal again.
void ViewModeToggle::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < static_cast<int>(kOptions.size()); ++i) {
        if (segment(i).contains(event->position())) {
            choose(i);
            return;
        }
    }
}

void ViewModeToggle::keyPressEvent(QKeyEvent *event)
{
    const int list = 0;
    const int grid = 1;
    switch (event->key()) {
    case Qt::Key_Left:
        choose(list);
        break;
    case Qt::Key_Right:
        choose(grid);
        break;
    case Qt::Key_Space:
        // Any mode other than list, including an unknown one, goes to list; only list goes to
        // grid.
        choose(m_viewMode == QLatin1String(kOptions[list].tag) ? grid : list);
        break;
    default:
        // Other keys go to the base class, so they are not swallowed by the toggle.
        QWidget::keyPressEvent(event);
    }
}

void ViewModeToggle::choose(int index)
{
    const QString tag = QString::fromLatin1(kOptions[index].tag);
    setViewMode(tag);
    emit viewModeChosen(tag);
}

void ViewModeToggle::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    Paint::fillRounded(painter, area, 8, theme[NamedColor::BackgroundSecondary]);
    Paint::strokeRounded(painter, area, 8, theme[NamedColor::Border]);
    for (int i = 0; i < static_cast<int>(kOptions.size()); ++i) {
        const bool selected = m_viewMode == QLatin1String(kOptions[i].tag);
        if (selected)
            Paint::fillRounded(painter, segment(i), 6, theme[NamedColor::CardBackground]);
        IconProvider::paint(painter, segment(i), QString::fromLatin1(kOptions[i].symbol), 16,
                            theme[selected ? NamedColor::TextPrimary : NamedColor::TextSecondary]);
    }
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, 8);
}

} // namespace kestrova
