#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace kestrova {

class Preferences;
class SegmentedControl;
class UrlOpener;

// The settings window: theme and storage state, reminders, and the about page. It only
// reads and writes preferences; whoever observes them (theme, reminders) does the rest, and
// what they write back (a refused permission turning reminders off) shows here at once.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    SettingsView(Preferences &preferences, UrlOpener &urlOpener, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }

private:
    QWidget *generalTab();
    QWidget *notificationsTab();
    QWidget *aboutTab();
    void applyLook();

    void showTheme();
    void showSyncStatus();
    void showNotifications();

    Preferences &m_preferences;
    UrlOpener &m_urlOpener;
    QTabWidget *m_tabs;
    SegmentedControl *m_theme = nullptr;
    QLabel *m_syncSymbol = nullptr;
    QLabel *m_syncText = nullptr;
    QWidget *m_syncRow = nullptr;
    QCheckBox *m_notificationsEnabled = nullptr;
    QWidget *m_leadTimeRow = nullptr;
    QComboBox *m_leadTime = nullptr;
};

} // namespace kestrova
