#pragma once

#include "platform/FreedesktopNotifier.h"
#include "platform/NotificationCenterProtocol.h"
#include "platform/PendingReminderStore.h"

#include <QObject>
#include <QTimer>

namespace kestrova {

// The desktop's notification service only shows a notification now, so this centre keeps
// the pending requests itself and shows each one once it comes due: from a timer while the
// application runs, and from `kestrova --deliver-reminders` started by a systemd user timer.
class FreedesktopNotificationCenter final : public QObject, public NotificationCenterProtocol {
    Q_OBJECT

public:
    explicit FreedesktopNotificationCenter(QString dataDirectory = defaultDataDirectory(),
                                           QDBusConnection bus = QDBusConnection::sessionBus(),
                                           QObject *parent = nullptr);

    void addNotificationRequest(const NotificationRequest &request, Completion completion = {}) override;
    void removeAllPendingNotificationRequests() override;
    void requestAuthorization(AuthorizationReply reply) override;

    // Shows what is due at `now` and forgets it. Returns the number shown.
    int deliverDueReminders(const QDateTime &now = QDateTime::currentDateTime());
    // Delivers now and then every `intervalMs` while the application runs.
    void startDelivering(int intervalMs = 30000);

    const PendingReminderStore &store() const { return m_store; }

    static QString defaultDataDirectory();

private:
    PendingReminderStore m_store;
    FreedesktopNotifier m_notifier;
    QTimer m_timer;
};

} // namespace kestrova
