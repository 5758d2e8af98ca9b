/*
 * Dialog for the repair-shop finder: a top bar with a close button and the title sits over a
 * stacked widget. The stacked widget holds a searching page, a no-result page with a button to the
 * maps site, and a results page built only when shops are found. Showing the dialog starts the
 * controller's search, and searchFinished calls showOutcome, which picks the page from state().
 * The results map gets its own TileSource from the services' factory. done stops the search, then
 * deletes the map before that tile source.
 */
#include "detail/RepairSheetView.h"

#include "detail/RepairSheetController.h"
#include "detail/RepairShopRow.h"
#include "detail/RepairShopText.h"
#include "detail/SheetCloseButton.h"
#include "detail/TileButton.h"
#include "ui/ActivityIndicator.h"
#include "ui/AlertBox.h"
#include "ui/IconProvider.h"
#include "ui/MapView.h"
#include "ui/RoundedPanel.h"
#include "ui/TextLabel.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Credit shown on the map for the OpenStreetMap tiles.
const QString attribution = QString::fromUtf8("© OpenStreetMap contributors");

// Starts a vertical column with a stretch. Callers add their widgets and end with another stretch,
// so the content sits centred vertically.
QVBoxLayout *centredColumn(QWidget *page, int spacing)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(spacing);
    layout->addStretch();
    return layout;
}

// The symbol of a named colour, redrawn when the scheme changes.
class SymbolLabel : public QWidget {
public:
    // The widget is 8 px larger than the symbol on each side length; for example size 48 gives a
    // 56 by 56 widget. Repainting on theme change keeps the colour in step with the scheme.
    SymbolLabel(QString symbol, int size, NamedColor color, QWidget *parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
        , m_size(size)
        , m_color(color)
    {
        setFixedSize(size + 8, size + 8);
        connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is looked up at paint time rather than stored, so a scheme change shows on
        // the next repaint.
        IconProvider::paint(painter, QRectF(rect()), m_symbol, m_size, Theme::instance()[m_color]);
    }

private:
    QString m_symbol;
    int m_size;
    NamedColor m_color;
};

} // namespace

// The controller receives a copy of services before they are moved into m_services. This works
// because m_controller is declared before m_services; reordering those members would hand the
// controller a moved-from value.
RepairSheetView::RepairSheetView(WarrantyPtr warranty, RepairServices services, QWidget *parent)
    : QDialog(parent)
    , m_controller(new RepairSheetController(std::move(warranty), services, this))
    , m_services(std::move(services))
    , m_pages(new QStackedWidget(this))
{
    setWindowTitle(QString::fromUtf8("Réparateurs à proximité"));
    setMinimumSize(520, 640);
    resize(560, 700);
    // Applied now and again on each theme change.
    applyBackground();
    connect(&Theme::instance(), &Theme::changed, this, &RepairSheetView::applyBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    layout->addWidget(m_pages, 1);
    // The searching page is added first, so it is the one the stacked widget shows until
    // showOutcome switches pages.
    m_searching = buildSearching();
    m_noResults = buildNoResults();
    m_pages->addWidget(m_searching);
    m_pages->addWidget(m_noResults);
    // showOutcome is the only way to the results or no-result page.
    connect(m_controller, &RepairSheetController::searchFinished, this, &RepairSheetView::showOutcome);
    connect(m_controller, &RepairSheetController::openFailed, this,
            [this](const QString &message) { openNotOpenedAlert(this, message); });
}

// Derived from the controller on each call: searching until finish runs, then results only if at
// least one place was found.
RepairSheetView::State RepairSheetView::state() const
{
    if (m_controller->isSearching())
        return State::searching;
    return m_controller->mapItems().isEmpty() ? State::noResults : State::results;
}

// The search is stopped first so no late answer reaches showOutcome during teardown. Deleting
// m_results also deletes the map and the rows inside it, which is why m_map and m_rows are cleared
// rather than deleted. Deleting a null m_results, when no results page exists, does nothing.
void RepairSheetView::done(int result)
{
    m_controller->stop();
    // The map goes before the tiles it shows.
    delete m_results;
    m_results = nullptr;
    m_map = nullptr;
    m_rows.clear();
    m_tiles.reset();
    QDialog::done(result);
}

void RepairSheetView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show; the controller's guard keeps only the first call.
    m_controller->searchRepairShops();
}

void RepairSheetView::applyBackground()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::Background]);
    setPalette(background);
    // Without auto-fill the palette's Window colour would not be painted behind the children.
    setAutoFillBackground(true);
}

QWidget *RepairSheetView::buildTopBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QGridLayout(bar);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *close = new SheetCloseButton(bar);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // The close button and the title share grid cell 0,0 with different alignments. This keeps the
    // title centred on the whole bar whatever the button's width.
    layout->addWidget(close, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto *title = new TextLabel(windowTitle(), TextStyle::Headline, NamedColor::TextPrimary, bar);
    layout->addWidget(title, 0, 0, Qt::AlignCenter);
    return bar;
}

QWidget *RepairSheetView::buildSearching()
{
    // Created without a parent; adding it to m_pages reparents it.
    auto *page = new QWidget;
    QVBoxLayout *layout = centredColumn(page, 16);
    layout->addWidget(new ActivityIndicator(44, page), 0, Qt::AlignHCenter);
    layout->addWidget(new TextLabel(QString::fromUtf8("Recherche des réparateurs…"), TextStyle::Subheadline,
                                    NamedColor::TextSecondary, page),
                      0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *RepairSheetView::buildNoResults()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = centredColumn(page, 20);
    layout->addWidget(
        new SymbolLabel(QStringLiteral("wrench.and.screwdriver"), 48, NamedColor::TextTertiary, page), 0,
        Qt::AlignHCenter);
    // At build time no search has ended, so this shows the "none found" text; showOutcome sets the
    // real message later.
    m_unavailableMessage = new TextLabel(m_controller->unavailableMessage(), TextStyle::Subheadline,
                                         NamedColor::TextSecondary, page);
    m_unavailableMessage->setAlignment(Qt::AlignCenter);
    m_unavailableMessage->setWordWrap(true);
    m_unavailableMessage->setContentsMargins(32, 0, 32, 0);
    layout->addWidget(m_unavailableMessage);
    m_searchInMaps = new TileButton(QStringLiteral("map"), QStringLiteral("Rechercher sur la carte"),
                                    {TileButton::Arrangement::row, TextStyle::Subheadline, QFont::Medium, 16,
                                     10, 10, TileButton::fill(NamedColor::CardBackground),
                                     [] { return Theme::instance()[NamedColor::TextPrimary]; }, 20},
                                    page);
    m_searchInMaps->setCursor(Qt::PointingHandCursor);
    // A click goes straight to the controller, which opens the maps site with the repair query.
    connect(m_searchInMaps, &QAbstractButton::clicked, m_controller, &RepairSheetController::searchInMaps);
    layout->addWidget(m_searchInMaps, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *RepairSheetView::buildResults()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A fresh tile source for the results page. The map is given *m_tiles, and done deletes the
    // map before resetting this.
    m_tiles = m_services.tiles();
    m_map = new MapView(*m_tiles, attribution, page);
    QList<MapView::Marker> markers;
    // One marker for every place found, up to 25, while the list below shows only the first eight.
    for (const MapPlace &place : m_controller->mapItems())
        markers.append({place.coordinate, RepairShopText::title(place), QStringLiteral("wrench.fill"),
                        NamedColor::StatusActive});
    m_map->setMarkers(markers);
    m_map->showMarkersRegion();
    layout->addWidget(m_map, 1);

    auto *divider = new RoundedPanel(NamedColor::Border, 0, page);
    divider->setFixedHeight(1);
    layout->addWidget(divider);

    // Created without a parent; setWidget below hands it to the scroll area.
    auto *list = new RoundedPanel(NamedColor::BackgroundSecondary, 0);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(8);
    for (const MapPlace &place : m_controller->listedItems()) {
        auto *row = new RepairShopRow(place, list);
        // The controller is the connection's context, and the place is captured by value, so the
        // slot does not depend on the row's lifetime.
        connect(row, &QAbstractButton::clicked, m_controller,
                [this, place] { m_controller->openInMaps(place); });
        rows->addWidget(row);
        m_rows << row;
    }
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the focus and scroll into view; the area itself shows none.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(list);
    scroll->setMaximumHeight(260);
    // The area is at most 260 px high and no taller than the list needs. For example, a list
    // hinting 180 gets a minimum of 180; longer lists scroll inside 260.
    scroll->setMinimumHeight(std::min(260, list->sizeHint().height()));
    layout->addWidget(scroll);
    return page;
}

void RepairSheetView::showOutcome()
{
    // The results page is built here, and only when some place was found.
    if (state() == State::results) {
        m_results = buildResults();
        m_pages->addWidget(m_results);
        m_pages->setCurrentWidget(m_results);
    } else {
        // The message was set when the page was built, before the failure was known, so it is
        // refreshed here.
        m_unavailableMessage->setText(m_controller->unavailableMessage());
        m_pages->setCurrentWidget(m_noResults);
    }
}

} // namespace kestrova
