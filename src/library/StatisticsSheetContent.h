#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "library/WarrantyStatistics.h"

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

    // All warranties, newest purchase first, read at one instant of the clock.
    static StatisticsSheetContent of(const WarrantyList &warranties, const Clock &clock);
};

} // namespace kestrova
