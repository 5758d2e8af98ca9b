// The main window's writes with 5,000 to 20,000 warranties and reminders on: adding one from the
// editor, saving an edit of it and deleting it from the window. Reports the time the interface
// thread holds (the call and every event it handles until the store and the reminder file hold
// the change), its longest single stretch, and the total time until then. One case deletes while
// another connection holds the store's write lock for a second; another times the pass over the
// whole library that the sidebar's counts come from.
#include "support/EventLoopTime.h"
#include "support/RemindedLibrary.h"
#include "support/WindowBenchmarks.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "editor/RepositoryWarrantySink.h"
#include "library/ContentView.h"
#include "library/MainWindow.h"
#include "library/SidebarController.h"
#include "library/WarrantyGridView.h"
#include "support/PlainSheets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <optional>
#include <thread>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

using bench::RemindedLibrary;
using bench::Stretches;

WarrantyDraft draft(const QString &name)
{
    WarrantyDraft values{RemindedLibrary::running(1)->fields(), std::nullopt, std::nullopt};
    values.fields.name = name;
    return values;
}

// The reminded library with its window shown.
struct Desktop : RemindedLibrary {
    explicit Desktop(const benchmark::State &state)
        : RemindedLibrary(of(int(state.range(0))))
        , sink(*repository)
        , window(*repository, preferences, sheets, SystemClock::instance())
        , storePath(of(int(state.range(0)))
                        .filePath(QStringLiteral("store/") + QString::fromLatin1(WarrantyStore::kFileName)))
    {
        window.show();
        // As a person finds it before acting: the window drawn with its cards.
        shown = bench::turnUntil([this] { return window.contentView().grid()->lastPaintedCount() > 0; });
    }

    // False, and the case failed, when the library's reminders were not written in time or the
    // window did not show its cards.
    bool readyFor(benchmark::State &state) const
    {
        if (!ready)
            state.SkipWithError("the reminders of the library were not written in time");
        else if (!shown)
            state.SkipWithError("the window did not show its cards in time");
        return ready && shown;
    }

    WarrantyPtr named(const QString &name) const
    {
        const WarrantyList &all = repository->warranties();
        const auto found =
            std::find_if(all.cbegin(), all.cend(), [&](const WarrantyPtr &w) { return w->name() == name; });
        return found == all.cend() ? nullptr : *found;
    }

    void confirmDelete(const WarrantyPtr &warranty)
    {
        ContentController &controller = window.controller();
        controller.requestDelete(warranty);
        controller.closeDeleteConfirmation();
        controller.deleteConfirmedWarranty();
    }

    // Runs `change` until the store and the reminder file hold it and `answered` holds.
    std::optional<Stretches> measure(const std::function<void()> &change,
                                     const std::function<bool()> &answered)
    {
        const FileIdentity before = pendingFile();
        return bench::stretchesUntil(change, [&] { return answered() && landedSince(before); });
    }

    // A name no warranty of the run has had yet.
    QString nextName(const QString &prefix) { return prefix + QLatin1Char(' ') + QString::number(++serial); }

    RepositoryWarrantySink sink;
    test::PlainSheets sheets;
    MainWindow window;
    QString storePath;
    int serial = 0;
    bool shown = false;
    // What the case measured.
    std::vector<Stretches> timings;
};

void report(benchmark::State &state, const std::vector<Stretches> &timings)
{
    Stretches sum;
    std::vector<double> interface;
    for (const Stretches &t : timings) {
        interface.push_back(t.interfaceMs);
        sum.interfaceMs += t.interfaceMs;
        sum.totalMs += t.totalMs;
        sum.longestMs = std::max(sum.longestMs, t.longestMs);
    }
    const double count = double(std::max<std::size_t>(timings.size(), 1));
    state.counters["interface_ms"] = sum.interfaceMs / count;
    // On a busy machine one write's stretch may take another program's turn: the median shows it.
    if (!interface.empty())
        state.counters["interface_median_ms"] = bench::median(interface);
    state.counters["longest_ms"] = sum.longestMs;
    state.counters["total_ms"] = sum.totalMs / count;
}

enum class Write { add, edit, remove };

// A save's answer: a refusal ends the case.
struct Answer {
    bool done = false;
    bool refused = false;
    WarrantySink::Done callback()
    {
        return [this](const Result<> &saved) {
            refused = !saved;
            done = true;
        };
    }
};

// One write of each kind an iteration, in turn; the one named is measured.
void InterfaceThread(benchmark::State &state, Write measured)
{
    Desktop desktop(state);
    if (!desktop.readyFor(state))
        return;
    for (auto _ : state) {
        const QString name = desktop.nextName(QStringLiteral("Ajout"));
        Answer answer;
        const auto answered = [&answer] { return answer.done; };
        const auto add = [&] { desktop.sink.insert({draft(name)}, &desktop.window, answer.callback()); };
        const auto edit = [&] {
            desktop.sink.update(desktop.named(name)->id(), draft(name + QStringLiteral(" modifié")),
                                &desktop.window, answer.callback());
        };
        const auto remove = [&] { desktop.confirmDelete(desktop.named(name + QStringLiteral(" modifié"))); };
        // The deletion answers the window: only its landing is waited for.
        const auto removed = [] { return true; };
        for (const auto &[write, run, until] :
             {std::tuple{Write::add, std::function<void()>(add), std::function<bool()>(answered)},
              std::tuple{Write::edit, std::function<void()>(edit), std::function<bool()>(answered)},
              std::tuple{Write::remove, std::function<void()>(remove), std::function<bool()>(removed)}}) {
            answer = {};
            const std::optional<Stretches> timing = desktop.measure(run, until);
            if (!timing)
                return state.SkipWithError("a write or its reminders did not land before the deadline");
            if (answer.refused)
                return state.SkipWithError("the store refused a write");
            if (write == measured)
                desktop.timings.push_back(*timing);
        }
    }
    report(state, desktop.timings);
}

void writeSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}
BENCHMARK_CAPTURE(InterfaceThread, save, Write::add)->Apply(writeSizes);
BENCHMARK_CAPTURE(InterfaceThread, edit, Write::edit)->Apply(writeSizes);
BENCHMARK_CAPTURE(InterfaceThread, delete, Write::remove)->Apply(writeSizes);

// Another program holding the store's write lock for a while, from a connection of its own.
class LockHolder {
public:
    LockHolder(const QString &storePath, std::chrono::milliseconds held)
        : m_thread([this, storePath, held] { hold(storePath, held); })
    {
        while (!m_locked)
            QThread::usleep(100);
    }
    ~LockHolder() { m_thread.join(); }
    bool holds() const { return m_holds; }

private:
    void hold(const QString &storePath, std::chrono::milliseconds held)
    {
        const QString connection = QStringLiteral("bench-lock");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(storePath);
            QSqlQuery query(db);
            m_holds = db.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
            m_locked = true;
            QThread::msleep(std::uint64_t(held.count()));
            query.exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    std::atomic<bool> m_locked = false;
    std::atomic<bool> m_holds = false;
    std::thread m_thread;
};

// Another program holds the store's write lock for a second while a warranty is deleted: the
// longest stretch the interface thread could not answer, and when the deletion landed.
void DeleteWhileLocked(benchmark::State &state)
{
    Desktop desktop(state);
    if (!desktop.readyFor(state))
        return;
    for (auto _ : state) {
        const QString name = desktop.nextName(QStringLiteral("Verrou"));
        Answer added;
        desktop.sink.insert({draft(name)}, &desktop.window, added.callback());
        if (!bench::turnUntil([&] { return added.done && desktop.coordinator->isIdle(); }) || added.refused)
            return state.SkipWithError("the warranty to delete was not saved");
        const WarrantyPtr victim = desktop.named(name);
        const LockHolder lock(desktop.storePath, std::chrono::seconds(1));
        if (!lock.holds())
            return state.SkipWithError("the store's lock could not be taken");
        const std::optional<Stretches> timing =
            desktop.measure([&] { desktop.confirmDelete(victim); }, [] { return true; });
        if (!timing)
            return state.SkipWithError("the deletion did not land before the deadline");
        if (desktop.repository->find(victim->id()))
            return state.SkipWithError("the deletion was refused");
        desktop.timings.push_back(*timing);
    }
    report(state, desktop.timings);
}
BENCHMARK(DeleteWhileLocked)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The pass over the whole library the sidebar's counts and categories come from, on every change
// of the set, beside the whole pass that also picks the cards: what counting from each change
// alone would save.
void SidebarCounts(benchmark::State &state, bool wholePass)
{
    const std::unique_ptr<WarrantyRepository> repository =
        RemindedLibrary::of(int(state.range(0))).openRepository();
    WarrantyViewModel viewModel;
    const SidebarController sidebar(viewModel);
    const Moment moment = Moment::of(viewModel.clock());
    for (auto _ : state) {
        if (wholePass) {
            benchmark::DoNotOptimize(
                sidebar.categoryEntries(viewModel.shown(repository->warranties(), moment).counts));
            continue;
        }
        SidebarController::Counts counts;
        counts.statuses = WarrantyViewModel::statusCounts(repository->warranties(), moment);
        for (const WarrantyPtr &w : repository->warranties())
            ++counts.categories[static_cast<int>(w->category())];
        benchmark::DoNotOptimize(sidebar.categoryEntries(counts));
    }
}
BENCHMARK_CAPTURE(SidebarCounts, counts_only, false)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SidebarCounts, with_cards, true)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrova

int main(int argc, char **argv)
{
    return kestrova::bench::runWindowBenchmarks(argc, argv);
}
