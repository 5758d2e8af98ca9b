/*
 * Tests the statistics sheet of the warranty library in three layers. StatisticsSheetContent::of
 * turns a warranty list and a clock into tiles, a next-expiry list and chart data.
 * StatisticsCharts turns that data into QCharts, and StatisticsView and the sheet made by
 * LibrarySheets lay it all out as a dialog. The fixture sets the default locale to French and the
 * clock to 15 June 2025 10:00 in Paris, so every expected text is French and every count of days
 * left is exact. Two event filters count or capture paint events, so the later tests can check
 * when the view builds and redraws its figures.
 */
#include "library/ChartCanvas.h"
#include "library/SheetFactory.h"
#include "library/StatCard.h"
#include "library/StatisticsCharts.h"
#include "library/StatisticsSheetContent.h"
#include "library/StatisticsView.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QImage>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include <memory>
#include <optional>

using namespace kestrova;

namespace {

// The clock and the expected month starts share this zone, so QDateTime comparisons match.
const QTimeZone kParis("Europe/Paris");

class StatisticsSheet : public ::testing::Test {
protected:
    // Numbers, currency and month names are formatted through the default locale, so French is set
    // before each test; for example, 2500.5 becomes "2 500,50 €", with a narrow no-break space
    // between digit groups and a no-break space before the sign.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // A warranty whose expiry lies `days` days and one hour ahead of the clock.
    WarrantyPtr expiringIn(const QString &name, int days, double price,
                           WarrantyCategory category = WarrantyCategory::phone)
    {
        // With the fixed clock, days = 3 gives 18 June 2025 11:00, and taking 12 months off gives
        // a purchase on 18 June 2024 11:00. The 12-month term then puts the expiry back ahead of
        // now. Days = 0 gives a purchase on 15 June 2024 11:00, which puts the expiry later on the
        // clock's own day.
        const QDateTime purchase = m_clock.now().addDays(days).addSecs(3600).addMonths(-12);
        return Warranty::create({.name = name,
                                 .category = category,
                                 .purchaseDate = purchase,
                                 .warrantyMonths = 12,
                                 .price = price},
                                m_clock);
    }

    // Gathers the full text of every TextLabel under w, at any depth, in findChildren order; tests
    // compare these lists to see what a sheet shows.
    static QStringList labelsOf(const QWidget &w)
    {
        QStringList texts;
        for (const TextLabel *label : w.findChildren<TextLabel *>())
            texts.append(label->fullText());
        return texts;
    }

    // Flattens tiles into "title=value" strings so a whole row can be checked in one expectation.
    static QStringList titles(const QList<StatTileContent> &tiles)
    {
        QStringList list;
        for (const auto &tile : tiles)
            list.append(tile.title + QLatin1Char('=') + tile.value);
        return list;
    }

    // Every "today" and every expiringIn offset counts from this fixed instant.
    FixedClock m_clock{QDateTime(QDate(2025, 6, 15), QTime(10, 0), kParis), kParis};

    // How many times the watched widgets have been drawn.
    class Drawings : public QObject {
    public:
        // Accepts a list of any widget subclass, so findChildren results can be passed directly;
        // each pointer converts to QWidget to take this object as its event filter.
        template <typename Widget> explicit Drawings(const QList<Widget *> &widgets)
        {
            for (QWidget *widget : widgets)
                widget->installEventFilter(this);
        }
        // Tests set this back to zero between phases, so only paints after that point count.
        int count = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Adds one for each paint event and nothing for other events; returning false lets
            // every event reach the widget, so counting changes no drawing.
            count += event->type() == QEvent::Paint;
            return false;
        }
    };

    // The texts a sheet held when it first drew itself.
    class FirstDrawing : public QObject {
    public:
        // Watches only the sheet itself, but labelsOf reads its whole widget tree at the moment of
        // the first paint.
        explicit FirstDrawing(QWidget &sheet) { sheet.installEventFilter(this); }
        std::optional<QStringList> labelsShown;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The empty optional means no paint has been seen yet; once it is filled, later paints
            // leave the first snapshot as it is.
            if (event->type() == QEvent::Paint && !labelsShown)
                labelsShown = labelsOf(*static_cast<QWidget *>(watched));
            return false;
        }
    };
};

} // namespace

TEST_F(StatisticsSheet, EmptyStoreShowsZeroTilesAndNoDearestOrNextExpiries)
{
    // With an empty list the sums and counts show zero and the average term shows a dash; there is
    // no dearest-product tile and no next expiry.
    const auto content = StatisticsSheetContent::of({}, m_clock);
    EXPECT_EQ(titles(content.summaryTiles),
              (QStringList{QString::fromUtf8("Valeur totale=0,00\u00A0€"), "Garanties=0", "Actives=0",
                           QString::fromUtf8("Expirent bientôt=0")}));
    EXPECT_EQ(titles(content.detailTiles), (QStringList{QString::fromUtf8("Durée moyenne=—")}));
    EXPECT_TRUE(content.nextExpirations.isEmpty());
}

TEST_F(StatisticsSheet, NextExpiriesPutTodayFirstWithTheirAccent)
{
    // Frigo expires in 45 days, Casque today and Vieux two days ago; the expired one is left out
    // of the next expiries, and the other two are sorted nearest first.
    const WarrantyList list{expiringIn("Frigo", 45, 10), expiringIn("Casque", 0, 2500.5),
                            expiringIn("Vieux", -2, 30)};
    const auto content = StatisticsSheetContent::of(list, m_clock);
    ASSERT_EQ(content.nextExpirations.size(), 2);
    EXPECT_EQ(content.nextExpirations[0].name, "Casque");
    EXPECT_EQ(content.nextExpirations[0].remainingText, QString::fromUtf8("Aujourd'hui"));
    // Zero days left falls in the warning band and 45 days in the active band, the same thresholds
    // that StatusStyleTest checks.
    EXPECT_EQ(content.nextExpirations[0].accent, NamedColor::StatusWarning);
    EXPECT_EQ(content.nextExpirations[0].dateText, QString::fromUtf8("15 juin 2025"));
    EXPECT_EQ(content.nextExpirations[1].name, "Frigo");
    EXPECT_EQ(content.nextExpirations[1].accent, NamedColor::StatusActive);
    EXPECT_EQ(titles(content.detailTiles).last(),
              QString::fromUtf8("Produit le plus cher=2\u202F500,50\u00A0€"));
    // Only one of the three warranties counts as active here, not both that are still running.
    EXPECT_EQ(titles(content.summaryTiles)[2], "Actives=1");
}

TEST_F(StatisticsSheet, MonthOfAPurchaseIsTakenInTheClockZone)
{
    // 23:30 UTC on 31 January is already February in Paris.
    const WarrantyList list{Warranty::create(
        {.purchaseDate = QDateTime(QDate(2024, 1, 31), QTime(23, 30), QTimeZone::utc()), .price = 7},
        m_clock)};
    // Months come from purchase dates; each entry is keyed by the first of its month at midnight
    // in the clock's zone and holds the price, 7 here.
    const auto months = StatisticsSheetContent::of(list, m_clock).monthlyValues;
    ASSERT_EQ(months.size(), 1);
    EXPECT_EQ(months[0].month, QDateTime(QDate(2024, 2, 1), QTime(0, 0), kParis));
    EXPECT_DOUBLE_EQ(months[0].value, 7.0);
}

TEST_F(StatisticsSheet, AllExpiredGivesOneRedSectorAndNoNextExpiries)
{
    const auto content =
        StatisticsSheetContent::of({expiringIn("A", -5, 1), expiringIn("B", -40, 1)}, m_clock);
    EXPECT_TRUE(content.nextExpirations.isEmpty());
    // statusChart hands back a QChart that the caller owns; the unique_ptr deletes it, with its
    // series, when the test ends.
    std::unique_ptr<QChart> chart(StatisticsCharts::statusChart(content.statusData));
    auto *ring = qobject_cast<QPieSeries *>(chart->series().first());
    // Only statuses that have warranties get a slice, so two expired warranties give a single
    // slice; a hole of half the radius draws the pie as a ring.
    ASSERT_EQ(ring->count(), 1);
    EXPECT_EQ(ring->slices().first()->label(), QString::fromUtf8("Expirées"));
    EXPECT_EQ(ring->slices().first()->color(), Theme::instance()[NamedColor::StatusExpired]);
    EXPECT_DOUBLE_EQ(ring->holeSize(), 0.5);
}

TEST_F(StatisticsSheet, CategoryBarsFollowTheCountsWithAxisFromZero)
{
    using C = WarrantyCategory;
    // Three phones, one TV and one custom category: the phone bar, with three, comes first, and
    // the y axis has to reach at least 3.
    const WarrantyList list{expiringIn("a", 90, 1, C::tv), expiringIn("b", 90, 1, C::phone),
                            expiringIn("c", 90, 1, C::custom), expiringIn("d", 90, 1, C::phone),
                            expiringIn("e", 90, 1, C::phone)};
    std::unique_ptr<QChart> chart(
        StatisticsCharts::categoryChart(StatisticsSheetContent::of(list, m_clock).categoryData));
    auto *x = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).first());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categories(), (QStringList{QString::fromUtf8("Téléphone"), QString::fromUtf8("TV / Écran"),
                                            QString::fromUtf8("Personnalisée")}));
    EXPECT_FALSE(x->isGridLineVisible());
    auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).first());
    EXPECT_EQ(y->min(), 0);
    EXPECT_GE(y->max(), 3);
    // Axis numbers are written in the chart's locale, which is French here.
    EXPECT_TRUE(chart->localizeNumbers());
}

TEST_F(StatisticsSheet, CategoryNamesStandUprightOnlyWhenTheyWouldMeetAndTheChartGrowsForThem)
{
    QList<CategoryEntry> all;
    for (const WarrantyCategory category : allWarrantyCategories())
        all.append({category, displayName(category), 1});
    // Two passes. The first two categories have names that fit side by side, so they stay flat.
    // With every category the names would overlap, so they turn to -90 degrees, and turned names
    // need the extra height that categoryHeight adds over kHeight.
    for (const auto &[entries, upright] : {std::pair{all.mid(0, 2), false}, std::pair{all, true}}) {
        std::unique_ptr<QChart> chart(StatisticsCharts::categoryChart(entries));
        auto *x = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).first());
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->labelsAngle(), upright ? -90 : 0);
        if (upright)
            EXPECT_GT(StatisticsCharts::categoryHeight(entries), StatisticsCharts::kHeight);
        else
            EXPECT_EQ(StatisticsCharts::categoryHeight(entries), StatisticsCharts::kHeight);
    }
}

TEST_F(StatisticsSheet, MonthlyChartStartsAtZeroAndNamesMonthsInFrench)
{
    // Two months three apart, with values 1200 and 300; the date axis starts at February, so its
    // minimum, formatted in the chart's French locale, reads "févr. 2025".
    const QList<MonthEntry> months{{QDateTime(QDate(2025, 2, 1), QTime(0, 0), kParis), 1200.0},
                                   {QDateTime(QDate(2025, 5, 1), QTime(0, 0), kParis), 300.0}};
    std::unique_ptr<QChart> chart(StatisticsCharts::monthlyChart(months));
    auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).first());
    EXPECT_EQ(y->min(), 0);
    EXPECT_GE(y->max(), 1200);
    EXPECT_TRUE(chart->localizeNumbers());
    EXPECT_EQ(chart->locale().language(), QLocale::French);
    auto *x = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).first());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(chart->locale().toString(x->min(), x->format()), QString::fromUtf8("févr. 2025"));
}

TEST_F(StatisticsSheet, EmptySeriesDrawEmptyCharts)
{
    // Each factory is called with no data, and each result is wrapped at once so every chart is
    // freed.
    for (QChart *made : {StatisticsCharts::statusChart({}), StatisticsCharts::categoryChart({}),
                         StatisticsCharts::monthlyChart({})}) {
        std::unique_ptr<QChart> chart(made);
        // With nothing to plot there are no axes, and the legend is hidden.
        EXPECT_TRUE(chart->axes().isEmpty());
        EXPECT_FALSE(chart->legend()->isVisible());
    }
}

TEST_F(StatisticsSheet, ViewShowsOnlyTheSectionsThatHaveContentAndClosesOnFermer)
{
    // For an empty store the view drops the next-expiries and dearest-product sections but keeps
    // the heading of the monthly chart.
    StatisticsView empty(StatisticsSheetContent::of({}, m_clock));
    EXPECT_FALSE(labelsOf(empty).contains("Prochaines expirations"));
    EXPECT_FALSE(labelsOf(empty).contains("Produit le plus cher"));
    EXPECT_TRUE(labelsOf(empty).contains(QString::fromUtf8("Valeur par mois d'achat")));

    StatisticsView view(StatisticsSheetContent::of({expiringIn("Casque", 3, 99)}, m_clock));
    EXPECT_TRUE(labelsOf(view).contains("Prochaines expirations"));
    EXPECT_TRUE(labelsOf(view).contains("Casque"));
    // The status legend lists only statuses that have warranties: one warranty expiring in 3 days
    // gives "Bientôt (1)" and no zero count for the active ones.
    EXPECT_FALSE(labelsOf(view).contains("Actives (0)"));
    EXPECT_TRUE(labelsOf(view).contains(QString::fromUtf8("Bientôt (1)")));

    view.show();
    // Clicking Fermer rejects the dialog, so the rejected signal fires once and the window is
    // hidden.
    QSignalSpy rejected(&view, &QDialog::rejected);
    QPushButton *close = nullptr;
    for (auto *button : view.findChildren<QPushButton *>())
        if (button->text() == "Fermer")
            close = button;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(view.isVisible());
}

// The figures grow with the library: the sheet opens before they are worked out and takes
// them when they arrive, as they are for the same records at the same instant.
TEST_F(StatisticsSheet, SheetOpensAtOnceAndFillsInWithTheFiguresOfTheLibrary)
{
    // Three records spread over the status bands, so every section has content once the figures
    // arrive.
    const WarrantyList library{expiringIn("Casque", 3, 99), expiringIn("Four", 200, 450),
                               expiringIn("Radio", -20, 30)};
    LibrarySheets sheets(m_clock);
    // The dialog has no parent and the unique_ptr owns it. Right after it is made only the title
    // shows, because the figures are still being worked out.
    std::unique_ptr<QDialog> sheet(sheets.statisticsSheet(library, nullptr));
    EXPECT_FALSE(labelsOf(*sheet).contains("Casque"));
    EXPECT_TRUE(labelsOf(*sheet).contains("Statistiques"));

    StatisticsView expected(StatisticsSheetContent::of(library, m_clock));
    // Waits up to 10 s for the figures. The full label list must then equal that of a view built
    // directly from the same content at the same instant.
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(*sheet).contains("Casque"); }, 10000));
    EXPECT_EQ(labelsOf(*sheet), labelsOf(expected));
}

// Figures that arrive once the sheet is shown but before it has drawn itself are built on a turn
// of their own after that first drawing, and shown.
TEST_F(StatisticsSheet, FiguresArrivingBeforeTheFirstDrawingAreBuiltAfterIt)
{
    StatisticsView view;
    // The filter is installed before show(), so the very first paint is caught.
    const FirstDrawing drawing(view);
    view.show();
    // The content arrives after show() but before the event loop has run, so before any paint; it
    // is not built on the spot.
    view.setContent(StatisticsSheetContent::of({expiringIn("Casque", 3, 99)}, m_clock));
    EXPECT_FALSE(labelsOf(view).contains("Casque"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(view).contains("Casque"); }, 10000));
    // At the first paint only the title existed, so the figures were built on a later turn of the
    // event loop.
    EXPECT_EQ(drawing.labelsShown, QStringList{"Statistiques"});
}

// The focus a window hands back when it is activated shows no ring: the page and its figures are
// not drawn again for it. A Tab onto the page still rings it, without drawing the figures either.
TEST_F(StatisticsSheet, FocusComingBackWithTheWindowDrawsNothingAndATabRingsThePage)
{
    StatisticsView view(StatisticsSheetContent::of({expiringIn("Casque", 3, 99)}, m_clock));
    auto *page = view.findChild<QScrollArea *>();
    auto *close = view.findChild<QPushButton *>();
    ASSERT_TRUE(page && close);
    // Separate counters for the stat cards, the scroll area that holds the page, and the close
    // button.
    Drawings figures(view.findChildren<StatCard *>());
    Drawings pageDrawings(QList<QWidget *>{page});
    Drawings closeDrawings(QList<QWidget *>{close});
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Waits for the first full drawing, then sets every count back to zero so only later paints
    // are seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return figures.count > 0 && closeDrawings.count > 0; }, 10000));
    figures.count = pageDrawings.count = closeDrawings.count = 0;

    close->setFocus(Qt::MouseFocusReason);
    // This is the focus reason a window uses when it gives focus back on activation; the page must
    // neither draw a ring nor repaint its cards for it.
    page->setFocus(Qt::ActiveWindowFocusReason);
    // Something drawn after the focus change: anything it called for is drawn by then too.
    close->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeDrawings.count > 0; }, 10000));
    EXPECT_EQ(figures.count, 0);
    EXPECT_EQ(pageDrawings.count, 0);

    close->setFocus(Qt::MouseFocusReason);
    // Tab from the close button moves focus to the page, and the page repaints to draw the ring;
    // the cards must still not repaint.
    QTest::keyClick(close, Qt::Key_Tab);
    ASSERT_TRUE(page->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageDrawings.count > 0; }, 10000));
    EXPECT_EQ(figures.count, 0);
}

TEST_F(StatisticsSheet, ChartsTakeTheSizeOfTheirPlaceAndAreDrawnThere)
{
    // Counts pixels whose RGB exactly equals the colour, ignoring alpha, so blended anti-aliased
    // edges are not counted.
    const auto countOf = [](const QImage &image, const QColor &color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == color.rgb();
        return n;
    };
    // Only a warranty expiring soon: the ring is all in the warning colour.
    StatisticsView view(StatisticsSheetContent::of({expiringIn("Casque", 3, 99)}, m_clock));
    // At 640 pixels wide, each of the three chart canvases stretches past 400 pixels, and each
    // chart's size equals its canvas size exactly.
    view.resize(640, 900);
    view.show();
    const auto canvases = view.findChildren<ChartCanvas *>();
    ASSERT_EQ(canvases.size(), 3);
    for (ChartCanvas *canvas : canvases) {
        EXPECT_GT(canvas->width(), 400);
        EXPECT_EQ(canvas->chart()->size(), QSizeF(canvas->size()));
    }
    // The first canvas holds the status ring; grabbing it gives an image whose colours can be
    // counted.
    const QImage ring = canvases.first()->grab().toImage();
    EXPECT_GT(countOf(ring, Theme::instance()[NamedColor::StatusWarning]), 2000);
    EXPECT_EQ(countOf(ring, Theme::instance()[NamedColor::StatusActive]), 0);

    view.resize(900, 900);
    // Processing events lets the resize reach the layouts; the first canvas then widens past 700
    // pixels and its chart follows it.
    QCoreApplication::processEvents();
    EXPECT_GT(canvases.first()->width(), 700);
    EXPECT_EQ(canvases.first()->chart()->size(), QSizeF(canvases.first()->size()));
}
