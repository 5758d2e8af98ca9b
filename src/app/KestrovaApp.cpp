#include "app/KestrovaApp.h"

#include "app/DesktopIntegration.h"
#include "app/ThemePalette.h"
#include "core/ColorScheme.h"
#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "library/SettingsView.h"
#include "platform/DesktopAppearance.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "platform/WarrantyStore.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleFactory>

#include <cstdio>

namespace kestrova {

namespace {

// Stand-in until the library window lands: the stored warranties by name, newest purchase first.
void fillList(QListWidget *list, const WarrantyRepository &repository)
{
    list->clear();
    for (const WarrantyPtr &w : repository.warranties())
        list->addItem(w->name());
}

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
    StoreStartup::Outcome outcome = StoreStartup::openSharedStore(
        [&](StoreConfiguration configuration) { return WarrantyStore::open(configuration, directory); },
        [&](const QString &key, const std::optional<QString> &value) {
            if (value)
                preferences->setValue(key, *value);
            else
                preferences->remove(key);
        });
    preferences->sync();
    if (!outcome.store) {
        reportFatal(outcome.fatalError);
        return nullptr;
    }
    auto repository = std::make_unique<WarrantyRepository>(std::move(outcome.store));
    return std::unique_ptr<KestrovaApp>(new KestrovaApp(std::move(preferences), std::move(repository)));
}

KestrovaApp::KestrovaApp(std::unique_ptr<Preferences> preferences, std::unique_ptr<WarrantyRepository> repository)
    : m_preferences(std::move(preferences))
    , m_repository(std::move(repository))
    , m_appearance(std::make_unique<PortalDesktopAppearance>())
    , m_desktop(std::make_unique<DesktopIntegration>(*m_repository, *m_preferences))
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    applyTheme();
    connect(m_preferences.get(), &Preferences::appThemeChanged, this, &KestrovaApp::applyTheme);
    connect(m_appearance.get(), &DesktopAppearance::preferenceChanged, this, &KestrovaApp::applyTheme);
}

KestrovaApp::~KestrovaApp() = default;

void KestrovaApp::reportFatal(const QString &error)
{
    std::fprintf(stderr, "Fatal error: no store could be opened: %s\n", qPrintable(error));
    QMessageBox::critical(nullptr, QStringLiteral("Kestrova"),
                          QString::fromUtf8("Kestrova ne peut pas ouvrir ses données et va se fermer.\n\n")
                              + error);
}

void KestrovaApp::applyTheme()
{
    const ColorScheme scheme = effectiveColorScheme(m_preferences->appTheme(), m_appearance->preference());
    QApplication::setPalette(themePalette(scheme));
}

void KestrovaApp::showMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<QMainWindow>();
        m_mainWindow->setWindowTitle(QStringLiteral("Kestrova"));
        m_mainWindow->resize(1200, 800);
        auto *list = new QListWidget;
        m_mainWindow->setCentralWidget(list);
        fillList(list, *m_repository);
        connect(m_repository.get(), &WarrantyRepository::changed, list,
                [list, this] { fillList(list, *m_repository); });
        QMenu *menu = m_mainWindow->menuBar()->addMenu(QStringLiteral("Kestrova"));
        QAction *settings = menu->addAction(QString::fromUtf8("Réglages…"), this, &KestrovaApp::showSettingsWindow);
        // Qt binds Preferences to Ctrl+, on macOS only; Linux desktops have no common binding.
        settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        menu->addAction(QStringLiteral("Quitter"), qApp, &QApplication::quit)->setShortcut(QKeySequence::Quit);
    }
    m_mainWindow->show();
}

void KestrovaApp::handleLaunch(const QStringList &arguments, const QString &workingDirectory)
{
    showMainWindow();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    emit launchReceived(arguments, workingDirectory);
}

void KestrovaApp::showSettingsWindow()
{
    if (!m_settingsWindow)
        m_settingsWindow = makeSettingsWindow(*m_preferences);
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

} // namespace kestrova
