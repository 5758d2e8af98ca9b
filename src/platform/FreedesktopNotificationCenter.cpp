#include "platform/FreedesktopNotificationCenter.h"

#include "platform/Diagnostics.h"

#include "platform/BackgroundWork.h"

#include <QStandardPaths>

namespace kestrova {

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QString dataDirectory, QDBusConnection bus,
                                                             QObject *parent)
    : QObject(parent)
    , m_store(std::move(dataDirectory))
    , m_notifier(bus)
    , m_clicks(bus)
{
    m_deliveryThread.setMaxThreadCount(1);
    connect(&m_timer, &QTimer::timeout, this, &FreedesktopNotificationCenter::deliverInBackground);
    connect(&m_clicks, &NotificationClickListener::clicked, this,
            &FreedesktopNotificationCenter::reminderClicked);
}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter()
{
    // A server that does not answer must not keep a quitting process alive: the call being
    // waited for is given up, and what it was showing stays pending for the next run.
    m_notifier.abandon();
    m_deliveryThread.waitForDone();
}

QString FreedesktopNotificationCenter::defaultDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void FreedesktopNotificationCenter::addNotificationRequest(const NotificationRequest &request,
                                                           Completion completion)
{
    const Result<> added = m_store.add(request);
    if (completion)
        completion(added);
}

void FreedesktopNotificationCenter::removeAllPendingNotificationRequests()
{
    if (const Result<> removed = m_store.removeAll(); !removed)
        diagnostic(QStringLiteral("Failed to remove pending reminders: ") + removed.error().description);
}

void FreedesktopNotificationCenter::replacePendingNotificationRequests(
    const QList<NotificationRequest> &requests, const QSet<QString> &keptIfDue, const Completion &completion)
{
    const Result<> replaced =
        m_store.replace(requests, keptIfDue, QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    // All of them were accepted or refused with the one write: answered once, not once a request.
    if (completion)
        completion(replaced);
}

void FreedesktopNotificationCenter::requestAuthorization(AuthorizationReply reply)
{
    m_notifier.checkServer(this, [reply](const Result<> &answered) {
        if (!answered)
            reply(Failure{QStringLiteral("no notification server answers on the session bus (%1)")
                              .arg(answered.error().description)});
        else
            reply(true);
    });
}

int FreedesktopNotificationCenter::deliverDueReminders(const QDateTime &now)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    int shownCount = 0;
    if (!allowed())
        return 0;
    m_store.deliverDue(now, zone, [&](const NotificationRequest &request) {
        // Asked again before each one: reminders may have been switched off while a slow server
        // kept the one before waiting.
        if (!allowed())
            return false;
        const std::optional<NotificationRequest> worded =
            m_rewording ? m_rewording(request, now, zone) : std::optional<NotificationRequest>(request);
        // Dropped: forgotten as a shown one is.
        if (!worded)
            return true;
        const Result<quint32> shown = m_notifier.notify(*worded);
        if (!shown) {
            diagnostic(QStringLiteral("Failed to show reminder: ") + shown.error().description);
            return false;
        }
        m_clicks.watch(*shown);
        ++shownCount;
        return true;
    });
    return shownCount;
}

bool FreedesktopNotificationCenter::allowed() const
{
    return !m_allowed || m_allowed();
}

void FreedesktopNotificationCenter::startDelivering(int intervalMs)
{
    m_timer.start(intervalMs);
    // Not from inside the call: the window comes on screen first.
    QTimer::singleShot(0, this, &FreedesktopNotificationCenter::deliverInBackground);
}

void FreedesktopNotificationCenter::deliverInBackground()
{
    // A run still waiting for a slow server is not doubled.
    if (m_delivering)
        return;
    m_delivering = true;
    runInBackground<int>(
        &m_deliveryThread, this, [this] { return deliverDueReminders(); },
        [this](int) { m_delivering = false; });
}

} // namespace kestrova
