#pragma once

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
};

} // namespace kestrova
