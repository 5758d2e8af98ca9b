#pragma once

#include "library/WarrantyStatistics.h"

#include <QList>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace kestrova {

// The three charts of the statistics sheet, in the theme's colours and fonts, numbers and
// month names in the current locale. An empty series gives a chart with nothing drawn.
class StatisticsCharts {
public:
    static QChart *statusChart(const QList<StatusEntry> &entries);
    static QChart *categoryChart(const QList<CategoryEntry> &entries);
    static QChart *monthlyChart(const QList<MonthEntry> &entries);

    // 200 points, and room for the names when the category axis stands them upright.
    static int height(const QChart *chart);
};

} // namespace kestrova
