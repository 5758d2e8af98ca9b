// The main window's writes with 5,000 to 20,000 warranties and reminders on: adding one from the
// editor, saving an edit of it and deleting it from the window. Reports the time the interface
// thread holds (the call and every event it handles until the store and the reminder file hold
// the change), its longest single stretch, and the total time until then. One case deletes while
// another connection holds the store's write lock for a second; another times the pass over the
// whole library that the sidebar's counts come from.
#include "support/StoredLibrary.h"
#include "support/WindowBenchmarks.h"

#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "core/WidgetPublisher.h"
#include "editor/RepositoryWarrantySink.h"
#include "library/MainWindow.h"
#include "library/SidebarController.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"
#include "support/FakeWidgetCenter.h"
#include "support/PlainSheets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <sys/stat.h>

#include <atomic>
#include <optional>
#include <thread>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

// Far beyond what a write takes on a loaded machine: a case still waiting then has failed.
constexpr qint64 kDeadlineMs = 30'000;

WarrantyPtr running(int i)
{
    // Bought in the last few months with two years of cover: every one gets a reminder.
    const QDateTime purchase = QDateTime::currentDateTime().addDays(-(i % 120)).addSecs(-i);
    return Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                             .category = allWarrantyCategories()[i % allWarrantyCategories().size()],
                             .purchaseDate = purchase,
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Fnac"),
                             .price = 10.0 + i % 900,
                             .brand = QStringLiteral("Marque")});
}

const bench::StoredLibrary &library(const benchmark::State &state)
{
    return bench::StoredLibrary::of(int(state.range(0)), running);
}

WarrantyDraft draft(const QString &name)
{
    WarrantyDraft values{running(1)->fields(), std::nullopt, std::nullopt};
    values.fields.name = name;
    return values;
}

// Changes whenever the file is replaced: every rewrite renames a new file into place.
std::pair<ino_t, qint64> identity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, 0};
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

QDBusConnection nowhere()
{
    // No notification server: the path measured is the writing of the reminders, not their display.
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kestrova-bench"),
                                         QStringLiteral("bench-nowhere"));
}

// Turns the event loop until `done`; false once the deadline has passed without it.
bool turnUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kDeadlineMs)
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

// The application's objects over a stored library, its window shown and its reminders written.
struct Desktop {
    explicit Desktop(const bench::StoredLibrary &library)
        : repository(library.openRepository())
        , preferences(library.filePath(QStringLiteral("standard.conf")))
        , center(library.filePath(QStringLiteral("data")), nowhere())
        , publisher(widgetCenter, library.filePath(QStringLiteral("shared.conf")))
        , sink(*repository)
        , window(*repository, preferences, sheets, SystemClock::instance())
        , storePath(
              library.filePath(QStringLiteral("store/") + QString::fromLatin1(WarrantyStore::kFileName)))
    {
        // On before the coordinator listens: switching them on would ask a notification server.
        preferences.setNotificationsEnabled(true);
        coordinator = std::make_unique<ReminderCoordinator>(*repository, preferences, center, publisher);
        window.show();
        coordinator->warrantiesDidChange();
        ready = turnUntil([this] { return coordinator->isIdle() && identity(pendingPath()).first != 0; });
    }

    QString pendingPath() const { return center.store().filePath(); }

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

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    FreedesktopNotificationCenter center;
    test::FakeWidgetCenter widgetCenter;
    WidgetPublisher publisher;
    RepositoryWarrantySink sink;
    test::PlainSheets sheets;
    MainWindow window;
    // Declared after what it reads, so that it goes first.
    std::unique_ptr<ReminderCoordinator> coordinator;
    QString storePath;
    bool ready = false;
};

struct Timing {
    double interfaceMs = 0;
    double longestMs = 0;
    double totalMs = 0;
};

// Runs `change`, then turns the event loop until `landed` holds, the reminder writer is idle and
// the reminder file was replaced; none when that did not come before the deadline.
std::optional<Timing> measure(Desktop &desktop, const std::function<void()> &change,
                              const std::function<bool()> &landed)
{
    const auto before = identity(desktop.pendingPath());
    Timing timing;
    QElapsedTimer total;
    total.start();
    QElapsedTimer stretch;
    stretch.start();
    change();
    timing.interfaceMs = timing.longestMs = double(stretch.nsecsElapsed()) / 1e6;
    while (!landed() || !desktop.coordinator->isIdle() || identity(desktop.pendingPath()) == before) {
        if (total.elapsed() > kDeadlineMs)
            return std::nullopt;
        QThread::usleep(200);
        stretch.restart();
        QCoreApplication::processEvents();
        const double ms = double(stretch.nsecsElapsed()) / 1e6;
        timing.interfaceMs += ms;
        timing.longestMs = std::max(timing.longestMs, ms);
    }
    timing.totalMs = double(total.nsecsElapsed()) / 1e6;
    return timing;
}

void report(benchmark::State &state, const std::vector<Timing> &timings)
{
    Timing sum;
    for (const Timing &t : timings) {
        sum.interfaceMs += t.interfaceMs;
        sum.totalMs += t.totalMs;
        sum.longestMs = std::max(sum.longestMs, t.longestMs);
    }
    const double count = double(std::max<std::size_t>(timings.size(), 1));
    state.counters["interface_ms"] = sum.interfaceMs / count;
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
    Desktop desktop(library(state));
    if (!desktop.ready)
        return state.SkipWithError("the reminders of the library were not written in time");
    std::vector<Timing> timings;
    int serial = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Ajout %1").arg(++serial);
        Answer answer;
        const auto answered = [&answer] { return answer.done; };
        const auto add = [&] { desktop.sink.insert({draft(name)}, &desktop.window, answer.callback()); };
        const auto edit = [&] {
            desktop.sink.update(desktop.named(name)->id(), draft(name + QStringLiteral(" modifié")),
                                &desktop.window, answer.callback());
        };
        const auto remove = [&] { desktop.confirmDelete(desktop.named(name + QStringLiteral(" modifié"))); };
        const auto removed = [&] { return !desktop.repository->isWriting(); };
        for (const auto &[write, run, until] :
             {std::tuple{Write::add, std::function<void()>(add), std::function<bool()>(answered)},
              std::tuple{Write::edit, std::function<void()>(edit), std::function<bool()>(answered)},
              std::tuple{Write::remove, std::function<void()>(remove), std::function<bool()>(removed)}}) {
            answer = {};
            const std::optional<Timing> timing = measure(desktop, run, until);
            if (!timing)
                return state.SkipWithError("a write or its reminders did not land before the deadline");
            if (answer.refused)
                return state.SkipWithError("the store refused a write");
            if (write == measured)
                timings.push_back(*timing);
        }
    }
    report(state, timings);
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
    Desktop desktop(library(state));
    if (!desktop.ready)
        return state.SkipWithError("the reminders of the library were not written in time");
    std::vector<Timing> timings;
    int serial = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Verrou %1").arg(++serial);
        Answer added;
        desktop.sink.insert({draft(name)}, &desktop.window, added.callback());
        if (!turnUntil([&] { return added.done && desktop.coordinator->isIdle(); }) || added.refused)
            return state.SkipWithError("the warranty to delete was not saved");
        const WarrantyPtr victim = desktop.named(name);
        const LockHolder lock(desktop.storePath, std::chrono::seconds(1));
        if (!lock.holds())
            return state.SkipWithError("the store's lock could not be taken");
        const std::optional<Timing> timing = measure(
            desktop, [&] { desktop.confirmDelete(victim); },
            [&] { return !desktop.repository->isWriting(); });
        if (!timing)
            return state.SkipWithError("the deletion did not land before the deadline");
        if (desktop.repository->find(victim->id()))
            return state.SkipWithError("the deletion was refused");
        timings.push_back(*timing);
    }
    report(state, timings);
}
BENCHMARK(DeleteWhileLocked)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The pass over the whole library the sidebar's counts and categories come from, on every change
// of the set, beside the whole pass that also picks the cards: what counting from each change
// alone would save.
void SidebarCounts(benchmark::State &state, bool wholePass)
{
    const std::unique_ptr<WarrantyRepository> repository = library(state).openRepository();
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
