/*
 * Builds the repair-shop finder's services from map settings read once from the preferences. The
 * position source, place search, tile template, browser and maps links are kept as members and
 * handed out together by services().
 */
#include "app/RepairFinderServices.h"

#include "platform/maps/MapServiceSettings.h"

namespace kestrova {

// Delegates so that the settings are read only once for all the members.
RepairFinderServices::RepairFinderServices(const Preferences &preferences)
    : RepairFinderServices(MapServiceSettings::from(preferences))
{
}

RepairFinderServices::RepairFinderServices(const MapServiceSettings &settings)
    // The location service names the asking application by its .desktop file.
    : m_position(QDBusConnection::systemBus(), QStringLiteral("kestrova"))
    , m_search(settings.searchAddress, MapServiceSettings::userAgent())
    , m_tileTemplate(settings.tileTemplate)
    , m_links(settings.webAddress)
{
}

RepairServices RepairFinderServices::services()
{
    // The tile factory captures the template by value, so each call makes a new tile source
    // sharing the default disk cache directory.
    return {m_position, m_search,
            [tileTemplate = m_tileTemplate] {
                return std::make_unique<HttpTileSource>(tileTemplate, MapServiceSettings::userAgent(),
                                                        TileDiskCache::defaultDirectory());
            },
            m_browser, m_links};
}

} // namespace kestrova
