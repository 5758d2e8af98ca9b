#pragma once

#include "platform/maps/PositionSource.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>

namespace kestrova {

// The desktop's location service, GeoClue2, asked for a city-level position.
class GeoCluePositionSource final : public PositionSource {
public:
    // GeoClue's accuracy levels: 4 is a city, enough to find shops in reach.
    static constexpr uint cityAccuracy = 4;

    // desktopId names the .desktop file, which the service shows when it asks the user.
    GeoCluePositionSource(QDBusConnection bus, QString desktopId,
                          std::chrono::milliseconds timeout = std::chrono::seconds(8));

    void requestPosition(QObject *context, Callback done) override;

private:
    QDBusConnection m_bus;
    QString m_desktopId;
    std::chrono::milliseconds m_timeout;
};

} // namespace kestrova
