/*
 * Fills ManualFinderSettings from the preferences, starting from its defaults. Each field is
 * replaced only when its stored value is usable, through one read overload per field type. Strings
 * must be non-empty. URLs must also parse in strict mode. Time-outs must be positive integers and
 * are then clamped to the allowed range.
 */
#include "detail/ManualFinderSettings.h"

#include "platform/Preferences.h"

#include <algorithm>

namespace kestrova {

namespace {

void read(const Preferences &preferences, const char *key, QString &field)
{
    // A missing or empty preference keeps the default, so a preference can never blank a string
    // field.
    if (const auto value = preferences.value(QLatin1String(key)); value && !value->toString().isEmpty())
        field = value->toString();
}

void read(const Preferences &preferences, const char *key, QUrl &field)
{
    QString text;
    read(preferences, key, text);
    // Empty text means the key was absent or empty; text that does not parse strictly also leaves
    // the default URL.
    if (const QUrl url(text, QUrl::StrictMode); !text.isEmpty() && url.isValid())
        field = url;
}

void read(const Preferences &preferences, const char *key, std::chrono::milliseconds &field)
{
    bool ok = false;
    const auto value = preferences.value(QLatin1String(key));
    // Non-numeric text leaves ok false and keeps the default. For example, "500" is raised to
    // 1000, "999999999" is cut to 600000, and "0" or "-5" is ignored rather than clamped.
    const qint64 milliseconds = value ? value->toLongLong(&ok) : 0;
    // Beyond the range a value is a slip: 4294967296 would even wrap to 0 in Qt's timers.
    if (ok && milliseconds > 0)
        field = std::clamp(std::chrono::milliseconds(milliseconds), ManualFinderSettings::minTimeout,
                           ManualFinderSettings::maxTimeout);
}

} // namespace

// lookupDeadline, downloadDeadline, downloadLimit, pageLimit and maxRedirects are not read here
// and always keep their defaults.
ManualFinderSettings ManualFinderSettings::from(const Preferences &preferences)
{
    ManualFinderSettings settings;
    read(preferences, "manualCatalogueEndpoint", settings.catalogueEndpoint);
    read(preferences, "manualCatalogueAccount", settings.catalogueAccount);
    read(preferences, "manualDuckDuckGoEndpoint", settings.duckDuckGoEndpoint);
    read(preferences, "manualGoogleEndpoint", settings.googleEndpoint);
    read(preferences, "manualWebSearchPage", settings.webSearchPage);
    read(preferences, "manualDuckDuckGoUserAgent", settings.duckDuckGoUserAgent);
    read(preferences, "manualDuckDuckGoAccept", settings.duckDuckGoAccept);
    read(preferences, "manualDuckDuckGoAcceptLanguage", settings.duckDuckGoAcceptLanguage);
    read(preferences, "manualGoogleUserAgent", settings.googleUserAgent);
    read(preferences, "manualGoogleAccept", settings.googleAccept);
    read(preferences, "manualGoogleAcceptLanguage", settings.googleAcceptLanguage);
    read(preferences, "manualCatalogueTimeout", settings.catalogueTimeout);
    read(preferences, "manualResultPageTimeout", settings.resultPageTimeout);
    read(preferences, "manualDownloadTimeout", settings.downloadTimeout);
    return settings;
}

} // namespace kestrova
