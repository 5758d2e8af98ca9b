#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "core/WarrantyWidgetData.h"
#include "platform/WidgetCenter.h"

#include <QString>

namespace kestrova {

// Writes the warranty summary to the shared suite and asks readers to reload it.
class WidgetPublisher {
public:
    explicit WidgetPublisher(WidgetCenter &widgetCenter, QString suitePath = defaultSuitePath(),
                             const Clock &clock = SystemClock::instance());

    // Computes, saves and asks for a reload, every time, also with no warranties.
    [[nodiscard]] Result<> updateWidgetData(const WarrantyList &warranties);
    // Saves a summary made elsewhere and asks for the reload, also when the save failed and the
    // last summary stays. It waits for the disk, so the interface thread leaves it to another.
    [[nodiscard]] Result<> publish(const WarrantyWidgetData &summary);

    static QString defaultSuitePath();

private:
    WidgetCenter &m_widgetCenter;
    QString m_suitePath;
    const Clock &m_clock;
};

} // namespace kestrova
