/*
 * Builds Qt Charts QChart objects for the status donut, the category bar chart and the monthly
 * area chart. All three start from emptyChart and style their axes with styleAxis. Value axes come
 * from zeroBasedAxis. labelsCollide decides both whether category names are tilted and whether
 * categoryHeight grows. Every chart is created with new and has no parent, so the caller takes
 * ownership.
 */
#include "library/StatisticsCharts.h"

#include "ui/Typography.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

// The common base has transparent backgrounds, no legend, no margins, locale-formatted numbers and
// no animation.
QChart *emptyChart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

void styleAxis(QAbstractAxis *axis, TextStyle style, NamedColor labels)
{
    const Theme &theme = Theme::instance();
    axis->setLabelsFont(Typography::font(style));
    axis->setLabelsColor(theme[labels]);
    axis->setLinePenColor(theme[NamedColor::Border]);
    axis->setGridLineColor(theme[NamedColor::Border]);
    axis->setMinorGridLineVisible(false);
}

// A value axis from 0 to a round number above the largest value.
QValueAxis *zeroBasedAxis(double largest, bool whole)
{
    auto *axis = new QValueAxis;
    styleAxis(axis, TextStyle::Caption2, NamedColor::TextTertiary);
    // Labels show no decimals, on both count and value axes.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // For counts up to 5, each integer gets a tick. For example, a largest value of 3 gives a
    // range of 0–3 with 4 ticks, and a largest value of 0 gives 0–1 with 2 ticks.
    if (whole && largest <= 5) {
        // Counts: one tick per unit, so no tick falls between two integers.
        const int top = std::max(1, static_cast<int>(std::ceil(largest)));
        axis->setRange(0, top);
        axis->setTickCount(top + 1);
        return axis;
    }
    // A largest value of 0 becomes 1 so the range is never empty. applyNiceNumbers can move the
    // minimum, so it is pinned back to 0 afterwards.
    axis->setRange(0, largest > 0 ? largest : 1);
    axis->applyNiceNumbers();
    axis->setMin(0);
    return axis;
}

QFont categoryFont()
{
    return Typography::font(TextStyle::Caption2);
}

// Names too wide for an even share of the plot are tilted instead of cut.
bool labelsCollide(const QList<CategoryEntry> &entries)
{
    // A plot width of 480 points is assumed when measuring names.
    constexpr int kPlotWidth = 480;
    const QFontMetrics metrics(categoryFont());
    // With 6 categories each one gets 80 points, so a 75-point name plus its 8-point margin
    // exceeds the share. The max(1) avoids dividing by zero; an empty list never collides.
    const int share = kPlotWidth / std::max<int>(1, entries.size());
    return std::any_of(entries.cbegin(), entries.cend(), [&](const CategoryEntry &entry) {
        return metrics.horizontalAdvance(entry.name) + 8 > share;
    });
}

} // namespace

QChart *StatisticsCharts::statusChart(const QList<StatusEntry> &entries)
{
    QChart *chart = emptyChart();
    const Theme &theme = Theme::instance();
    auto *series = new QPieSeries;
    // A hole of half the radius turns the pie into a ring.
    series->setHoleSize(0.5);
    series->setPieSize(0.95);
    for (const auto &entry : entries) {
        QPieSlice *slice = series->append(entry.status, static_cast<qreal>(entry.count));
        slice->setColor(theme[entry.color]);
        // A stroke in the card's colour opens the gap between neighbouring sectors.
        slice->setBorderColor(theme[NamedColor::CardBackground]);
        // A single slice gets no border, so the full ring is not split by a gap.
        slice->setBorderWidth(entries.size() > 1 ? 2 : 0);
        slice->setLabelVisible(false);
    }
    chart->addSeries(series);
    return chart;
}

QChart *StatisticsCharts::categoryChart(const QList<CategoryEntry> &entries)
{
    QChart *chart = emptyChart();
    // With no entries the chart has no series and no axes.
    if (entries.isEmpty())
        return chart;
    const Theme &theme = Theme::instance();
    auto *set = new QBarSet(QStringLiteral("Nombre"));
    QStringList names;
    qint64 largest = 0;
    for (const auto &entry : entries) {
        set->append(static_cast<qreal>(entry.count));
        names.append(entry.name);
        largest = std::max(largest, entry.count);
    }
    // In bounding-box mode the gradient runs over each bar's own height, from 15% lighter at the
    // top to the base colour at the bottom.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, theme[NamedColor::StatusActive].lighter(115));
    gradient.setColorAt(1, theme[NamedColor::StatusActive]);
    set->setBrush(gradient);
    set->setPen(Qt::NoPen);

    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.6);
    chart->addSeries(series);

    auto *x = new QBarCategoryAxis;
    x->append(names);
    styleAxis(x, TextStyle::Caption2, NamedColor::TextTertiary);
    x->setGridLineVisible(false);
    x->setLineVisible(false);
    // Colliding names stand vertically; categoryHeight gives the chart the extra height they then
    // need.
    x->setLabelsAngle(labelsCollide(entries) ? -90 : 0);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);

    // true selects the per-integer ticks, since bar values are counts.
    QValueAxis *y = zeroBasedAxis(static_cast<double>(largest), true);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

QChart *StatisticsCharts::monthlyChart(const QList<MonthEntry> &entries)
{
    QChart *chart = emptyChart();
    if (entries.isEmpty())
        return chart;
    const Theme &theme = Theme::instance();
    const QColor accent = theme[NamedColor::StatusActive];

    // Both series get the same points: upper becomes the area's top edge (filled down to the axis,
    // with no pen), and line draws the stroke over it.
    auto *upper = new QLineSeries;
    auto *line = new QLineSeries;
    double largest = 0;
    for (const auto &entry : entries) {
        // QDateTimeAxis positions points by milliseconds since the epoch.
        const qreal x = static_cast<qreal>(entry.month.toMSecsSinceEpoch());
        upper->append(x, entry.value);
        line->append(x, entry.value);
        largest = std::max(largest, entry.value);
    }
    auto *area = new QAreaSeries(upper);
    QLinearGradient fill(0, 0, 0, 1);
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, withAlpha(accent, 0.3));
    fill.setColorAt(1, withAlpha(accent, 0.05));
    area->setBrush(fill);
    area->setPen(Qt::NoPen);
    // The flat cap and miter join with a limit of 10 keep corners sharp at steep month-to-month
    // changes.
    QPen stroke(accent, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stroke.setMiterLimit(10);
    line->setPen(stroke);
    chart->addSeries(area);
    chart->addSeries(line);

    auto *x = new QDateTimeAxis;
    styleAxis(x, TextStyle::Caption2, NamedColor::TextTertiary);
    x->setFormat(QStringLiteral("MMM yyyy"));
    const QDateTime first = entries.first().month;
    const QDateTime last = entries.last().month;
    // A single month still needs a span to be drawn across.
    x->setRange(first == last ? first.addDays(-15) : first, first == last ? last.addDays(15) : last);
    // The tick count follows the number of entries but stays between 2 and 6; 12 months give 6
    // ticks and 1 month gives 2.
    x->setTickCount(std::clamp<int>(entries.size(), 2, 6));
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);

    // false lets the axis pick nice numbers, since the values are amounts rather than counts.
    QValueAxis *y = zeroBasedAxis(largest, false);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series :
         {static_cast<QAbstractSeries *>(area), static_cast<QAbstractSeries *>(line)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}

} // namespace kestrova

namespace kestrova {

// Without collisions the height stays at kHeight. Otherwise it is three times the longest name
// plus one line: a 120-point name with a 15-point line gives 405.
int StatisticsCharts::categoryHeight(const QList<CategoryEntry> &entries)
{
    if (!labelsCollide(entries))
        return kHeight;
    const QFontMetrics metrics(categoryFont());
    int longest = 0;
    for (const CategoryEntry &entry : entries)
        longest = std::max(longest, metrics.horizontalAdvance(entry.name));
    // Qt Charts gives axis labels about a third of the chart's height.
    return std::max(kHeight, (longest + metrics.height()) * 3);
}

} // namespace kestrova
