/*
 * Builds the maps service addresses from stored preferences, each key falling back to its built-in
 * default, and gives the User-Agent sent to those services.
 */
#include "platform/maps/MapServiceSettings.h"

#include "platform/Preferences.h"

namespace kestrova {

MapServiceSettings MapServiceSettings::from(const Preferences &preferences)
{
    MapServiceSettings settings;
    // A key that is missing or holds empty text yields the fallback, so clearing a preference
    // brings back the built-in address.
    const auto text = [&](const char *key, const char *fallback) {
        const std::optional<QVariant> value = preferences.value(QString::fromLatin1(key));
        return value && !value->toString().isEmpty() ? value->toString() : QString::fromLatin1(fallback);
    };
    settings.searchAddress = QUrl(text(kSearchAddress, defaultSearchAddress));
    settings.tileTemplate = text(kTileTemplate, defaultTileTemplate);
    settings.webAddress = QUrl(text(kWebAddress, defaultWebAddress));
    return settings;
}

QByteArray MapServiceSettings::userAgent()
{
    return QByteArrayLiteral("Kestrova/" KESTROVA_VERSION " (warranty keeper for the Linux desktop)");
}

} // namespace kestrova
