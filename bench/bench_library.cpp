// The library window with 5,000 and 10,000 warranties: start to first paint and the arrival of
// the stored warranties, opening the statistics sheet, and the redraw after each change of
// filter, category, sort and search, and after scrolling. Everything measured runs on the
// interface thread, unless said otherwise.
#include "support/StoredLibrary.h"
#include "support/WindowBenchmarks.h"

#include "support/EventLoopTime.h"

#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WidgetPublisher.h"
#include "library/ContentView.h"
#include "library/MainWindow.h"
#include "library/SheetFactory.h"
#include "library/StatisticsView.h"
#include "library/WarrantyGridView.h"
#include "platform/Preferences.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeWidgetCenter.h"
#include "support/PlainSheets.h"
#include "support/ReadGate.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

using bench::busyUntil;
using bench::clock;
using bench::elapsedMs;
using bench::median;

WarrantyPtr varied(int i)
{
    return bench::variedWarranty(i, QStringLiteral("Produit %1").arg(i));
}

bench::StoredLibrary &library(int count)
{
    return bench::StoredLibrary::of(count, varied);
}

// The window over a context whose records are all there.
struct Window {
    explicit Window(int count)
        : repository(library(count).openRepository())
        , preferences(library(count).filePath(QStringLiteral("p.ini")))
        , sheets(clock())
        , window(*repository, preferences, sheets, clock())
    {
        window.show();
        QCoreApplication::processEvents();
    }

    // What the user waits for: the grid's visible cards painted, once it holds the list asked
    // for (worked out on another thread for a large library, whose time is then counted too).
    void paintGrid()
    {
        if (!bench::turnUntil([this] { return window.contentView().showsLatestList(); }))
            qFatal("the list was never shown");
        window.contentView().grid()->grab();
    }

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    test::PlainSheets sheets;
    MainWindow window;
};

int count(const benchmark::State &state)
{
    return int(state.range(0));
}

// The application's start: the records read on another thread, the window shown at once, the
// summary written when they arrive.
struct Start {
    Start(int count, QThreadPool *pool)
        : preferences(library(count).filePath(QStringLiteral("p.ini")))
        , publisher(widgetCenter, library(count).filePath(QStringLiteral("shared.conf")), clock())
        , sheets(clock())
        , repository(library(count).openRepository({.zone = clock().timeZone(), .pool = pool}))
        , coordinator(*repository, preferences, center, publisher, clock())
        , window(*repository, preferences, sheets, clock(), hooks())
    {
        window.show();
    }

    ContentController::Hooks hooks()
    {
        ContentController::Hooks hooks;
        hooks.updateWidgetData = [this] { coordinator.publishSummary(); };
        return hooks;
    }

    bool cardsPainted() { return window.contentView().grid()->lastPaintedCount() > 0; }

    Preferences preferences;
    test::FakeNotificationCenter center;
    test::FakeWidgetCenter widgetCenter;
    WidgetPublisher publisher;
    test::PlainSheets sheets;
    std::unique_ptr<WarrantyRepository> repository;
    ReminderCoordinator coordinator;
    MainWindow window;
};

// Whether a widget has been painted since it was watched.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget *widget) { widget->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

// Interface-thread time from the start to the window's first paint, without its cards; then
// that of the records' arrival until the grid has painted their cards; and, in a start left
// to run as the application's does, the wall time until the cards are painted.
void StartToFirstPaint(benchmark::State &state)
{
    library(count(state));
    std::vector<double> firstPaint;
    std::vector<double> arrival;
    std::vector<double> cardsWall;
    for (auto _ : state) {
        {
            test::ReadGate gate;
            QElapsedTimer construction;
            construction.start();
            Start start(count(state), gate.pool());
            const PaintSeen windowPainted(&start.window.contentView());
            const double built = elapsedMs(construction);
            firstPaint.push_back(built + busyUntil([&] { return windowPainted.seen; }));
            // The read itself runs on the other thread.
            gate.letTheReadRun();
            arrival.push_back(busyUntil([&] { return start.cardsPainted(); }));
            if (start.window.controller().warranties().size() != count(state))
                state.SkipWithError("the stored warranties did not arrive");
        }
        QElapsedTimer wall;
        wall.start();
        Start start(count(state), nullptr);
        busyUntil([&] { return start.cardsPainted(); });
        cardsWall.push_back(elapsedMs(wall));
    }
    state.counters["first_paint_ms"] = median(firstPaint);
    state.counters["arrival_ms"] = median(arrival);
    state.counters["cards_wall_ms"] = median(cardsWall);
}
BENCHMARK(StartToFirstPaint)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void OpenStatistics(benchmark::State &state)
{
    Window w(count(state));
    for (auto _ : state) {
        QDialog *sheet = w.sheets.statisticsSheet(w.window.controller().warranties(), &w.window);
        sheet->show();
        sheet->grab();
        delete sheet;
    }
}
BENCHMARK(OpenStatistics)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The application's palette and style sheet, as the sheet opens in the application; what was
// there before comes back afterwards.
struct ApplicationLook {
    ApplicationLook() { Theme::instance().setScheme(ColorScheme::light); }
    ~ApplicationLook()
    {
        QApplication::setPalette(m_palette);
        qApp->setStyleSheet(m_styleSheet);
    }

    QPalette m_palette = QApplication::palette();
    QString m_styleSheet = qApp->styleSheet();
};

void OpenStatisticsStyled(benchmark::State &state)
{
    const ApplicationLook look;
    OpenStatistics(state);
}
BENCHMARK(OpenStatisticsStyled)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void FilterChange(benchmark::State &state)
{
    Window w(count(state));
    const auto &filters = WarrantyViewModel::allFilterOptions();
    int i = 0;
    for (auto _ : state) {
        w.window.viewModel().setSelectedFilter(filters[++i % filters.size()]);
        w.paintGrid();
    }
}
BENCHMARK(FilterChange)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void CategoryChange(benchmark::State &state)
{
    Window w(count(state));
    const auto &categories = allWarrantyCategories();
    int i = 0;
    for (auto _ : state) {
        w.window.viewModel().setSelectedCategory(categories[++i % categories.size()]);
        w.paintGrid();
    }
}
BENCHMARK(CategoryChange)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SortChange(benchmark::State &state)
{
    Window w(count(state));
    const auto option = WarrantyViewModel::SortOption(state.range(1));
    bool ascending = true;
    for (auto _ : state) {
        w.window.viewModel().setSortOption(option);
        w.window.viewModel().setSortAscending(ascending = !ascending);
        w.paintGrid();
    }
}
BENCHMARK(SortChange)->ArgsProduct({{5000, 10000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State &state)
{
    Window w(count(state));
    const QStringList texts{QStringLiteral("p"), QStringLiteral("pr"), QStringLiteral("produit 4"),
                            QStringLiteral("fnac"), QString()};
    int i = 0;
    for (auto _ : state) {
        w.window.viewModel().setSearchText(texts[++i % texts.size()]);
        w.paintGrid();
    }
}
BENCHMARK(SearchKeystroke)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ScrollPage(benchmark::State &state)
{
    Window w(count(state));
    QScrollBar *bar = w.window.contentView().grid()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue((bar->value() + bar->pageStep()) % std::max(1, bar->maximum()));
        w.paintGrid();
    }
}
BENCHMARK(ScrollPage)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrova

int main(int argc, char **argv)
{
    return kestrova::bench::runWindowBenchmarks(argc, argv);
}
