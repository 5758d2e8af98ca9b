// The whole save path with reminders on: one warranty saved, then deleted, in a store of
// 100 to 20,000 running warranties. Reports the interface thread's share (the save call and
// every event it handled until the pending reminders were rewritten), its longest single
// stretch, and the total time until the reminder file holds the new set.
#include "support/StoredLibrary.h"

#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WidgetPublisher.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace kestrova {
namespace {

class QuietWidgetCenter final : public WidgetCenter {
public:
    void reloadAllTimelines() override {}
};

// Changes whenever the file is replaced: every rewrite renames a new file into place.
std::pair<ino_t, qint64> identity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, 0};
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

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

bench::StoredLibrary &library(int count)
{
    return bench::StoredLibrary::of(count, running);
}

QDBusConnection nowhere()
{
    // No notification server: the path measured is the writing of the reminders, not their display.
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kestrova-bench"),
                                         QStringLiteral("bench-nowhere"));
}

struct Desktop {
    explicit Desktop(const bench::StoredLibrary &library)
        : repository(library.openRepository())
        , preferences(library.filePath(QStringLiteral("standard.conf")))
        , center(library.filePath(QStringLiteral("data")), nowhere())
        , publisher(widgetCenter, library.filePath(QStringLiteral("shared.conf")))
        , coordinator(*repository, preferences, center, publisher)
    {
        // Reminders are on by default (switching them on would ask a server for permission).
        // The first rewrite brings the pending file to the store's set.
        coordinator.warrantiesDidChange();
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    QString pendingPath() const { return center.store().filePath(); }

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    FreedesktopNotificationCenter center;
    QuietWidgetCenter widgetCenter;
    WidgetPublisher publisher;
    ReminderCoordinator coordinator;
};

struct Timing {
    double interfaceMs = 0;
    double longestMs = 0;
    double totalMs = 0;
};

// Runs `change` and turns the event loop until the reminder file was replaced.
Timing measure(Desktop &desktop, const std::function<void()> &change)
{
    const auto before = identity(desktop.pendingPath());
    Timing timing;
    QElapsedTimer total;
    total.start();
    QElapsedTimer stretch;
    stretch.start();
    change();
    timing.interfaceMs = timing.longestMs = stretch.nsecsElapsed() / 1e6;
    while (identity(desktop.pendingPath()) == before) {
        stretch.restart();
        QCoreApplication::processEvents();
        const double ms = stretch.nsecsElapsed() / 1e6;
        timing.interfaceMs += ms;
        timing.longestMs = std::max(timing.longestMs, ms);
        QThread::usleep(200);
    }
    timing.totalMs = total.nsecsElapsed() / 1e6;
    return timing;
}

void SaveAndDeleteOne(benchmark::State &state)
{
    Desktop desktop(library(int(state.range(0))));
    Timing sum;
    double longest = 0;
    for (auto _ : state) {
        const WarrantyPtr added = running(int(state.range(0)) + 1);
        for (const auto &step : {std::function<void()>([&] {
                                     desktop.repository->insert(added);
                                     if (!desktop.repository->save())
                                         state.SkipWithError("save failed");
                                 }),
                                 std::function<void()>([&] {
                                     desktop.repository->remove(added);
                                     if (!desktop.repository->save())
                                         state.SkipWithError("save failed");
                                 })}) {
            const Timing timing = measure(desktop, step);
            sum.interfaceMs += timing.interfaceMs;
            sum.totalMs += timing.totalMs;
            longest = std::max(longest, timing.longestMs);
        }
    }
    // Per save (two saves an iteration).
    const double saves = 2.0 * double(state.iterations());
    state.counters["interface_ms"] = sum.interfaceMs / saves;
    state.counters["longest_ms"] = longest;
    state.counters["total_ms"] = sum.totalMs / saves;
}
BENCHMARK(SaveAndDeleteOne)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
} // namespace kestrova

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
