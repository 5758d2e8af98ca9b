#include "WindowBenchmarks.h"

#include "platform/HeapTuning.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace kestrova::bench {

int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &prepare)
{
    // As the application does: a window's buffers are otherwise fresh mappings on every paint.
    keepLargeBuffersOnTheHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kestrova::bench
