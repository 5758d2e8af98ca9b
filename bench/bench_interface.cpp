// The interface thread's time for each thing a person does in the window, at 5,000, 10,000 and
// 20,000 warranties, with the application's own style, font and palette: opening the add and
// the edit sheet, the first sort by name, opening the statistics, the cards arriving at
// start-up, scrolling, a search keystroke and a filter change, and the four seconds after a sheet
// closes. Each figure is the time from the act until what it shows is drawn (after a sheet
// closes, the longest turn of those seconds); work left to other threads is not counted (the
// interface thread's waits for it neither), the idle time between two acts neither.
#include "support/StoredLibrary.h"
#include "support/WindowBenchmarks.h"

#include "support/EventLoopTime.h"

#include "core/WarrantyRepository.h"
#include "editor/AddWarrantyView.h"
#include "editor/DocumentAnalysis.h"
#include "editor/EditorSheets.h"
#include "library/ContentView.h"
#include "library/MainWindow.h"
#include "library/SheetFactory.h"
#include "library/StatCard.h"
#include "library/StatisticsView.h"
#include "library/WarrantyGridView.h"
#include "platform/Preferences.h"
#include "support/ReadGate.h"
#include "ui/AppStyle.h"
#include "ui/SheetPresentation.h"
#include "ui/SystemDesktopFiles.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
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

double wallMs(const std::function<void()> &act)
{
    QElapsedTimer timer;
    timer.start();
    act();
    return elapsedMs(timer);
}

// Names with and without accents and capitals, so that the sort by name is the locale's.
WarrantyPtr varied(int i)
{
    static const QStringList names{QStringLiteral("Téléviseur"), QStringLiteral("aspirateur"),
                                   QStringLiteral("Écouteurs"), QStringLiteral("Lave-linge"),
                                   QStringLiteral("ordinateur portable")};
    return bench::variedWarranty(i,
                                 QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i * 7919 % 100000));
}

bench::StoredLibrary &library(int count)
{
    return bench::StoredLibrary::of(count, varied);
}

int count(const benchmark::State &state)
{
    return int(state.range(0));
}

// An engine that never answers: opening a sheet asks it nothing.
class IdleAnalysis final : public DocumentAnalysis {
public:
    void extractPDFText(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void recognizeImage(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void parse(const QString &, QObject *, std::function<void(ParsedWarrantyInfo)>) override {}
};

// The window's sheets as the application builds them, the detail sheet apart.
class Sheets final : public SheetFactory {
public:
    explicit Sheets(WarrantyRepository &repository)
        : editor(
              repository, m_analysis, systemDesktopFiles(), [] { return nullptr; }, clock())
        , m_library(clock())
    {
    }
    QDialog *addSheet(WarrantyViewModel &, const std::optional<QByteArray> &initial, QWidget *parent) override
    {
        return editor.addSheet(initial, parent);
    }
    QDialog *detailSheet(const WarrantyPtr &, WarrantyViewModel &, QWidget *parent) override
    {
        return m_library.emptyDetailSheet(parent);
    }
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) override
    {
        return m_library.statisticsSheet(warranties, parent);
    }
    void prepareAddSheet(QWidget *parent) override { editor.prepareFor(parent); }

    IdleAnalysis m_analysis;
    EditorSheets editor;

private:
    LibrarySheets m_library;
};

// The application's look, set once for the whole run as the application sets it at start.
void applyApplicationLook()
{
    QApplication::setStyle(new AppStyle);
    Typography::installApplicationFont();
    Theme::instance().setScheme(ColorScheme::light);
}

// Lets the event loop run idle for a while, as between two acts of a person: long enough for
// what the application does meanwhile (a sheet built ahead of time is ready after two seconds).
void idle(int ms = 2500)
{
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// The main window over the stored library, read as the application reads it, with every
// record arrived.
struct Window {
    Window(int count, QThreadPool *pool = nullptr)
        : repository(library(count).openRepository({.zone = clock().timeZone(), .pool = pool}))
        , preferences(library(count).filePath(QStringLiteral("p.ini")))
        , sheets(*repository)
        , window(*repository, preferences, sheets, clock())
    {
        window.show();
    }

    void arrive()
    {
        busyUntil([this] { return arrived(); });
    }
    bool arrived()
    {
        return !repository->isLoading() && window.contentView().showsLatestList() &&
               window.contentView().grid()->lastPaintedCount() > 0;
    }
    // What the user waits for: the grid's visible cards drawn.
    void paintGrid() { window.contentView().grid()->grab(); }
    // The interface thread's time for `act` until the grid has drawn the list it asks for.
    double listShown(const std::function<void()> &act)
    {
        const double asked = wallMs(act);
        const double turns = busyUntil([this] { return window.contentView().showsLatestList(); });
        return asked + turns + wallMs([this] { paintGrid(); });
    }
    template <typename Sheet> Sheet *shown() { return window.findChild<Sheet *>(); }

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    Sheets sheets;
    MainWindow window;
};

// Times `act` (which ends with what it shows drawn, and gives the interface thread's time for
// it) once per iteration, idle time between.
void timeEach(
    benchmark::State &state, const std::function<double()> &act, const std::function<void()> &after = [] {},
    int idleMs = 50)
{
    for (auto _ : state) {
        state.SetIterationTime(act() / 1e3);
        after();
        idle(idleMs);
    }
}

void closeSheets(Window &w)
{
    for (QDialog *sheet : w.window.findChildren<QDialog *>())
        sheet->close();
    QCoreApplication::processEvents();
}

// Counts the drawings of the widgets of this kind, or of every widget in a window of this kind,
// as the window system asks for them.
template <typename Drawn> class Drawings final : public QObject {
public:
    enum Of { widgets, windows };
    explicit Drawings(Of of = widgets)
        : m_of(of)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count() const { return m_count; }
    bool done() const { return m_count > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            m_count += qobject_cast<Drawn *>(m_of == windows ? widget->window() : widget) != nullptr;
        }
        return false;
    }

private:
    Of m_of;
    int m_count = 0;
};

// The turns of the next `ms` in which the window drew again, once what an act shows is drawn (a
// second layout, a part drawn anew): the interface thread's time over them, and the longest.
template <typename Sheet> bench::Stretches drawingsAgain(const Drawings<Sheet> &drawings, int ms = 250)
{
    bench::Stretches timing;
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < ms) {
        const int before = drawings.count();
        const double turn = wallMs([] { QCoreApplication::processEvents(); });
        if (drawings.count() != before) {
            timing.interfaceMs += turn;
            timing.longestMs = std::max(timing.longestMs, turn);
        }
        QThread::usleep(200);
    }
    return timing;
}

// From the act until the sheet has drawn itself once, as it does in the application: drawing it
// again into a picture would count a second drawing that no person waits for.
void OpenAddSheet(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    idle();
    WarrantyViewModel &vm = w.window.viewModel();
    timeEach(
        state,
        [&] {
            const Drawings<AddWarrantyView> drawing;
            const double asked = wallMs([&] { vm.setShowingAddSheet(true); });
            return asked + busyUntil([&] { return drawing.done(); });
        },
        [&] { closeSheets(w); }, 2500);
}

// The interface thread's longest turn over the four seconds after an add sheet closes, while the
// next one is made ready ahead of time: what a scroll or a keystroke then waits for at most.
void AfterASheetCloses(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    idle();
    WarrantyViewModel &vm = w.window.viewModel();
    std::vector<double> busy;
    for (auto _ : state) {
        const Drawings<AddWarrantyView> drawing;
        vm.setShowingAddSheet(true);
        busyUntil([&] { return drawing.done(); });
        closeSheets(w);
        bench::Stretches timing;
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < 4000) {
            const double turn = wallMs([] { QCoreApplication::processEvents(); });
            timing.interfaceMs += turn;
            timing.longestMs = std::max(timing.longestMs, turn);
            QThread::usleep(200);
        }
        state.SetIterationTime(timing.longestMs / 1e3);
        busy.push_back(timing.interfaceMs);
    }
    state.counters["busy_ms"] = median(busy);
}

// As the add sheet's open.
void OpenEditSheet(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    const WarrantyPtr edited = w.repository->warranties().at(count(state) / 2);
    if (!w.repository->loadAttachments(edited))
        qFatal("the attachments could not be read");
    // As the application does when the detail sheet, the edit sheet's parent, opens.
    w.sheets.editor.prepareFor(&w.window);
    idle();
    timeEach(
        state,
        [&] {
            const Drawings<AddWarrantyView> drawing;
            const double opened = wallMs([&] {
                QDialog *sheet = w.sheets.editor.editSheet(edited, &w.window);
                sheet->setAttribute(Qt::WA_DeleteOnClose);
                openSheet(*sheet);
            });
            return opened + busyUntil([&] { return drawing.done(); });
        },
        [&] { closeSheets(w); }, 2500);
}

// From the act until the sheet has drawn itself (the time), and apart until it has drawn the
// figures worked out meanwhile on another thread, with any drawing again just after: the
// interface thread's time over every turn until then, and its longest turn.
void OpenStatistics(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    idle();
    WarrantyViewModel &vm = w.window.viewModel();
    std::vector<double> filling;
    std::vector<double> longest;
    timeEach(
        state,
        [&] {
            const Drawings<StatisticsView> opened;
            const Drawings<StatCard> filled;
            const Drawings<StatisticsView> drawings(Drawings<StatisticsView>::windows);
            const auto open = bench::stretchesUntil([&] { vm.setShowingStatisticsSheet(true); },
                                                    [&] { return opened.done(); });
            const auto fill = bench::stretchesUntil([] {}, [&] { return filled.done(); });
            if (!open || !fill)
                qFatal("the statistics sheet did not draw its figures");
            const bench::Stretches again = drawingsAgain(drawings);
            filling.push_back(open->interfaceMs + fill->interfaceMs + again.interfaceMs);
            longest.push_back(std::max({open->longestMs, fill->longestMs, again.longestMs}));
            return open->interfaceMs;
        },
        [&] { closeSheets(w); }, 2500);
    state.counters["filled_in_ms"] = median(filling);
    state.counters["longest_ms"] = median(longest);
}

// The first sort by name of a window whose records have just arrived.
void FirstSortByName(benchmark::State &state)
{
    for (auto _ : state) {
        Window w(count(state));
        w.arrive();
        idle();
        state.SetIterationTime(w.listShown([&] {
            w.window.viewModel().setSortOption(WarrantyViewModel::SortOption::name);
        }) / 1e3);
    }
}

// From the stored records read on another thread until the grid has drawn their cards: the
// interface thread's time over every turn meanwhile, and apart its longest turn.
void CardsArriving(benchmark::State &state)
{
    library(count(state));
    std::vector<double> longest;
    for (auto _ : state) {
        test::ReadGate gate;
        Window w(count(state), gate.pool());
        idle();
        gate.letTheReadRun();
        const auto timing = bench::stretchesUntil([] {}, [&] { return w.arrived(); });
        if (!timing || w.window.controller().warranties().size() != count(state)) {
            state.SkipWithError("the stored warranties did not arrive");
            break;
        }
        state.SetIterationTime(timing->interfaceMs / 1e3);
        longest.push_back(timing->longestMs);
    }
    if (!longest.empty())
        state.counters["longest_ms"] = median(longest);
}

void ScrollPage(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    QScrollBar *bar = w.window.contentView().grid()->verticalScrollBar();
    timeEach(state, [&] {
        return wallMs([&] {
            bar->setValue((bar->value() + bar->pageStep()) % std::max(1, bar->maximum()));
            w.paintGrid();
        });
    });
}

void SearchKeystroke(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    const QStringList texts{QStringLiteral("t"), QStringLiteral("té"), QStringLiteral("télé"),
                            QStringLiteral("fnac"), QString()};
    int i = 0;
    timeEach(state, [&] {
        return w.listShown([&] { w.window.viewModel().setSearchText(texts[++i % texts.size()]); });
    });
}

void FilterChange(benchmark::State &state)
{
    Window w(count(state));
    w.arrive();
    const auto &filters = WarrantyViewModel::allFilterOptions();
    int i = 0;
    timeEach(state, [&] {
        return w.listShown([&] { w.window.viewModel().setSelectedFilter(filters[++i % filters.size()]); });
    });
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(OpenAddSheet)->Apply(sizes)->Iterations(8);
BENCHMARK(OpenEditSheet)->Apply(sizes)->Iterations(8);
BENCHMARK(AfterASheetCloses)->Apply(sizes)->Iterations(4);
BENCHMARK(FirstSortByName)->Apply(sizes)->Iterations(4);
BENCHMARK(OpenStatistics)->Apply(sizes)->Iterations(8);
BENCHMARK(CardsArriving)->Apply(sizes)->Iterations(4);
BENCHMARK(ScrollPage)->Apply(sizes)->Iterations(10);
BENCHMARK(SearchKeystroke)->Apply(sizes)->Iterations(10);
BENCHMARK(FilterChange)->Apply(sizes)->Iterations(10);

} // namespace
} // namespace kestrova

int main(int argc, char **argv)
{
    return kestrova::bench::runWindowBenchmarks(argc, argv, kestrova::applyApplicationLook);
}
