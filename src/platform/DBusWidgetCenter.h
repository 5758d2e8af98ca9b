#pragma once

#include "platform/WidgetCenter.h"

#include <QDBusConnection>
#include <QString>

namespace kestrova {

// No widget ships on Linux; the reload request is a session-bus signal any reader may watch.
class DBusWidgetCenter final : public WidgetCenter {
public:
    explicit DBusWidgetCenter(QDBusConnection bus = QDBusConnection::sessionBus());

    void reloadAllTimelines() override;

    static const QString path;
    static const QString interface;
    static const QString signal;

private:
    QDBusConnection m_bus;
};

} // namespace kestrova
