#include "core/WidgetPublisher.h"

#include "core/WarrantyWidgetData.h"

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
    WarrantyWidgetData::summarize(warranties, Moment::of(m_clock)).saveToAppGroup(m_suitePath);
    m_widgetCenter.reloadAllTimelines();
}

} // namespace kestrova
