#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QMessageBox;
class QWidget;

namespace kestrova {

class Preferences;

// Says in the window that the settings file refused a write: what was set holds only until
// Kestrova closes. One alert at a time, however many writes are refused while it is open.
class SettingsWriteAlert final : public QObject {
    Q_OBJECT

public:
    // `window` gives the window the alert opens over when it is said.
    SettingsWriteAlert(Preferences &preferences, std::function<QWidget *()> window,
                       QObject *parent = nullptr);

    // A refusal that came before the window was there, at start-up, said now.
    void reportEarlierRefusal();

    static QString title();
    QMessageBox *openAlert() const { return m_alert; }

private:
    void report();

    Preferences &m_preferences;
    std::function<QWidget *()> m_window;
    QPointer<QMessageBox> m_alert;
};

} // namespace kestrova
