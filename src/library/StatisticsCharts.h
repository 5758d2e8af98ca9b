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

    // 200 points, and for the categories room for their names when they stand upright.
    static constexpr int kHeight = 200;
    static int categoryHeight(const QList<CategoryEntry> &entries);
};

} // namespace kestrova
