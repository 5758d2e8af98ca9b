#include "platform/PendingReminderStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace kestrova {

namespace {

constexpr auto kFileName = "pending-reminders.json";
constexpr auto kLockName = "pending-reminders.lock";
// A few thousand reminders take well under a megabyte; anything larger is not ours.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
constexpr int kLockWaitMs = 10000;

QJsonObject toJson(const NotificationRequest &r)
{
    return {
        {"identifier", r.identifier},
        {"title", r.title},
        {"body", r.body},
        {"userInfo", QJsonObject::fromVariantMap(r.userInfo)},
        {"fireDate", r.fireDate.toString(Qt::ISODate)},
        {"fireTime", r.fireTime.toString(QStringLiteral("HH:mm"))},
        {"repeats", r.repeats},
    };
}

std::optional<NotificationRequest> fromJson(const QJsonObject &o)
{
    NotificationRequest r;
    r.identifier = o.value("identifier").toString();
    r.title = o.value("title").toString();
    r.body = o.value("body").toString();
    r.userInfo = o.value("userInfo").toObject().toVariantMap();
    r.fireDate = QDate::fromString(o.value("fireDate").toString(), Qt::ISODate);
    r.fireTime = QTime::fromString(o.value("fireTime").toString(), QStringLiteral("HH:mm"));
    r.repeats = o.value("repeats").toBool();
    if (r.identifier.isEmpty() || !r.fireDate.isValid() || !r.fireTime.isValid())
        return std::nullopt;
    return r;
}

QDateTime momentOf(const NotificationRequest &r, const QTimeZone &zone)
{
    return QDateTime(r.fireDate, r.fireTime, zone);
}

} // namespace

PendingReminderStore::PendingReminderStore(QString directory)
    : m_directory(std::move(directory))
{
}

QString PendingReminderStore::filePath() const
{
    return QDir(m_directory).filePath(QString::fromLatin1(kFileName));
}

bool PendingReminderStore::isDue(const NotificationRequest &request, const QDateTime &now, const QTimeZone &zone)
{
    return momentOf(request, zone) <= now;
}

std::optional<QString> PendingReminderStore::add(const NotificationRequest &request)
{
    return edit([&](QList<NotificationRequest> &all) {
        all.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
        all.append(request);
        return true;
    });
}

std::optional<QString> PendingReminderStore::removeAllNotDue(const QDateTime &now, const QTimeZone &zone)
{
    return edit([&](QList<NotificationRequest> &all) {
        return all.removeIf([&](const NotificationRequest &r) { return !isDue(r, now, zone); }) > 0;
    });
}

int PendingReminderStore::deliverDue(const QDateTime &now, const QTimeZone &zone,
                                     const std::function<bool(const NotificationRequest &)> &deliver)
{
    int delivered = 0;
    const auto error = edit([&](QList<NotificationRequest> &all) {
        QList<NotificationRequest> due;
        for (const auto &r : all) {
            if (isDue(r, now, zone))
                due.append(r);
        }
        std::stable_sort(due.begin(), due.end(), [&](const auto &a, const auto &b) {
            return momentOf(a, zone) < momentOf(b, zone);
        });
        for (const auto &r : due) {
            if (!deliver(r))
                break;
            all.removeIf([&](const NotificationRequest &p) { return p.identifier == r.identifier; });
            ++delivered;
        }
        return delivered > 0;
    });
    if (error)
        QTextStream(stdout) << "Reminder delivery failed: " << *error << Qt::endl;
    return delivered;
}

QList<NotificationRequest> PendingReminderStore::pending() const
{
    return read();
}

std::optional<QString> PendingReminderStore::edit(const Edit &change)
{
    if (!QDir().mkpath(m_directory))
        return QStringLiteral("cannot create %1").arg(m_directory);
    QFile::setPermissions(m_directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QLockFile lock(QDir(m_directory).filePath(QString::fromLatin1(kLockName)));
    // Only a dead owner makes the lock stale: a slow D-Bus call must not let a second process in.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs))
        return QStringLiteral("the reminder file is locked by another process");
    QList<NotificationRequest> all = read();
    if (!change(all))
        return std::nullopt;
    return write(all);
}

QList<NotificationRequest> PendingReminderStore::read() const
{
    QFile file(filePath());
    if (!file.exists())
        return {};
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        QTextStream(stdout) << "Ignoring unreadable reminder file: " << file.fileName() << Qt::endl;
        return {};
    }
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        QTextStream(stdout) << "Ignoring corrupt reminder file: " << parseError.errorString() << Qt::endl;
        return {};
    }
    QList<NotificationRequest> all;
    for (const auto &value : doc.array()) {
        if (auto r = fromJson(value.toObject()))
            all.append(*r);
    }
    return all;
}

std::optional<QString> PendingReminderStore::write(const QList<NotificationRequest> &requests) const
{
    QJsonArray array;
    for (const auto &r : requests)
        array.append(toJson(r));
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace kestrova
