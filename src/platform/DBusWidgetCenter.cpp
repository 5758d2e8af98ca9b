#include "platform/DBusWidgetCenter.h"

#include <QDBusMessage>

namespace kestrova {

const QString DBusWidgetCenter::path = QStringLiteral("/com/kestrova/Widgets");
const QString DBusWidgetCenter::interface = QStringLiteral("com.kestrova.Widgets");
const QString DBusWidgetCenter::signal = QStringLiteral("ReloadAllTimelines");

DBusWidgetCenter::DBusWidgetCenter(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void DBusWidgetCenter::reloadAllTimelines()
{
    // Without a bus there is nobody to tell; the summary on disk is what matters.
    if (m_bus.isConnected())
        m_bus.send(QDBusMessage::createSignal(path, interface, signal));
}

} // namespace kestrova
