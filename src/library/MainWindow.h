#pragma once

#include "library/ContentController.h"
#include "ui/DelayedSign.h"
#include "ui/WindowPlacement.h"

#include <QMainWindow>

namespace kestrova {

class ContentView;
class RefusedChange;
class Preferences;
class SheetFactory;
class WarrantyRepository;

// The library window: the content view over the store's records and the user's preferences.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `hooks` supplies the appear sequence and the change handlers; deleting and saving go to
    // the repository unless the hooks say otherwise.
    MainWindow(WarrantyRepository &repository, Preferences &preferences, SheetFactory &sheets,
               const Clock &clock, ContentController::Hooks hooks = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    WarrantyViewModel &viewModel() { return m_viewModel; }
    ContentController &controller() { return m_controller; }
    ContentView &contentView() { return *m_view; }

    // Said in the status line while it holds: why reminders could not be rewritten. Empty says nothing.
    void setReminderNotice(const QString &notice);
    // What the status line says now; empty when it is hidden.
    QString statusNotice() const;
    static QString storeBusyText();

    // Size, position and maximised state, kept in the preferences for the next start.
    static constexpr const char *kGeometryKey = "windowGeometry";
    void rememberGeometry();

signals:
    void settingsRequested();
    // "Quitter" in the menu bar.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Named for what they hold, as on Linux desktops: "Fichier" and "Édition".
    void buildMenus();
    // The last run's geometry, or the first size fitted to the screen it opens on.
    void placeOnScreen();
    // Once the window manager has framed the shown window, its frame is brought within the screen.
    void keepFrameOnScreen();
    // The same at any time the frame is known.
    void keepFrameWithinScreen();
    // The columns give way to the room `available` leaves once decorated, at any scale: the
    // window's least width is theirs.
    void fitColumns(QRect available, QMargins decoration = WindowPlacement::kDecorationAllowance);
    // Neither maximised nor full screen: its geometry is its own.
    bool isFloating() const;
    ContentController::Hooks withStore(ContentController::Hooks hooks);
    // What the context holds, or, while the store is read, what was added meanwhile.
    void showRecords();
    void showPersistence();
    // A write that waits for the store is said first, then a reminder failure.
    void showNotice();
    // A change the store refused after the sheet that asked for it had closed.
    void sayRefusal(const RefusedChange &refusal);

    WarrantyRepository &m_repository;
    Preferences &m_preferences;
    WarrantyViewModel m_viewModel;
    ContentController m_controller;
    ContentView *m_view = nullptr;
    bool m_frameKept = false;
    // A write that lasts beyond a moment: most often another program holding the store's lock.
    DelayedSign m_storeBusy{std::chrono::milliseconds(400)};
    QString m_reminderNotice;
};

} // namespace kestrova
