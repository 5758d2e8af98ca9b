#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace kestrova {

class WarrantyRepository;

// Whether the process may end: not while writes the windows asked for wait for the store. A quit
// asked for then waits, with the writes held until stored however long another program keeps
// the store's lock; past `patience` the person is told how many changes are not saved yet and
// chooses to go on waiting or to quit without them.
class QuitController : public QObject {
    Q_OBJECT

public:
    enum class State { running, waiting, overdue };

    QuitController(WarrantyRepository &repository, std::chrono::milliseconds patience,
                   QObject *parent = nullptr);

    // True when nothing waits to be stored, so the process may end now. Otherwise the quit waits
    // and readyToQuit() follows once every write is stored or given up.
    [[nodiscard]] bool requestQuit();
    // Past the bound: wait as long again.
    void keepWaiting();
    // Past the bound: give the writes up and quit.
    void quitWithoutSaving();
    // The window is wanted again (a launch meanwhile): no quit, the writes wait as usual.
    void cancel();

    State state() const { return m_state; }
    int unsavedChanges() const;
    static QString waitingTitle();
    // What the wait says now.
    QString message() const;
    static QString keepWaitingText();
    static QString quitWithoutSavingText();

signals:
    void stateChanged();
    void readyToQuit();

private:
    void setState(State state);
    void writingChanged(bool writing);

    WarrantyRepository &m_repository;
    QTimer m_patience;
    State m_state = State::running;
    bool m_givenUp = false;
};

} // namespace kestrova
