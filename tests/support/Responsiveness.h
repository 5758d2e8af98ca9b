#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace kestrova::test {

// Resident memory of this process.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// How the interface thread fared while waiting for something: the longest time it did not
// turn its event loop, the most memory the process held, and how long the wait took.
struct Watch {
    bool done = false;
    qint64 elapsedMs = 0;
    qint64 longestStallMs = 0;
    qint64 residentGrowthBytes = 0;
};

inline Watch watchUntil(const std::function<bool()> &done, int timeoutMs)
{
    Watch watch;
    const qint64 before = residentBytes();
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    total.start();
    sinceTick.start();
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        watch.longestStallMs = std::max(watch.longestStallMs, sinceTick.restart());
        watch.residentGrowthBytes = std::max(watch.residentGrowthBytes, residentBytes() - before);
    });
    ticker.start();
    watch.done = QTest::qWaitFor(done, timeoutMs);
    watch.elapsedMs = total.elapsed();
    return watch;
}

// The limits a hostile document must stay within while the window waits for it. The stall bound
// separates a fault (the thread held for the whole document, seconds on end) from a busy machine
// (a loaded CI runner delays a turn of the event loop by a few hundred milliseconds); the
// interface thread's fine figures are measured by the benchmarks.
constexpr qint64 maxStallMs = 1000;
constexpr qint64 maxResidentGrowth = 300LL * 1024 * 1024;
constexpr int maxAnswerMs = 15'000;

// Timing is checked in the optimised build; the sanitizers slow the interface thread itself.
#ifdef KESTROVA_SANITIZED_BUILD
constexpr bool timingChecked = false;
#else
constexpr bool timingChecked = true;
#endif

inline void expectWithinLimits(const Watch &watch)
{
    ASSERT_TRUE(watch.done) << "no answer within " << maxAnswerMs << " ms";
    ::testing::Test::RecordProperty("elapsedMs", int(watch.elapsedMs));
    ::testing::Test::RecordProperty("longestStallMs", int(watch.longestStallMs));
    ::testing::Test::RecordProperty("residentGrowthMB", int(watch.residentGrowthBytes >> 20));
    EXPECT_LE(watch.residentGrowthBytes, maxResidentGrowth);
    EXPECT_TRUE(!timingChecked || watch.longestStallMs <= maxStallMs) << watch.longestStallMs << " ms";
}

} // namespace kestrova::test
