#pragma once

#include "platform/FreedesktopNotifier.h"
#include "platform/NotificationCenterProtocol.h"
#include "platform/NotificationClickListener.h"
#include "platform/PendingReminderStore.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>

namespace kestrova {

// The desktop's notification service only shows a notification now, so this centre keeps
// the pending requests itself and shows each one once it comes due: from a timer while the
// application runs, and from `kestrova --deliver-reminders` started by a systemd user timer.
// The operations of the protocol and deliverDueReminders wait for the file's lock and the
// server's answers: the application calls them off the interface thread.
class FreedesktopNotificationCenter final : public QObject, public NotificationCenterProtocol {
    Q_OBJECT

public:
    explicit FreedesktopNotificationCenter(QString dataDirectory = defaultDataDirectory(),
                                           QDBusConnection bus = QDBusConnection::sessionBus(),
                                           QObject *parent = nullptr);
    ~FreedesktopNotificationCenter() override;

    void addNotificationRequest(const NotificationRequest &request, Completion completion = {}) override;
    void removeAllPendingNotificationRequests() override;
    void replacePendingNotificationRequests(const QList<NotificationRequest> &requests,
                                            const QSet<QString> &keptIfDue,
                                            const Completion &completion = {}) override;
    void requestAuthorization(AuthorizationReply reply) override;

    // How a due request is worded when it is shown, or dropped; set before anything is delivered.
    // Without one, requests are shown as they were written.
    void setRewording(RequestRewording rewording) { m_rewording = std::move(rewording); }
    // Shows what is due at `now` and forgets it. Returns the number shown.
    int deliverDueReminders(const QDateTime &now = QDateTime::currentDateTime());
    // Asked on the delivering thread before each reminder is shown: while it says no, nothing
    // more is shown and the rest stays pending.
    void setDeliveryAllowed(std::function<bool()> allowed) { m_allowed = std::move(allowed); }
    // Delivers on a thread of its own, once the event loop runs and then every `intervalMs`.
    void startDelivering(int intervalMs = 30000);
    // Turns the event loop while a reminder shown by this centre is on screen, so that a click
    // on any of them is heard (`reminderClicked`): until all are clicked or closed, the
    // notification server leaves the bus, or `timeoutMs` passed. Returns the number clicked.
    int waitWhileShown(int timeoutMs) { return m_clicks.waitWhileOpen(timeoutMs); }

    const PendingReminderStore &store() const { return m_store; }

    static QString defaultDataDirectory();

signals:
    // A reminder shown by this centre was clicked.
    void reminderClicked();

private:
    void deliverInBackground();
    bool allowed() const;

    PendingReminderStore m_store;
    RequestRewording m_rewording;
    std::function<bool()> m_allowed;
    FreedesktopNotifier m_notifier;
    NotificationClickListener m_clicks;
    QTimer m_timer;
    bool m_delivering = false;
    // Last: its destructor waits for a delivery that uses the members above.
    QThreadPool m_deliveryThread;
};

} // namespace kestrova
