/*
 * Checks how the map service settings are read from the preferences file. When nothing is stored,
 * the search, tile and web addresses take their public defaults; stored values replace them, and
 * an emptied web address falls back to its default again. Also checks the user agent sent to these
 * services.
 */
#include "platform/maps/MapServiceSettings.h"
#include "platform/Preferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

TEST(MapServiceSettings, PublicServicesUnlessTheUserChoseOthers)
{
    QTemporaryDir dir;
    // A new file in a temporary directory has no stored values, so from() can give only the
    // defaults.
    Preferences preferences(dir.filePath(QStringLiteral("settings.ini")));
    MapServiceSettings settings = MapServiceSettings::from(preferences);
    EXPECT_EQ(settings.searchAddress, QUrl(QStringLiteral("https://overpass-api.de/api/interpreter")));
    EXPECT_EQ(settings.tileTemplate, QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    EXPECT_EQ(settings.webAddress, QUrl(QStringLiteral("https://maps.google.com")));

    preferences.setValue(QString::fromLatin1(MapServiceSettings::kSearchAddress),
                         QStringLiteral("http://127.0.0.1:9/i"));
    preferences.setValue(QString::fromLatin1(MapServiceSettings::kTileTemplate),
                         QStringLiteral("http://t/{z}/{x}/{y}"));
    preferences.setValue(QString::fromLatin1(MapServiceSettings::kWebAddress), QString());
    // from() reads the preferences again on each call, so the changed values appear in this second
    // result.
    settings = MapServiceSettings::from(preferences);
    EXPECT_EQ(settings.searchAddress, QUrl(QStringLiteral("http://127.0.0.1:9/i")));
    EXPECT_EQ(settings.tileTemplate, QStringLiteral("http://t/{z}/{x}/{y}"));
    // An emptied setting falls back to the public site rather than to no site at all.
    EXPECT_EQ(settings.webAddress, QUrl(QStringLiteral("https://maps.google.com")));
}

TEST(MapServiceSettings, NamesKestrovaAndItsVersion)
{
    // The agent names the program and does not pose as a browser.
    EXPECT_TRUE(MapServiceSettings::userAgent().startsWith("Kestrova/"));
    EXPECT_FALSE(MapServiceSettings::userAgent().contains("Mozilla"));
}

} // namespace
} // namespace kestrova::test
