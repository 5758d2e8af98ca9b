/*
 * Holds back quitting while the repository is still writing. When nothing is being written,
 * requestQuit lets the quit go at once. Otherwise it holds writes until they are stored, starts
 * the patience timer and waits. A timeout moves the state to overdue. From there keepWaiting
 * restarts the timer, quitWithoutSaving abandons the writes, and cancel, also triggered by a
 * refused change, releases the hold. When writing stops during a pending quit, readyToQuit is
 * emitted.
 */
#include "core/QuitController.h"

#include "core/WarrantyRepository.h"
#include "platform/Diagnostics.h"

namespace kestrova {

QuitController::QuitController(WarrantyRepository &repository, std::chrono::milliseconds patience,
                               QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patience);
    connect(&m_patience, &QTimer::timeout, this, [this] { setState(State::overdue); });
    connect(&repository, &WarrantyRepository::writingChanged, this, &QuitController::writingChanged);
    // A change refused while quitting must be seen before the window goes: the quit is called off.
    connect(&repository, &WarrantyRepository::changeRefused, this, &QuitController::cancel);
}

bool QuitController::requestQuit()
{
    if (!m_repository.isWriting())
        return true;
    // A repeated request while waiting or overdue does not restart the timer.
    if (m_state == State::running) {
        m_repository.holdWritesUntilStored(true);
        m_patience.start();
        setState(State::waiting);
    }
    // False tells the caller to wait for readyToQuit.
    return false;
}

void QuitController::keepWaiting()
{
    if (m_state != State::overdue)
        return;
    m_patience.start();
    setState(State::waiting);
}

void QuitController::quitWithoutSaving()
{
    if (m_state == State::running)
        return;
    // After this, cancel does nothing, so a change refused later cannot call the quit off.
    m_givenUp = true;
    diagnostic(QStringLiteral("Quitting without %1 unsaved change(s): the store stayed locked")
                   .arg(unsavedChanges()));
    m_repository.abandonWrites();
    m_patience.stop();
}

void QuitController::cancel()
{
    // Does nothing when no quit is pending.
    if (m_state == State::running || m_givenUp)
        return;
    m_repository.holdWritesUntilStored(false);
    m_patience.stop();
    setState(State::running);
}

int QuitController::unsavedChanges() const
{
    return m_repository.unsavedChangeCount();
}

QString QuitController::waitingTitle()
{
    return QString::fromUtf8("Enregistrement en cours…");
}

QString QuitController::message() const
{
    if (m_state != State::overdue)
        return QString::fromUtf8("Kestrova se fermera dès que vos modifications seront enregistrées.");
    const int count = unsavedChanges();
    // A count of 0 or 1 takes the singular wording.
    const QString text = count > 1 ? QString::fromUtf8("%1 modifications ne sont pas encore enregistrées")
                                   : QString::fromUtf8("%1 modification n'est pas encore enregistrée");
    return text.arg(count) +
           QString::fromUtf8(" : le fichier des garanties est occupé par un autre programme.");
}

QString QuitController::keepWaitingText()
{
    return QStringLiteral("Attendre");
}

QString QuitController::quitWithoutSavingText()
{
    return QStringLiteral("Quitter sans enregistrer");
}

void QuitController::setState(State state)
{
    // No signal is sent when the state does not change.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void QuitController::writingChanged(bool writing)
{
    // Also reached after quitWithoutSaving, which leaves the state waiting or overdue.
    if (writing || m_state == State::running)
        return;
    m_patience.stop();
    setState(State::running);
    emit readyToQuit();
}

} // namespace kestrova
