// Full recomputation of what the main window shows over 10,000 warranties: filter, search,
// sort, status counts and health percentage.
#include "core/WarrantyViewModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// One fixed instant in one zone keeps expiry and status results the same from run to run.
const QTimeZone kParis(QByteArrayLiteral("Europe/Paris"));
const QDateTime kNow(QDate(2025, 6, 1), QTime(12, 0), kParis);

// Seed 42 rebuilds the same list every run: 8 names, 6 stores, categories 0 to 9, purchases up to
// 43,800 hours back, and 4 warranty lengths.
WarrantyList makeWarranties(int count)
{
    static const char *const names[] = {"Téléphone",           "Téléviseur OLED",  "Lave-linge",
                                        "Ordinateur portable", "Montre connectée", "Casque audio",
                                        "Aspirateur",          "Tondeuse"};
    static const char *const stores[] = {"Fnac", "Darty", "Boulanger", "Amazon", "Leroy Merlin", "Apple"};
    QRandomGenerator random(42);
    WarrantyList list;
    for (int i = 0; i < count; ++i) {
        auto w = std::make_shared<Warranty>();
        w->setName(QString::fromUtf8(names[random.bounded(8)]) + QStringLiteral(" %1").arg(i));
        w->setStore(QString::fromUtf8(stores[random.bounded(6)]));
        w->setCategory(WarrantyCategory(random.bounded(10)));
        // A draw of 8760, for example, sets the purchase 8,760 hours, or 365 days, before kNow.
        w->setPurchaseDate(kNow.addSecs(-qint64(random.bounded(5 * 365 * 24)) * 3600));
        w->setWarrantyMonths(QList<int>{6, 12, 24, 36}[random.bounded(4)]);
        // Prices are whole cents from 0 to 1999.99; a draw of 123456 gives 1234.56.
        w->setPrice(random.bounded(200000) / 100.0);
        list.append(w);
    }
    return list;
}

void recompute(benchmark::State &state, WarrantyViewModel::SortOption sort, const char *search,
               bool coldRecords)
{
    // Both clocks stand at the same instant but in different zones, so the two models differ only
    // in their zone.
    const FixedClock clock(kNow, kParis);
    const QTimeZone brussels(QByteArrayLiteral("Europe/Brussels"));
    const FixedClock otherZone(kNow, brussels);
    const WarrantyList warranties = makeWarranties(10000);
    WarrantyViewModel model(clock);
    WarrantyViewModel other(otherZone);
    // Both models get the same sort and search, so alternating between them changes only the zone.
    for (WarrantyViewModel *m : {&model, &other}) {
        m->setSortOption(sort);
        m->setSearchText(QString::fromUtf8(search));
    }
    bool flip = false;
    for (auto _ : state) {
        // Alternating zones makes every record recompute its calendar values, as after a change
        // of every record.
        WarrantyViewModel &m = coldRecords && (flip = !flip) ? other : model;
        // All three passes cover the whole list of 10,000 in every iteration.
        benchmark::DoNotOptimize(m.filteredWarranties(warranties));
        benchmark::DoNotOptimize(m.statusCounts(warranties));
        benchmark::DoNotOptimize(m.healthPercentage(warranties));
    }
}

void BM_Recompute_ExpiryNoSearch(benchmark::State &state)
{
    recompute(state, WarrantyViewModel::SortOption::expiryDate, "", false);
}
void BM_Recompute_ExpirySearch(benchmark::State &state)
{
    recompute(state, WarrantyViewModel::SortOption::expiryDate, "té", false);
}
void BM_Recompute_NameNoSearch(benchmark::State &state)
{
    recompute(state, WarrantyViewModel::SortOption::name, "", false);
}
void BM_Recompute_PriceSearch(benchmark::State &state)
{
    recompute(state, WarrantyViewModel::SortOption::price, "a", false);
}
void BM_Recompute_ExpiryNoSearch_AllRecordsChanged(benchmark::State &state)
{
    recompute(state, WarrantyViewModel::SortOption::expiryDate, "", true);
}

BENCHMARK(BM_Recompute_ExpiryNoSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recompute_ExpirySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recompute_NameNoSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recompute_PriceSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recompute_ExpiryNoSearch_AllRecordsChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // French becomes the default locale before any benchmark runs, so locale-dependent work in the
    // model follows the same rules on every machine.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
