#pragma once

#include <functional>

namespace kestrova::bench {

// The body of main() for benchmarks that show windows: the application's heap tuning, an
// offscreen QApplication in French, then `prepare` (a look to apply, say) and every benchmark.
int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {});

} // namespace kestrova::bench
