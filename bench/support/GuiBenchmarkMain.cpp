// main() for benchmarks that draw or read pictures: a GUI application without a display.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // These benchmarks are read side by side, and the machine's speed drifts while they run:
    // the repetitions of all of them are mixed in a random order, so that a drift falls on
    // each alike. A flag given on the command line still has the last word.
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleaved);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
