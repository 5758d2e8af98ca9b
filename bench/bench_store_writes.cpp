// The main window's writes with 5,000 to 20,000 warranties and reminders on: adding one from the
// editor, saving an edit of it and deleting it from the window. Reports the time the interface
// thread holds (the call and every event it handles until the store and the reminder file hold
// the change), its longest single stretch, and the total time until then. One case deletes while
// another connection holds the store's write lock for a second.
#include "support/StoredLibrary.h"

#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WidgetPublisher.h"
#include "editor/RepositoryWarrantySink.h"
#include "library/MainWindow.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/HeapTuning.h"
#include "platform/Preferences.h"
#include "support/FakeWidgetCenter.h"
#include "support/PlainSheets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

WarrantyPtr running(int i)
{
    // Bought in the last few months with two years of cover: every one gets a reminder.
    const QDateTime purchase = QDateTime::currentDateTime().addDays(-(i % 120)).addSecs(-i);
    return Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                             .category = WarrantyCategory::tv,
                             .purchaseDate = purchase,
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Fnac"),
                             .price = 10.0 + i % 900,
                             .brand = QStringLiteral("Marque")});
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

// The application's objects over a stored library, its window shown.
struct Desktop {
    explicit Desktop(const bench::StoredLibrary &library)
        : repository(library.openRepository())
        , preferences(library.filePath(QStringLiteral("standard.conf")))
        , center(library.filePath(QStringLiteral("data")), nowhere())
        , publisher(widgetCenter, library.filePath(QStringLiteral("shared.conf")))
        , coordinator(*repository, preferences, center, publisher)
        , sink(*repository)
        , window(*repository, preferences, sheets, SystemClock::instance())
        , storePath(
              library.filePath(QStringLiteral("store/") + QString::fromLatin1(WarrantyStore::kFileName)))
    {
        window.show();
        coordinator.warrantiesDidChange();
        while (!coordinator.isIdle() || identity(pendingPath()).first == 0)
            turn();
    }

    static void turn()
    {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }

    QString pendingPath() const { return center.store().filePath(); }

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    FreedesktopNotificationCenter center;
    test::FakeWidgetCenter widgetCenter;
    WidgetPublisher publisher;
    ReminderCoordinator coordinator;
    RepositoryWarrantySink sink;
    test::PlainSheets sheets;
    MainWindow window;
    QString storePath;
};

struct Timing {
    double interfaceMs = 0;
    double longestMs = 0;
    double totalMs = 0;
};

// Runs `change` and turns the event loop until `landed` holds and the reminder file was replaced.
Timing measure(Desktop &desktop, const std::function<void()> &change, const std::function<bool()> &landed)
{
    const auto before = identity(desktop.pendingPath());
    Timing timing;
    QElapsedTimer total;
    total.start();
    QElapsedTimer stretch;
    stretch.start();
    change();
    timing.interfaceMs = timing.longestMs = double(stretch.nsecsElapsed()) / 1e6;
    while (!landed() || identity(desktop.pendingPath()) == before) {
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

enum class Write { add, edit, remove };

// One write of each kind an iteration, in turn; the one named is measured.
void InterfaceThread(benchmark::State &state, Write measured)
{
    Desktop desktop(bench::StoredLibrary::of(int(state.range(0)), running));
    std::vector<Timing> timings;
    int serial = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Ajout %1").arg(++serial);
        bool done = false;
        const auto answered = [&done](const Result<> &saved) {
            if (!saved)
                qFatal("%s", qPrintable(saved.error().description));
            done = true;
        };
        const auto landed = [&done] { return done; };
        const auto add = [&] { desktop.sink.insert({draft(name)}, &desktop.window, answered); };
        const auto added = [&] {
            const WarrantyList &all = desktop.repository->warranties();
            return *std::find_if(all.cbegin(), all.cend(),
                                 [&](const WarrantyPtr &w) { return w->name() == name; });
        };
        const auto edit = [&] {
            desktop.sink.update(added()->id(), draft(name + QStringLiteral(" modifié")), &desktop.window,
                                answered);
        };
        const auto remove = [&] {
            ContentController &controller = desktop.window.controller();
            controller.requestDelete(added());
            controller.closeDeleteConfirmation();
            controller.deleteConfirmedWarranty();
        };
        const auto removed = [&] { return !desktop.repository->isWriting(); };
        for (const auto &[write, run, until] :
             {std::tuple{Write::add, std::function<void()>(add), std::function<bool()>(landed)},
              std::tuple{Write::edit, std::function<void()>(edit), std::function<bool()>(landed)},
              std::tuple{Write::remove, std::function<void()>(remove), std::function<bool()>(removed)}}) {
            done = false;
            const Timing timing = measure(desktop, run, until);
            if (write == measured)
                timings.push_back(timing);
        }
    }
    Timing sum;
    for (const Timing &t : timings) {
        sum.interfaceMs += t.interfaceMs;
        sum.totalMs += t.totalMs;
        sum.longestMs = std::max(sum.longestMs, t.longestMs);
    }
    state.counters["interface_ms"] = sum.interfaceMs / double(timings.size());
    state.counters["longest_ms"] = sum.longestMs;
    state.counters["total_ms"] = sum.totalMs / double(timings.size());
}
BENCHMARK_CAPTURE(InterfaceThread, save, Write::add)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(InterfaceThread, edit, Write::edit)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(InterfaceThread, delete, Write::remove)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Another program holds the store's write lock for a second while a warranty is deleted: the
// longest stretch the interface thread could not answer, and when the deletion landed.
void DeleteWhileLocked(benchmark::State &state)
{
    Desktop desktop(bench::StoredLibrary::of(int(state.range(0)), running));
    Timing worst;
    int serial = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Verrou %1").arg(++serial);
        bool added = false;
        desktop.sink.insert({draft(name)}, &desktop.window,
                            [&](const Result<> &saved) { added = saved.ok(); });
        while (!added || !desktop.coordinator.isIdle())
            Desktop::turn();
        const WarrantyPtr victim = desktop.repository->find(
            (*std::find_if(desktop.repository->warranties().cbegin(), desktop.repository->warranties().cend(),
                           [&](const WarrantyPtr &w) { return w->name() == name; }))
                ->id());
        std::atomic<bool> locked = false;
        std::thread holder([&] {
            const QString connection = QStringLiteral("bench-lock");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(desktop.storePath);
                db.open();
                QSqlQuery query(db);
                query.exec(QStringLiteral("BEGIN IMMEDIATE"));
                locked = true;
                QThread::msleep(1000);
                query.exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        });
        while (!locked)
            QThread::usleep(100);
        const Timing timing = measure(
            desktop,
            [&] {
                ContentController &controller = desktop.window.controller();
                controller.requestDelete(victim);
                controller.closeDeleteConfirmation();
                controller.deleteConfirmedWarranty();
            },
            [&] { return !desktop.repository->isWriting(); });
        holder.join();
        worst.longestMs = std::max(worst.longestMs, timing.longestMs);
        worst.totalMs = std::max(worst.totalMs, timing.totalMs);
    }
    state.counters["longest_ms"] = worst.longestMs;
    state.counters["total_ms"] = worst.totalMs;
}
BENCHMARK(DeleteWhileLocked)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace kestrova

int main(int argc, char **argv)
{
    kestrova::keepLargeBuffersOnTheHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
