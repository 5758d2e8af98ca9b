#include "library/MainWindow.h"

#include "core/WarrantyRepository.h"
#include "library/ContentView.h"
#include "platform/PersistenceStatus.h"
#include "platform/Preferences.h"
#include "ui/AlertBox.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

namespace kestrova {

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
    placeOnScreen();
}

// Quitting from the menu destroys the window without closing it.
MainWindow::~MainWindow()
{
    rememberGeometry();
}

void MainWindow::placeOnScreen()
{
    const auto stored = m_preferences.value(QString::fromLatin1(kGeometryKey));
    if (stored && restoreGeometry(stored->toByteArray())) {
        // Remembered at another scale or on a larger screen, it may not fit this one; Qt only
        // brings it back within a screen that changed size.
        const QScreen *opensOn = QGuiApplication::screenAt(geometry().center());
        if (!opensOn)
            opensOn = screen();
        if (!opensOn)
            return;
        const QRect available = WindowPlacement::freeArea(*opensOn);
        fitColumns(available);
        if (isFloating())
            setGeometry(WindowPlacement::keptWithin(geometry(), available));
        return;
    }
    const QRect available = WindowPlacement::freeArea(*screen());
    fitColumns(available);
    setGeometry(WindowPlacement::firstGeometry(WindowPlacement::kFirstSize, available));
}

void MainWindow::fitColumns(QRect available, QMargins decoration)
{
    m_view->fitColumnsTo(WindowPlacement::room(available, decoration).width());
    // The window's least size follows at once, before a geometry is set within the room.
    layout()->activate();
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
    m_preferences.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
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
