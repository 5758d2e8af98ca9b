/*
 * Builds the sidebar as a scrolling column (logo header, the library status rows and a category
 * section) above a fixed bottom bar holding the statistics and settings entries. Each row is a
 * NavigationButton built from a SidebarController entry, and its click passes the entry's stored
 * target back to the controller's activate. setCounts refreshes badges and rebuilds the category
 * rows only when the set of categories changes. The view model's filter and category signals only
 * re-evaluate which rows show as selected. Buttons and targets are kept in parallel lists with
 * matching indexes, and the focus chain is reordered whenever rows are recreated.
 */
#include "library/SidebarView.h"

#include "library/LogoView.h"
#include "library/NavigationButton.h"
#include "ui/FocusChain.h"
#include "ui/FocusScrollArea.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// A plain labelled entry of the bottom bar: symbol and text, full width.
class BottomBarButton : public QAbstractButton {
public:
    // The text is also the accessible name. Tab-only focus keeps a mouse click from moving the
    // focus here. The policy stretches the button across the bar's width while keeping its height
    // fixed.
    BottomBarButton(QString symbol, const QString &text, NamedColor color, QWidget *parent)
        : QAbstractButton(parent)
        , m_symbol(std::move(symbol))
        , m_color(color)
    {
        setText(text);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The height is the body font's line height plus 12 points above and below, so a 17-point
        // line gives 41; the width of 200 is only a preference, since the policy expands it.
        return {200, QFontMetrics(Typography::font(TextStyle::Body)).height() + 24};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &theme = Theme::instance();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = theme[m_color];
        // The symbol sits in an 18-point slot starting 16 points from the left edge and is centred
        // over the full height.
        IconProvider::paint(painter, QRectF(16, 0, 18, height()), m_symbol, 16, color);
        painter.setFont(Typography::font(TextStyle::Body));
        painter.setPen(color);
        // The text starts at 16 + 18 + 8 = 42; subtracting 58 from the width leaves those 42
        // points on the left and 16 points clear on the right.
        painter.drawText(QRectF(16 + 18 + 8, 0, width() - 58, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
        // The ring is inset 6 points at the sides and 2 at the top and bottom so it stays inside
        // the button's own rect.
        if (Paint::showsFocus(*this))
            Paint::focusRing(painter, QRectF(rect()).adjusted(6, 2, -6, -2), 8);
    }

private:
    QString m_symbol;
    NamedColor m_color;
};

} // namespace

SidebarView::SidebarView(WarrantyViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_controller(viewModel)
{
    // The scroll area's horizontal bar is turned off, so this minimum is what keeps the rows from
    // being squeezed.
    setMinimumWidth(250);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the focus, not the list around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The resizable widget follows the viewport's width, so rows stretch to the sidebar instead of
    // scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport stays transparent so the background painted in SidebarView::paintEvent shows
    // through behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(2);
    column->addWidget(buildHeader());
    column->addSpacing(12);

    column->addWidget(sectionHeader(QStringLiteral("Bibliothèque")));
    // Badges start from default-constructed counts; the real figures only arrive with the first
    // setCounts call.
    for (const auto &entry : m_controller.libraryEntries({})) {
        auto *button =
            new NavigationButton(entry.icon, entry.label, entry.badge, entry.style, entry.isSelected, list);
        // Each lambda captures its own copy of the target, so every button activates its own row
        // even after the loop moves on.
        const auto target = entry.target;
        connect(button, &QAbstractButton::clicked, this, [this, target] { m_controller.activate(target); });
        // Buttons and targets are appended together; showSelection and setCounts rely on index i
        // meaning the same row in both lists.
        m_libraryButtons.append(button);
        m_libraryTargets.append(target);
        column->addWidget(button);
    }
    column->addSpacing(14);
    column->addWidget(sectionHeader(QStringLiteral("Catégories")));
    // This layout has no parent until it is added to the column. Category buttons later take its
    // parent widget (the list) as their parent, which only works after that addLayout.
    m_categoryLayout = new QVBoxLayout;
    m_categoryLayout->setSpacing(2);
    m_categoryLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_categoryLayout);
    // The trailing stretch keeps the rows packed at the top when they do not fill the height.
    column->addStretch();
    scroll->setWidget(list);
    // setWidget makes the list paint its background, which lets Qt scroll it by copying its
    // pixels: Wayland's backing store copies them wrongly (rows overlap, rings stay behind).
    // Left transparent, the list is drawn anew as it scrolls.
    list->setAutoFillBackground(false);
    keepFocusInView(*scroll);
    outer->addWidget(scroll, 1);
    // The bottom bar sits outside the scroll area, so it stays visible however long the lists
    // grow.
    outer->addWidget(buildBottomBar());

    // Filter and category changes only move the selection highlight; counts and rows are left
    // untouched.
    connect(&viewModel, &WarrantyViewModel::selectedFilterChanged, this, &SidebarView::showSelection);
    connect(&viewModel, &WarrantyViewModel::selectedCategoryChanged, this, &SidebarView::showSelection);
    // A theme change repaints this widget because its background, the bar's fill and the right
    // border are all drawn in paintEvent.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    // At this point there are no category rows yet; showCategories calls this again once it
    // creates them.
    orderFocusChain();
}

QWidget *SidebarView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(new LogoView(36, header));
    auto *name = new QLabel(QStringLiteral("Kestrova"), header);
    name->setFont(Typography::font(TextStyle::Title2, QFont::Bold));
    row->addWidget(name);
    row->addStretch();
    return header;
}

// The placeholder-text role gives the headers a muted colour taken from the palette.
QLabel *SidebarView::sectionHeader(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setFont(Typography::font(TextStyle::Caption, QFont::DemiBold));
    label->setContentsMargins(12, 6, 12, 4);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget *SidebarView::buildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sidebarBottomBar"));
    // This role's colour is read by SidebarView::paintEvent, which fills the bar's area itself.
    bar->setBackgroundRole(QPalette::AlternateBase);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *divider = new QFrame(bar);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QString());
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    auto *statistics = new BottomBarButton(QStringLiteral("chart.pie"), QStringLiteral("Statistiques"),
                                           NamedColor::TextSecondary, bar);
    connect(statistics, &QAbstractButton::clicked, this, [this] { m_controller.openStatistics(); });
    column->addWidget(statistics);
    // These pointers are kept for orderFocusChain, and the bar's pointer for paintEvent.
    m_statisticsButton = statistics;
    auto *settings =
        new BottomBarButton(QStringLiteral("gear"), QStringLiteral("Réglages"), NamedColor::TextPrimary, bar);
    connect(settings, &QAbstractButton::clicked, this, &SidebarView::settingsRequested);
    column->addWidget(settings);
    m_settingsButton = settings;
    m_bottomBar = bar;
    return bar;
}

void SidebarView::setCounts(const SidebarController::Counts &counts)
{
    const auto library = m_controller.libraryEntries(counts);
    // The loop stops at the shorter of the two lists, so a differing entry count cannot index past
    // either one.
    for (int i = 0; i < library.size() && i < m_libraryButtons.size(); ++i)
        m_libraryButtons[i]->setBadge(library[i].badge);
    showCategories(m_controller.categoryEntries(counts));
}

// Changes are decided by comparing targets, not labels or badges. For example, if categories A and
// B remain A and B with new counts, only the badges change; if B disappears, every category button
// is recreated.
void SidebarView::showCategories(const QList<SidebarController::Entry> &entries)
{
    QList<SidebarController::Target> targets;
    for (const auto &entry : entries)
        targets.append(entry.target);
    // Keeping the same buttons preserves keyboard focus and avoids a rebuild on a plain count
    // change.
    if (targets == m_categoryTargets) {
        for (int i = 0; i < entries.size(); ++i)
            m_categoryButtons[i]->setBadge(entries[i].badge);
        return;
    }
    // Deleting the old buttons also removes them from the layout before the new rows are added.
    qDeleteAll(m_categoryButtons);
    m_categoryButtons.clear();
    for (const auto &entry : entries) {
        auto *button = new NavigationButton(entry.icon, entry.label, entry.badge, entry.style,
                                            entry.isSelected, m_categoryLayout->parentWidget());
        const auto target = entry.target;
        connect(button, &QAbstractButton::clicked, this, [this, target] { m_controller.activate(target); });
        m_categoryLayout->addWidget(button);
        m_categoryButtons.append(button);
    }
    m_categoryTargets = targets;
    // Rebuilt buttons would otherwise trail the settings entry in Tab order.
    orderFocusChain();
}

// Each row asks the controller whether its stored target is the chosen one; both lists are walked,
// so at most the matching rows light up.
void SidebarView::showSelection()
{
    for (int i = 0; i < m_libraryButtons.size(); ++i)
        m_libraryButtons[i]->setSelected(m_controller.isSelected(m_libraryTargets[i]));
    for (int i = 0; i < m_categoryButtons.size(); ++i)
        m_categoryButtons[i]->setSelected(m_controller.isSelected(m_categoryTargets[i]));
}

void SidebarView::orderFocusChain()
{
    // Tab order runs library rows, then category rows, then statistics, then settings.
    QList<QWidget *> chain(m_libraryButtons.cbegin(), m_libraryButtons.cend());
    chain.append(QList<QWidget *>(m_categoryButtons.cbegin(), m_categoryButtons.cend()));
    chain << m_statisticsButton << m_settingsButton;
    chainFocus(chain);
}

// The fills are drawn in order: the whole background, then the bottom bar's rect in its own role
// colour, then a 1-point border along the right edge.
void SidebarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::instance()[NamedColor::BackgroundSecondary]);
    // The bottom bar's background is drawn here rather than by the bar itself: an opaque bar was
    // shown a step late under Wayland (a focus ring appearing late, another left behind).
    if (m_bottomBar)
        painter.fillRect(m_bottomBar->geometry(), m_bottomBar->palette().color(QPalette::AlternateBase));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), Theme::instance()[NamedColor::Border]);
}

} // namespace kestrova
