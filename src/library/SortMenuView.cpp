/*
 * Draws a pill-shaped button with sort arrows and, unless compact, the current key's label. A
 * click builds a fresh QMenu from the controller's entries and pops it up; each action calls
 * selectSortOption. Sort and theme changes re-request geometry and repaint, because the label's
 * width feeds sizeHint.
 */
#include "library/SortMenuView.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QMenu>
#include <QPainter>

namespace kestrova {

namespace {
// These are the icon size, the gap between icon and label, and the vertical padding, all shared by
// sizeHint and paintEvent.
constexpr int kIcon = 14;
constexpr int kSpacing = 6;
constexpr int kPadV = 8;
} // namespace

SortMenuView::SortMenuView(WarrantyViewModel &viewModel, bool compact, QWidget *parent)
    : QAbstractButton(parent)
    , m_controller(viewModel)
    , m_compact(compact)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(SortMenuController::sectionTitle());
    connect(this, &QAbstractButton::clicked, this, &SortMenuView::showMenu);
    // updateGeometry is needed because a new key's label can change the button's width.
    const auto refresh = [this] {
        updateGeometry();
        update();
    };
    connect(&viewModel, &WarrantyViewModel::sortOptionChanged, this, refresh);
    connect(&viewModel, &WarrantyViewModel::sortAscendingChanged, this, refresh);
    connect(&Theme::instance(), &Theme::changed, this, refresh);
}

// Entries are read each time the menu is built, so the arrow marks the direction that is current
// at that moment.
QMenu *SortMenuView::buildMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addSection(SortMenuController::sectionTitle());
    const QColor iconColor = Theme::instance()[NamedColor::TextSecondary];
    for (const auto &entry : m_controller.entries()) {
        // The direction sits in the menu's trailing column, after the tab.
        QString text = entry.label;
        if (!entry.chevron.isEmpty())
            text +=
                entry.chevron == QLatin1String("chevron.up") ? QStringLiteral("\t↑") : QStringLiteral("\t↓");
        QAction *action = menu->addAction(IconProvider::icon(entry.symbol, iconColor), text);
        const auto option = entry.option;
        // Using the menu as the context drops the connection when the menu is deleted.
        connect(action, &QAction::triggered, menu, [this, option] { m_controller.selectSortOption(option); });
    }
    return menu;
}

void SortMenuView::showMenu()
{
    QMenu *menu = buildMenu(this);
    // A new menu is built on every click, and this attribute frees it once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu opens non-blocking, 4 points below the button's bottom-left corner.
    menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

QSize SortMenuView::sizeHint() const
{
    const int padH = m_compact ? 10 : 14;
    const QFontMetrics metrics(Typography::font(TextStyle::Caption));
    // A compact button is 10 + 14 + 10 = 34 wide. A full one is 14 + 14 + 14 + 6 + the label's
    // width, and its height is 8 + max(14, line height) + 8.
    int width = padH + kIcon + padH;
    if (!m_compact)
        width += kSpacing + metrics.horizontalAdvance(m_controller.currentLabel());
    return {width, kPadV + std::max(kIcon, metrics.height()) + kPadV};
}

void SortMenuView::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Capping the radius at half the height makes the ends fully round; it never exceeds 20.
    const qreal radius = std::min(20.0, area.height() / 2);
    Paint::fillRounded(painter, area, radius, theme[NamedColor::CardBackground]);
    Paint::strokeRounded(painter, area, radius, theme[NamedColor::Border]);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, radius);
    const QColor secondary = theme[NamedColor::TextSecondary];
    // The starting x matches the horizontal padding used in sizeHint.
    qreal x = m_compact ? 10 : 14;
    IconProvider::paint(painter, QRectF(x, 0, kIcon, area.height()), QStringLiteral("arrow.up.arrow.down"),
                        kIcon, secondary);
    if (m_compact)
        return;
    x += kIcon + kSpacing;
    painter.setFont(Typography::font(TextStyle::Caption));
    painter.setPen(secondary);
    painter.drawText(QRectF(x, 0, area.width() - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_controller.currentLabel());
}

} // namespace kestrova
