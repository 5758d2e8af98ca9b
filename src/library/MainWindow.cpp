#include "library/MainWindow.h"

#include "core/WarrantyRepository.h"
#include "library/ContentView.h"
#include "library/RememberedPlacement.h"
#include "platform/PersistenceStatus.h"
#include "platform/Preferences.h"
#include "ui/AlertBox.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

namespace kestrova {

namespace {
// Before the window is framed its borders are unknown; besides the title bar, Qt's own frame on
// Wayland has borders on the sides and below, which a maximised window's least size must leave
// room for.
constexpr QMargins kUnknownFrame = WindowPlacement::kDecorationAllowance + QMargins(4, 0, 4, 4);
} // namespace

MainWindow::MainWindow(WarrantyRepository &repository, Preferences &preferences, SheetFactory &sheets,
                       const Clock &clock, ContentController::Hooks hooks, QWidget *parent)
    : QMainWindow(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_viewModel(clock)
    , m_controller(m_viewModel, withStore(std::move(hooks)))
{
    setWindowTitle(QStringLiteral("Kestrova"));
    showRecords();
    m_view = new ContentView(m_controller, sheets, clock, this);
    setCentralWidget(m_view);

    connect(&repository, &WarrantyRepository::changed, this, &MainWindow::showRecords);
    connect(&repository, &WarrantyRepository::storedSetLoaded, this, &MainWindow::showRecords);
    connect(&repository, &WarrantyRepository::writingChanged, &m_storeBusy, &DelayedSign::setBusy);
    connect(&m_storeBusy, &DelayedSign::shownChanged, this, &MainWindow::showNotice);
    connect(&repository, &WarrantyRepository::changeRefused, this, &MainWindow::sayRefusal);
    showNotice();
    showPersistence();
    connect(&preferences, &Preferences::persistenceStatusChanged, this, &MainWindow::showPersistence);
    connect(&preferences, &Preferences::persistenceErrorChanged, this, &MainWindow::showPersistence);
    m_view->setViewMode(preferences.viewMode());
    connect(&preferences, &Preferences::viewModeChanged, this,
            [this] { m_view->setViewMode(m_preferences.viewMode()); });
    connect(m_view, &ContentView::viewModeChosen, &preferences, &Preferences::setViewMode);
    connect(m_view, &ContentView::settingsRequested, this, &MainWindow::settingsRequested);
    buildMenus();
    placeOnScreen();
}

// Quitting from the menu destroys the window without closing it.
MainWindow::~MainWindow()
{
    rememberGeometry();
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QAction *quit = file->addAction(QStringLiteral("Quitter"), this, &MainWindow::quitRequested);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *edit = menuBar()->addMenu(QString::fromUtf8("É&dition"));
    QAction *settings = edit->addAction(QString::fromUtf8("Réglages…"), this, &MainWindow::settingsRequested);
    // Qt binds Preferences to Ctrl+, on macOS only; Linux desktops have no common binding.
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

void MainWindow::placeOnScreen()
{
    const auto stored = m_preferences.value(QString::fromLatin1(kGeometryKey));
    const auto kept = stored ? RememberedPlacement::fromText(stored->toString()) : std::nullopt;
    const QScreen *opensOn = kept ? QGuiApplication::screenAt(kept->normalGeometry().center()) : nullptr;
    if (!opensOn)
        opensOn = screen();
    if (!opensOn)
        return;
    // Remembered at another scale or on a larger screen, it may not fit this one, maximised or not:
    // a maximised window comes back to its floating size when the person restores it.
    const QRect available = WindowPlacement::freeArea(*opensOn);
    // A maximised window that its frame makes larger than the screen is refused (Wayland); a
    // floating one is brought within the screen again once framed.
    const bool maximised = kept && kept->maximised();
    fitColumns(available, maximised ? kUnknownFrame : WindowPlacement::kDecorationAllowance);
    const auto placement =
        RememberedPlacement::restore(kept, available, opensOn->devicePixelRatio(), minimumSize());
    setGeometry(placement.geometry);
    if (placement.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::fitColumns(QRect available, QMargins decoration)
{
    const QSize room = WindowPlacement::room(available, decoration);
    m_view->fitColumnsTo(room.width());
    // The window's least size follows at once, before a geometry is set within the room.
    layout()->activate();
    // Whatever the columns still want, the window can be made as small as the room: a Wayland
    // compositor closes a client whose maximised window is larger than the screen.
    if (minimumWidth() > room.width() || minimumHeight() > room.height())
        setMinimumSize(minimumSize().boundedTo(room));
}

bool MainWindow::isFloating() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

void MainWindow::keepFrameOnScreen()
{
    if (m_frameKept)
        return;
    keepFrameWithinScreen();
}

void MainWindow::keepFrameWithinScreen()
{
    if (!isVisible() || !isFloating())
        return;
    const QRect framed = frameGeometry();
    const QRect client = geometry();
    // Until the window manager has framed the window, its title bar and borders are unknown.
    if (framed == client || !screen())
        return;
    m_frameKept = true;
    const QMargins frame(client.left() - framed.left(), client.top() - framed.top(),
                         framed.right() - client.right(), framed.bottom() - client.bottom());
    const QRect available = WindowPlacement::freeArea(*screen());
    fitColumns(available, frame);
    const QRect kept = WindowPlacement::keptWithin(client, available, frame);
    if (kept != client)
        setGeometry(kept);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The frame is known once the window manager has mapped the window, which the window hears
    // as an expose; the widget is not told.
    if (QWindow *handle = windowHandle())
        handle->installEventFilter(this);
}

bool MainWindow::event(QEvent *event)
{
    const QSize least = minimumSize();
    const bool handled = QMainWindow::event(event);
    // The header taking another line grows the window's least size after it was placed, and Qt
    // grows the window downward: it comes back within the screen, as when it was first framed.
    if (event->type() == QEvent::LayoutRequest && m_frameKept && minimumSize() != least)
        keepFrameWithinScreen();
    return handled;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::Move))
        keepFrameOnScreen();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::rememberGeometry()
{
    const bool maximised = windowState() & Qt::WindowMaximized;
    const QRect normal = maximised ? normalGeometry() : geometry();
    const qreal scale = screen() ? screen()->devicePixelRatio() : devicePixelRatioF();
    m_preferences.setValue(QString::fromLatin1(kGeometryKey),
                           RememberedPlacement(normal, maximised, scale).toText());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    rememberGeometry();
    QMainWindow::closeEvent(event);
}

ContentController::Hooks MainWindow::withStore(ContentController::Hooks hooks)
{
    if (!hooks.deleteWarranty) {
        hooks.deleteWarranty = [this](const WarrantyPtr &warranty,
                                      std::function<void(const StoreResult<> &)> done) {
            // The card goes once the store holds the deletion; a refused one never left.
            m_repository.removeInBackground(warranty, this,
                                            [this, done = std::move(done)](const StoreResult<> &saved) {
                                                if (!saved)
                                                    showRecords();
                                                done(saved);
                                            });
        };
    }
    return hooks;
}

void MainWindow::showRecords()
{
    if (m_repository.isLoading())
        m_controller.setWarrantiesWhileLoading(m_repository.warranties());
    else
        m_controller.setWarranties(m_repository.warranties());
}

void MainWindow::sayRefusal(const RefusedChange &refusal)
{
    // The records shown are what the store holds already; the person hears which change it refused.
    if (!refusal.toldByAsker())
        openSaveErrorAlert(this, refusal.message());
}

QString MainWindow::storeBusyText()
{
    return QString::fromUtf8("Enregistrement en attente : le fichier des garanties est occupé par un autre "
                             "programme.");
}

void MainWindow::setReminderNotice(const QString &notice)
{
    m_reminderNotice = notice;
    showNotice();
}

QString MainWindow::statusNotice() const
{
    return statusBar()->isHidden() ? QString() : statusBar()->currentMessage();
}

void MainWindow::showNotice()
{
    const QString notice = m_storeBusy.isShown() ? storeBusyText() : m_reminderNotice;
    if (notice.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(notice);
    statusBar()->setVisible(!notice.isEmpty());
}

void MainWindow::showPersistence()
{
    // Absent keys read as the synchronised store without error.
    m_view->setPersistence(persistenceStatusFrom(m_preferences.persistenceStatus()),
                           m_preferences.persistenceError().value_or(QString()));
}

} // namespace kestrova
