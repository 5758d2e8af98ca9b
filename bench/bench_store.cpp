// The store on disk: opening a store of 2,000 warranties that each carry a 1 MiB receipt and a
// 1 MiB photo and listing them all, the memory that listing takes, and saving one new warranty.
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;

namespace {

constexpr int kWarranties = 2000;
constexpr int kAttachmentBytes = 1 << 20;

QString g_directory;

// A field of /proc/self/status in KiB: VmHWM is the peak resident size, VmRSS the current one.
long statusKiB(const char *field)
{
    // Reads the file only on Linux, where it exists; when it cannot be opened, or the field is not
    // found, the answer is 0, so the printed difference is then measured from zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Each call draws a fresh upper-case identifier; row 3, for instance, is bought three days before
// now and priced 202.0.
StoredWarranty sampleRow(int i)
{
    StoredWarranty r;
    r.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    r.fields = WarrantyFields{.name = QStringLiteral("Produit %1").arg(i),
                              .category = WarrantyCategory::appliance,
                              .purchaseDate = QDateTime::currentDateTimeUtc().addDays(-i),
                              .warrantyMonths = 24,
                              .store = QStringLiteral("Darty"),
                              .price = 199.0 + i,
                              .notes = QStringLiteral("Livraison comprise"),
                              .brand = QStringLiteral("Bosch")};
    r.createdAt = r.updatedAt = QDateTime::currentDateTimeUtc();
    return r;
}

// Written by a child process so that the benchmark's own peak memory starts clean.
bool generateStore(const QString &directory)
{
    // The child does all the writing and leaves with _exit, which skips exit handlers and stdio
    // flushing; the parent only waits, so the attachments written never pass through its heap.
    const pid_t child = ::fork();
    if (child == 0) {
        StoreOpening opening = WarrantyStore::openOnDisk(directory);
        if (!opening)
            ::_exit(1);
        std::unique_ptr<WarrantyStore> store = std::move(*opening);
        // Batches always hold 50 rows, so 2,000 gives 40 batches; a count that is not a multiple
        // of 50 would be rounded up to the next one.
        for (int first = 0; first < kWarranties; first += 50) {
            QList<StoreChange> batch;
            for (int i = first; i < first + 50; ++i)
                batch.append(StoreChange{StoreChange::Kind::insert, sampleRow(i),
                                         QByteArray(kAttachmentBytes, char('r' + i)),
                                         QByteArray(kAttachmentBytes, char('p' + i))});
            // A refused batch ends the child with code 1, so generateStore returns false and main
            // stops before any benchmark.
            if (!store->apply(batch))
                ::_exit(1);
        }
        store.reset();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, or ending with a nonzero code, counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_OpenAndListAll(benchmark::State &state)
{
    for (auto _ : state) {
        // The repository is destroyed at the end of each iteration, so every iteration times a
        // fresh open and a full listing.
        WarrantyRepository repository(WarrantyStore::openOnDisk(g_directory).value());
        benchmark::DoNotOptimize(repository.warranties().size());
    }
}

// Measured once, before any benchmark has grown the heap.
void reportListingMemory()
{
    const long peakBefore = statusKiB("VmHWM");
    const long rssBefore = statusKiB("VmRSS");
    WarrantyRepository repository(WarrantyStore::openOnDisk(g_directory).value());
    std::printf("Listed %lld warranties: resident memory +%.1f MB, peak resident memory +%.1f MB\n",
                qlonglong(repository.warranties().size()), double(statusKiB("VmRSS") - rssBefore) / 1024.0,
                double(statusKiB("VmHWM") - peakBefore) / 1024.0);
}

void BM_SaveOneNewWarranty(benchmark::State &state)
{
    // Opened once: each iteration adds one more warranty, so the store grows by one row per
    // iteration, and ++i keeps the names distinct.
    WarrantyRepository repository(WarrantyStore::openOnDisk(g_directory).value());
    int i = 0;
    for (auto _ : state) {
        auto w = Warranty::create({.name = QStringLiteral("Bouilloire %1").arg(++i),
                                   .category = WarrantyCategory::appliance,
                                   .purchaseDate = QDateTime::currentDateTime(),
                                   .warrantyMonths = 24,
                                   .store = QStringLiteral("Fnac"),
                                   .price = 39.9});
        repository.insert(w);
        if (!repository.save())
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_OpenAndListAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneNewWarranty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The temporary folder, and the store inside it, lives until main returns, after all the
    // benchmarks have run.
    QTemporaryDir temp;
    g_directory = temp.filePath(QStringLiteral("store"));
    std::printf("Writing %d warranties with two 1 MiB attachments each...\n", kWarranties);
    std::fflush(stdout);
    if (!generateStore(g_directory)) {
        std::fprintf(stderr, "could not write the benchmark store\n");
        return 1;
    }
    reportListingMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
