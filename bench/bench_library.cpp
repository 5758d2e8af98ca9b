// The library window with 5,000 and 10,000 warranties: start to first paint, opening the
// statistics sheet, and the redraw after each change of filter, category, sort and search, and
// after scrolling. Everything measured runs on the interface thread.
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/ContentView.h"
#include "library/MainWindow.h"
#include "library/SheetFactory.h"
#include "library/StatisticsView.h"
#include "library/WarrantyGridView.h"
#include "platform/Preferences.h"
#include "support/PlainSheets.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QLocale>
#include <QScrollBar>
#include <QTemporaryDir>

#include <map>

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

const FixedClock &clock()
{
    static const QTimeZone paris("Europe/Paris");
    static const FixedClock fixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0), paris), paris);
    return fixed;
}

// A store file on disk with `count` varied warranties, written once per run.
struct Library {
    explicit Library(int count)
    {
        auto repository = openRepository();
        const QStringList stores{QStringLiteral("Fnac"), QStringLiteral("Darty"), QString(),
                                 QStringLiteral("Boulanger")};
        const auto &categories = allWarrantyCategories();
        for (int i = 0; i < count; ++i) {
            const QDateTime purchase = clock().now().addDays(-(i * 7) % 1500).addSecs(-i);
            std::optional<QString> brand;
            if (i % 3)
                brand = QStringLiteral("Marque %1").arg(i % 17);
            repository->insert(Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                                                 .category = categories[i % categories.size()],
                                                 .purchaseDate = purchase,
                                                 .warrantyMonths = 12 * (1 + i % 3),
                                                 .store = stores[i % stores.size()],
                                                 .price = 10.0 + i % 900,
                                                 .brand = brand},
                                                clock()));
        }
        if (const StoreResult<> saved = repository->save(); !saved)
            qFatal("cannot write the benchmark store: %s", qPrintable(saved.error().technicalCause()));
    }

    std::unique_ptr<WarrantyRepository> openRepository() const
    {
        StoreOpening opening = WarrantyStore::openOnDisk(directory.path());
        if (!opening)
            qFatal("cannot open the benchmark store: %s", qPrintable(opening.error().description()));
        return std::make_unique<WarrantyRepository>(std::move(*opening));
    }

    QTemporaryDir directory;
};

Library &library(int count)
{
    static std::map<int, std::unique_ptr<Library>> libraries;
    auto &slot = libraries[count];
    if (!slot)
        slot = std::make_unique<Library>(count);
    return *slot;
}

struct Window {
    explicit Window(int count)
        : repository(library(count).openRepository())
        , preferences(library(count).directory.filePath(QStringLiteral("p.ini")))
        , sheets(clock())
        , window(*repository, preferences, sheets, clock())
    {
        window.show();
        QCoreApplication::processEvents();
    }

    // What the user waits for: the grid's visible cards painted.
    void paintGrid() { window.contentView().grid()->grab(); }

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    test::PlainSheets sheets;
    MainWindow window;
};

int count(const benchmark::State &state)
{
    return int(state.range(0));
}

void StartToFirstPaint(benchmark::State &state)
{
    library(count(state));
    for (auto _ : state) {
        Window window(count(state));
        window.window.grab();
        benchmark::DoNotOptimize(window.window.controller().warranties().size());
    }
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
