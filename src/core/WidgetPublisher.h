#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "platform/WidgetCenter.h"

#include <QString>

namespace kestrova {

// Writes the warranty summary to the shared suite and asks readers to reload it.
class WidgetPublisher {
public:
    explicit WidgetPublisher(WidgetCenter &widgetCenter, QString suitePath = defaultSuitePath(),
                             const Clock &clock = SystemClock::instance());

    // Computes, saves and asks for a reload, every time, also with no warranties.
    void updateWidgetData(const WarrantyList &warranties);

    static QString defaultSuitePath();

private:
    WidgetCenter &m_widgetCenter;
    QString m_suitePath;
    const Clock &m_clock;
};

} // namespace kestrova
