#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace kestrova::bench {

// The instant and zone every library benchmark reads.
inline const FixedClock &clock()
{
    static const QTimeZone paris("Europe/Paris");
    static const FixedClock fixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0), paris), paris);
    return fixed;
}

// The `i`th of a varied library named by `name`: every category, three stores and none, brands
// on two thirds, purchases spread over four years and three warranty lengths.
inline WarrantyPtr variedWarranty(int i, const QString &name)
{
    static const QStringList stores{QStringLiteral("Fnac"), QStringLiteral("Darty"), QString(),
                                    QStringLiteral("Boulanger")};
    const auto &categories = allWarrantyCategories();
    const QDateTime purchase = clock().now().addDays(-(i * 7) % 1500).addSecs(-i);
    std::optional<QString> brand;
    if (i % 3)
        brand = QStringLiteral("Marque %1").arg(i % 17);
    return Warranty::create({.name = name,
                             .category = categories[i % categories.size()],
                             .purchaseDate = purchase,
                             .warrantyMonths = 12 * (1 + i % 3),
                             .store = stores[i % stores.size()],
                             .price = 10.0 + i % 900,
                             .brand = brand},
                            clock());
}

inline double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The interface thread's time turning the event loop until `done`: the turns are summed, the
// waits between them (the thread idle, as in the application's loop, which paints at the
// screen's pace) are not.
inline double busyUntil(const std::function<bool()> &done)
{
    double busy = 0;
    QElapsedTimer turn;
    for (int turns = 0; turns < 50'000 && !done(); ++turns) {
        turn.start();
        QCoreApplication::processEvents();
        busy += elapsedMs(turn);
        if (!done())
            QThread::usleep(100);
    }
    return busy;
}

// Far beyond what a write takes on a loaded machine: a wait still going then has failed.
constexpr qint64 kDeadlineMs = 30'000;

// Turns the event loop until `done`; false once the deadline has passed without it.
inline bool turnUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kDeadlineMs)
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

// The interface thread's share of a change: the call and every turn of the event loop until
// it landed, the longest of those stretches, and the time until it landed.
struct Stretches {
    double interfaceMs = 0;
    double longestMs = 0;
    double totalMs = 0;
};

// Runs `change`, then turns the event loop until `landed`; none when it did not land before the
// deadline.
inline std::optional<Stretches> stretchesUntil(const std::function<void()> &change,
                                               const std::function<bool()> &landed)
{
    Stretches timing;
    QElapsedTimer total;
    total.start();
    QElapsedTimer stretch;
    stretch.start();
    change();
    timing.interfaceMs = timing.longestMs = elapsedMs(stretch);
    while (!landed()) {
        if (total.elapsed() > kDeadlineMs)
            return std::nullopt;
        QThread::usleep(200);
        stretch.restart();
        QCoreApplication::processEvents();
        const double ms = elapsedMs(stretch);
        timing.interfaceMs += ms;
        timing.longestMs = std::max(timing.longestMs, ms);
    }
    timing.totalMs = elapsedMs(total);
    return timing;
}

} // namespace kestrova::bench
