// The whole save path with reminders on: one warranty saved, then deleted, in a store of
// 100 to 20,000 running warranties. Reports the interface thread's share (the save call and
// every event it handled until the pending reminders were rewritten), its longest single
// stretch, and the total time until the reminder file holds the new set.
#include "support/EventLoopTime.h"
#include "support/RemindedLibrary.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

using bench::RemindedLibrary;

void SaveAndDeleteOne(benchmark::State &state)
{
    RemindedLibrary desktop(RemindedLibrary::of(int(state.range(0))));
    if (!desktop.ready)
        return state.SkipWithError("the reminders of the library were not written in time");
    bench::Stretches sum;
    double longest = 0;
    for (auto _ : state) {
        const WarrantyPtr added = RemindedLibrary::running(int(state.range(0)) + 1);
        for (const auto &step : {std::function<void()>([&] { desktop.repository->insert(added); }),
                                 std::function<void()>([&] { desktop.repository->remove(added); })}) {
            const RemindedLibrary::FileIdentity before = desktop.pendingFile();
            const std::optional<bench::Stretches> timing = bench::stretchesUntil(
                [&] {
                    step();
                    if (!desktop.repository->save())
                        state.SkipWithError("save failed");
                },
                [&] { return desktop.landedSince(before); });
            if (!timing)
                return state.SkipWithError("the reminders did not land before the deadline");
            sum.interfaceMs += timing->interfaceMs;
            sum.totalMs += timing->totalMs;
            longest = std::max(longest, timing->longestMs);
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
