/*
 * Opens a failure alert when Preferences reports a refused write, over the window the callback
 * returns at that moment. The alert is held in a QPointer that clears when the box is destroyed,
 * so the next failure after it closes opens a new one.
 */
#include "library/SettingsWriteAlert.h"

#include "platform/Preferences.h"
#include "ui/AlertBox.h"

namespace kestrova {

SettingsWriteAlert::SettingsWriteAlert(Preferences &preferences, std::function<QWidget *()> window,
                                       QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_window(std::move(window))
{
    connect(&m_preferences, &Preferences::writeFailed, this, &SettingsWriteAlert::report);
}

QString SettingsWriteAlert::title()
{
    return QStringLiteral("Réglages non enregistrés");
}

void SettingsWriteAlert::reportEarlierRefusal()
{
    if (m_preferences.writeRefused())
        report();
}

void SettingsWriteAlert::report()
{
    // While an alert is still open, further failures are dropped.
    if (m_alert)
        return;
    m_alert = openFailureAlert(m_window(), title(), Preferences::notWrittenText(m_preferences.fileName()));
}

} // namespace kestrova
