#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QMainWindow;
class QWidget;

namespace kestrova {

class DesktopAppearance;
class DesktopIntegration;
class OpenRequestHandler;
class Preferences;
class QuitWhenSaved;
class SettingsWriteAlert;
class SheetFactory;
class WarrantyRepository;

// Start-up wiring: opens the store through its fallback chain, applies the theme and shows the
// windows. Decisions live in core and platform; this only connects them.
class KestrovaApp : public QObject {
    Q_OBJECT

public:
    // None when not even the in-memory store could be opened; the reason has then been printed
    // to standard error and shown to the user.
    static std::unique_ptr<KestrovaApp> create();
    ~KestrovaApp() override;

    Preferences &preferences() { return *m_preferences; }
    WarrantyRepository &repository() { return *m_repository; }

    void showMainWindow();
    // A later launch handed over by the single-instance socket, or this launch's own arguments.
    void handleLaunch(const QStringList &arguments, const QString &workingDirectory);
    void showSettingsWindow();

signals:
    // For the main window's OpenRequestHandler::handleLaunch.
    void launchReceived(const QStringList &arguments, const QString &workingDirectory);

private:
    KestrovaApp(std::unique_ptr<Preferences> preferences, std::unique_ptr<WarrantyRepository> repository);
    void applyTheme();
    // Where an alert about settings goes: the settings window while it is open.
    QWidget *settingsOrMainWindow() const;
    static void reportFatal(const QString &error);
    // The store's state, told once when the window has shown and the records were read, if it
    // is not usable.
    void reportStoreNotice();

    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<WarrantyRepository> m_repository;
    std::unique_ptr<DesktopAppearance> m_appearance;
    std::unique_ptr<DesktopIntegration> m_desktop;
    // The main window's sheets: the editor, the detail sheet with its tools, the statistics.
    std::unique_ptr<SheetFactory> m_sheets;
    std::unique_ptr<QMainWindow> m_mainWindow;
    // Acts on the main window's view model, so it goes first.
    std::unique_ptr<OpenRequestHandler> m_openRequests;
    std::unique_ptr<QWidget> m_settingsWindow;
    // Holds a quit while writes wait; over the main window, so it goes before it.
    std::unique_ptr<QuitWhenSaved> m_quit;
    std::unique_ptr<SettingsWriteAlert> m_settingsWriteAlert;
    bool m_reportedStoreNotice = false;
    bool m_reportedEarlierSettingsRefusal = false;
};

} // namespace kestrova
