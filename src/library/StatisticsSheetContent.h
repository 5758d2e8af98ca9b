#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "library/WarrantyStatistics.h"

#include <optional>

namespace kestrova {

struct StatTileContent {
    QString title;
    QString value;
    QString icon;
    NamedColor color = NamedColor::StatusActive;
};

struct ExpirationRowContent {
    QString name;
    WarrantyCategory category = WarrantyCategory::other;
    QString dateText;
    QString remainingText;
    NamedColor accent = NamedColor::StatusActive;
};

// Everything the statistics sheet shows, as texts and series, computed at one instant.
struct StatisticsSheetContent {
    QList<StatTileContent> summaryTiles;
    QList<StatTileContent> detailTiles;
    QList<ExpirationRowContent> nextExpirations;
    QList<StatusEntry> statusData;
    QList<CategoryEntry> categoryData;
    QList<MonthEntry> monthlyValues;

    // The figures that grow with the library, worked out from the records alone, so that they
    // may be on another thread; the texts are made from them on the interface thread.
    struct Figures {
        struct Expiry {
            WarrantyPtr warranty;
            qint64 daysRemaining = 0;
        };
        double totalValue = 0;
        qsizetype count = 0;
        qint64 activeCount = 0;
        qint64 expiringSoonCount = 0;
        QString averageDuration;
        std::optional<double> highestPrice;
        QList<Expiry> nextExpirations;
        QList<StatusEntry> statusData;
        QList<CategoryEntry> categoryData;
        QList<MonthEntry> monthlyValues;
    };
    // All warranties, newest purchase first, at the instant `now` in the zone `zoneId` (a zone
    // object of the calling thread's own).
    static Figures figures(const WarrantyList &warranties, const QDateTime &now, const QByteArray &zoneId);
    // Dates are written in `zone`.
    static StatisticsSheetContent of(const Figures &figures, const QTimeZone &zone);

    // All warranties, newest purchase first, read at one instant of the clock.
    static StatisticsSheetContent of(const WarrantyList &warranties, const Clock &clock);
};

} // namespace kestrova
