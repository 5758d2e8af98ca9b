/*
 * Builds the read-only statistics dialog: a fixed title bar with a close button above a scroll
 * area whose single content widget is made from a stored StatisticsSheetContent. Content arrives
 * through setContent or a constructor and is only read, never computed, here. rebuild repaints the
 * window background from the theme and, once content exists, replaces the scroll area's widget
 * with a fresh tree from buildContent while keeping the vertical scroll position. Theme changes
 * call rebuild, so the whole tree is recreated. Content set while the dialog is visible but not
 * yet painted is built one queued call later, after the empty sheet has been drawn.
 */
#include "library/StatisticsView.h"

#include "library/StatCard.h"
#include "ui/FocusScrollArea.h"
#include "ui/IconProvider.h"
#include "ui/RoundedPanel.h"
#include "ui/TextLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace kestrova {

namespace {

// The category tile of an expiry row: the category's symbol on its colour at 0.15.
class CategoryTile : public QWidget {
public:
    CategoryTile(WarrantyCategory category, QWidget *parent)
        : QWidget(parent)
        , m_category(category)
    {
        // Fixed at 36 by 36, so the expiry row's layout cannot stretch or squeeze the rounded
        // square.
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The category colour comes from the theme's standard colours, not its named ones, and is
        // looked up at every paint.
        const QColor color = Theme::instance().standard(colorName(m_category));
        painter.setPen(Qt::NoPen);
        // The square is the colour at 0.15 alpha and the symbol over it is the full colour, so
        // both keep the same hue.
        painter.setBrush(withAlpha(color, 0.15));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        IconProvider::paint(painter, QRectF(rect()), iconName(m_category), 16, color);
    }

private:
    WarrantyCategory m_category;
};

// A filled 10-pixel circle in a colour fixed at construction; the legend makes new dots on each
// rebuild, which is how they follow a theme change.
class Dot : public QWidget {
public:
    Dot(QColor color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

} // namespace

// Sets up the frame once; the rebuild at the end only paints the background, because m_content is
// still empty and rebuild returns early.
StatisticsView::StatisticsView(QWidget *parent)
    : QDialog(parent)
    , m_scroll(new FocusScrollArea(this))
{
    setWindowTitle(QStringLiteral("Statistiques"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(600, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(24, 14, 24, 14);
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(new TextLabel(QStringLiteral("Statistiques"), TextStyle::Title3, NamedColor::TextPrimary,
                                 QFont::DemiBold, this));
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The sheet's own background shows through, before its content is there as after.
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll);

    // A theme change rebuilds everything: the background palette and every content widget,
    // including colours read once at construction such as the legend dots.
    connect(&Theme::instance(), &Theme::changed, this, &StatisticsView::rebuild);
    rebuild();
    // Resized after the layout exists; the size is above the 600 by 700 minimum set earlier.
    resize(680, 820);
}

// The delegating call builds the frame first; the dialog is not visible yet, so setContent builds
// the content at once.
StatisticsView::StatisticsView(StatisticsSheetContent content, QWidget *parent)
    : StatisticsView(parent)
{
    setContent(std::move(content));
}

// The content is computed synchronously on the calling thread from the warranties and the clock's
// instant before the frame is built.
StatisticsView::StatisticsView(const WarrantyList &warranties, const Clock &clock, QWidget *parent)
    : StatisticsView(StatisticsSheetContent::of(warranties, clock), parent)
{
}

// Replaces any earlier content; the old widgets stay on screen until rebuild swaps them.
void StatisticsView::setContent(StatisticsSheetContent content)
{
    m_content = std::move(content);
    // Shown and not drawn yet: the sheet is first drawn empty, and its content built on a turn of
    // its own, rather than both in one long turn.
    m_buildWhenDrawn = isVisible() && !m_drawn;
    // Hidden, or already drawn at least once, the content is built right now.
    if (!m_buildWhenDrawn)
        rebuild();
}

// m_drawn is set on the first paint and stays set, so only content that arrives before that first
// paint is deferred.
void StatisticsView::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    m_drawn = true;
    // std::exchange clears the flag, so one pending content posts one rebuild; the queued call
    // runs after this paint returns to the event loop, letting the empty sheet reach the screen
    // first.
    if (std::exchange(m_buildWhenDrawn, false))
        QMetaObject::invokeMethod(this, &StatisticsView::rebuild, Qt::QueuedConnection);
}

// The background is set on every call, including the early return, so a theme change recolours the
// sheet even before any content exists.
void StatisticsView::rebuild()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(p);
    setAutoFillBackground(true);
    if (!m_content)
        return;

    // The scroll position is read before the old tree is deleted and restored after the new one is
    // set, so a theme change does not jump the view back to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget hands back ownership of the old tree, which is deleted here; on the first build
    // it returns null and deleting that does nothing.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(buildContent());
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Returns a parentless widget that the scroll area takes over in setWidget; the order from top is
// summary tiles, detail tiles, next expirations, status chart with legend, category chart, monthly
// chart.
QWidget *StatisticsView::buildContent()
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);

    column->addWidget(tileGrid(m_content->summaryTiles));
    column->addWidget(tileGrid(m_content->detailTiles));

    // The expirations section is left out when the list is empty, while the three chart sections
    // are always added, even with empty data.
    if (!m_content->nextExpirations.isEmpty()) {
        QList<QWidget *> rows;
        for (const auto &row : m_content->nextExpirations)
            rows.append(expirationRow(row));
        column->addWidget(section(QStringLiteral("Prochaines expirations"), 12, rows));
    }
    // Each chart keeps its own series: it is made when it is first drawn.
    column->addWidget(section(
        QStringLiteral("Statut des garanties"), 16,
        {chartView([entries = m_content->statusData] { return StatisticsCharts::statusChart(entries); }),
         legend(m_content->statusData)}));
    // Only the category chart takes a height computed from its data; the other two use the default
    // height of chartView.
    column->addWidget(section(
        QStringLiteral("Par catégorie"), 16,
        {chartView([entries = m_content->categoryData] { return StatisticsCharts::categoryChart(entries); },
                   StatisticsCharts::categoryHeight(m_content->categoryData))}));
    column->addWidget(section(QStringLiteral("Valeur par mois d'achat"), 16,
                              {chartView([entries = m_content->monthlyValues] {
                                  return StatisticsCharts::monthlyChart(entries);
                              })}));
    column->addStretch();
    return content;
}

// Two tiles per row: tile i goes to row i / 2 and column i % 2, so five tiles fill rows 0 and 1
// and only column 0 of row 2. Equal stretch gives both columns the same width.
QWidget *StatisticsView::tileGrid(const QList<StatTileContent> &tiles)
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(12);
    layout->setHorizontalSpacing(12);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(0, 10);
    layout->setColumnMinimumWidth(1, 10);
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        const auto &tile = tiles[i];
        layout->addWidget(new StatCard(tile.title, tile.value, tile.icon, tile.color, grid), int(i / 2),
                          int(i % 2));
    }
    return grid;
}

// Each section is a rounded card panel with its title above the children; spacing is 12 for the
// expiry rows and 16 for the chart sections. Adding to the layout reparents the children to the
// panel.
QWidget *StatisticsView::section(const QString &title, int spacing, const QList<QWidget *> &children)
{
    auto *panel = new RoundedPanel(NamedColor::CardBackground, 16);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(spacing);
    layout->addWidget(new TextLabel(title, TextStyle::Headline, NamedColor::TextPrimary, panel));
    for (QWidget *child : children)
        layout->addWidget(child);
    return panel;
}

// A row is the category tile, then the name above the date taking the stretch, then the
// remaining-time text in the row's accent colour at the right.
QWidget *StatisticsView::expirationRow(const ExpirationRowContent &row)
{
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new CategoryTile(row.category, widget));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name =
        new TextLabel(row.name, TextStyle::Subheadline, NamedColor::TextPrimary, QFont::Medium, widget);
    // Eliding a long name keeps it from pushing the remaining-time text out of the row.
    name->setElided();
    texts->addWidget(name);
    texts->addWidget(new TextLabel(row.dateText, TextStyle::Caption, NamedColor::TextTertiary, widget));
    layout->addLayout(texts, 1);

    layout->addWidget(
        new TextLabel(row.remainingText, TextStyle::Caption, row.accent, QFont::DemiBold, widget));
    return widget;
}

// The canvas keeps the build function and calls it itself; the fixed height stops the layout from
// squeezing a chart.
QWidget *StatisticsView::chartView(ChartCanvas::Build build, int height)
{
    auto *view = new ChartCanvas(std::move(build));
    view->setFixedHeight(height);
    return view;
}

// The stretches on both ends centre the items; each item is a dot in the entry's colour and a text
// such as "<status> (3)" for a count of 3.
QWidget *StatisticsView::legend(const QList<StatusEntry> &entries)
{
    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addStretch();
    for (const auto &entry : entries) {
        auto *item = new QHBoxLayout;
        item->setSpacing(6);
        item->addWidget(new Dot(Theme::instance()[entry.color], widget));
        item->addWidget(new TextLabel(QStringLiteral("%1 (%2)").arg(entry.status).arg(entry.count),
                                      TextStyle::Caption, NamedColor::TextSecondary, widget));
        row->addLayout(item);
    }
    row->addStretch();
    return widget;
}

} // namespace kestrova
