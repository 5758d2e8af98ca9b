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

void WidgetPublisher::updateWidgetData(const WarrantyList &warranties)
{
    publish(WarrantyWidgetData::summarize(warranties, Moment::of(m_clock)));
}

void WidgetPublisher::publish(const WarrantyWidgetData &summary)
{
    summary.saveToAppGroup(m_suitePath);
    m_widgetCenter.reloadAllTimelines();
}

} // namespace kestrova
