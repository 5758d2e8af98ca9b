#include "app/KestrovaApp.h"

#include "app/ApplicationSheets.h"
#include "app/DesktopIntegration.h"
#include "app/QuitWhenSaved.h"
#include "core/ColorScheme.h"
#include "core/OpenRequestHandler.h"
#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/MainWindow.h"
#include "library/SettingsView.h"
#include "library/SettingsWriteAlert.h"
#include "library/SheetFactory.h"
#include "platform/DesktopAppearance.h"
#include "platform/Diagnostics.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "ui/AlertBox.h"
#include "ui/AppStyle.h"
#include "ui/ReturnPress.h"
#include "ui/SheetPresentation.h"
#include "ui/Theme.h"
#include "ui/Typography.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace kestrova {

namespace {

std::unique_ptr<QWidget> makeSettingsWindow(Preferences &preferences)
{
    // Stateless: it only hands addresses to the desktop.
    static DesktopUrlOpener browser;
    return std::make_unique<SettingsView>(preferences, browser);
}

} // namespace

std::unique_ptr<KestrovaApp> KestrovaApp::create()
{
    auto preferences = std::make_unique<Preferences>();
    const QString directory = WarrantyStore::defaultDirectory();
    // Kept by the repository to record a failed read of its records: the preferences outlive it.
    const StoreStartup::WritePreference writePreference =
        [settings = preferences.get()](const QString &key, const std::optional<QString> &value) {
            if (value)
                settings->setValue(key, *value);
            else
                settings->remove(key);
        };
    Result<std::unique_ptr<WarrantyRepository>> repository = StoreStartup::openRepositoryLoadingInBackground(
        [&](StoreConfiguration configuration) {
            return describedOpening(WarrantyStore::open(configuration, directory));
        },
        writePreference, {.zone = SystemClock::instance().timeZone()});
    // The store's state is kept in memory too and said in the window; the file only carries it on.
    if (const Result<> synced = preferences->sync(); !synced)
        warning(synced.error().description);
    if (!repository) {
        reportFatal(repository.error().description);
        return nullptr;
    }
    return std::unique_ptr<KestrovaApp>(new KestrovaApp(std::move(preferences), std::move(*repository)));
}

KestrovaApp::KestrovaApp(std::unique_ptr<Preferences> preferences,
                         std::unique_ptr<WarrantyRepository> repository)
    : m_preferences(std::move(preferences))
    , m_repository(std::move(repository))
    , m_appearance(std::make_unique<PortalDesktopAppearance>())
    , m_desktop(std::make_unique<DesktopIntegration>(*m_repository, *m_preferences,
                                                     [this] { handleLaunch({}, QDir::rootPath()); }))
    , m_sheets(std::make_unique<ApplicationSheets>(*m_repository, *m_preferences))
{
    QApplication::setStyle(new AppStyle);
    ReturnPress::install(*QCoreApplication::instance());
    Typography::installApplicationFont();
    applyTheme();
    connect(m_preferences.get(), &Preferences::appThemeChanged, this, &KestrovaApp::applyTheme);
    connect(m_appearance.get(), &DesktopAppearance::preferenceChanged, this, &KestrovaApp::applyTheme);
    connect(&m_desktop->reminders(), &ReminderCoordinator::remindersRefused, this, [this] {
        // Over the window where reminders were switched on.
        openFailureAlert(settingsOrMainWindow(), ReminderCoordinator::refusedTitle(),
                         ReminderCoordinator::refusedText());
    });
    m_settingsWriteAlert =
        std::make_unique<SettingsWriteAlert>(*m_preferences, [this] { return settingsOrMainWindow(); });
}

QWidget *KestrovaApp::settingsOrMainWindow() const
{
    return m_settingsWindow && m_settingsWindow->isVisible() ? m_settingsWindow.get() : m_mainWindow.get();
}

KestrovaApp::~KestrovaApp() = default;

void KestrovaApp::reportFatal(const QString &error)
{
    warning(QStringLiteral("Fatal error: no store could be opened: ") + error);
    QMessageBox::critical(nullptr, QStringLiteral("Kestrova"),
                          QString::fromUtf8("Kestrova ne peut pas ouvrir ses données et va se fermer.\n\n") +
                              error);
}

void KestrovaApp::applyTheme()
{
    const ColorScheme scheme = effectiveColorScheme(m_preferences->appTheme(), m_appearance->preference());
    Theme::instance().setScheme(scheme);
}

void KestrovaApp::showMainWindow()
{
    if (!m_mainWindow) {
        ContentController::Hooks hooks;
        hooks.handlePendingIntentActions = [this] {
            if (m_openRequests)
                m_openRequests->handlePendingIntentActions();
        };
        hooks.updateWidgetData = [this] { m_desktop->publishSummary(); };
        // The set's changes reach the summary and the reminders through the repository, edits included.
        auto window = std::make_unique<MainWindow>(*m_repository, *m_preferences, *m_sheets,
                                                   SystemClock::instance(), hooks);
        m_openRequests = std::make_unique<OpenRequestHandler>(window->viewModel(), *m_preferences);
        ContentController *controller = &window->controller();
        connect(m_openRequests.get(), &OpenRequestHandler::importedReceiptData, controller,
                [controller](const QByteArray &bytes) { controller->setImportedReceiptData(bytes); });
        connect(this, &KestrovaApp::launchReceived, m_openRequests.get(), &OpenRequestHandler::handleLaunch);
        connect(m_openRequests.get(), &OpenRequestHandler::openRefused, window.get(),
                [window = window.get()](const QString &message) { openNotOpenedAlert(window, message); });
        connect(window.get(), &MainWindow::settingsRequested, this, &KestrovaApp::showSettingsWindow);
        connect(&m_desktop->reminders(), &ReminderCoordinator::reminderNoticeChanged, window.get(),
                &MainWindow::setReminderNotice);
        connect(window.get(), &MainWindow::quitRequested, qApp, &QApplication::quit);
        m_quit = std::make_unique<QuitWhenSaved>(*m_repository, *window);
        m_mainWindow = std::move(window);
    }
    m_mainWindow->show();
    m_openRequests->setWindowShown(true);
    reportStoreNotice();
    // The start-up write of the store's state, refused before the window was there.
    if (!std::exchange(m_reportedEarlierSettingsRefusal, true))
        m_settingsWriteAlert->reportEarlierRefusal();
}

void KestrovaApp::reportStoreNotice()
{
    if (m_reportedStoreNotice)
        return;
    m_reportedStoreNotice = true;
    StoreStartup::whenNoticeKnown(
        *m_repository, this, [this](const std::optional<StoreStartup::Notice> &notice) {
            if (!notice)
                return;
            QMessageBox *box =
                makeAlert(m_mainWindow.get(), notice->title, notice->message,
                          QStringLiteral("exclamationmark.triangle.fill"), NamedColor::StatusExpired);
            box->setEscapeButton(box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole));
            // At a cold start the window may not be mapped yet: the alert waits for it.
            openSheet(*box);
        });
}

void KestrovaApp::handleLaunch(const QStringList &arguments, const QString &workingDirectory)
{
    showMainWindow();
    // A launch while a quit waits for the store wants the window: it stays.
    m_quit->cancel();
    // A sheet asked for by the launch waits for the window, which is restored after.
    emit launchReceived(arguments, workingDirectory);
    // Asked for from outside (a later launch, a link, a reminder): a minimised window comes back.
    WindowPlacement::bringForward(*m_mainWindow);
}

void KestrovaApp::showSettingsWindow()
{
    if (!m_settingsWindow)
        m_settingsWindow = makeSettingsWindow(*m_preferences);
    // Over the window it was asked from; where the person left it while it stays open.
    if (!m_settingsWindow->isVisible()) {
        if (m_mainWindow && m_mainWindow->isVisible())
            WindowPlacement::placeOver(*m_settingsWindow, *m_mainWindow);
        else
            WindowPlacement::fitToScreen(*m_settingsWindow);
    }
    WindowPlacement::bringForward(*m_settingsWindow);
}

} // namespace kestrova
