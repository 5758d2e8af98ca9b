/*
 * Summarizes warranties at the clock's current moment, saves the summary under the suite path and
 * asks the widget center to reload every timeline.
 */
#include "core/WidgetPublisher.h"

namespace kestrova {

WidgetPublisher::WidgetPublisher(WidgetCenter &widgetCenter, QString suitePath, const Clock &clock)
    : m_widgetCenter(widgetCenter)
    , m_suitePath(std::move(suitePath))
    , m_clock(clock)
{
}

QString WidgetPublisher::defaultSuitePath()
{
    return WarrantyWidgetData::appGroupPath();
}

Result<> WidgetPublisher::updateWidgetData(const WarrantyList &warranties)
{
    return publish(WarrantyWidgetData::summarize(warranties, Moment::of(m_clock)));
}

Result<> WidgetPublisher::publish(const WarrantyWidgetData &summary)
{
    Result<> saved = summary.saveToAppGroup(m_suitePath);
    // The reload is requested before the result is returned, whether or not the save succeeded.
    m_widgetCenter.reloadAllTimelines();
    return saved;
}

} // namespace kestrova
