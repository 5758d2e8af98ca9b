#pragma once

#include "platform/NotificationRequest.h"
#include "platform/Result.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace kestrova {

// The pending reminders, kept in one private file of the data directory. The running
// application and `--deliver-reminders` may touch it at the same moment, so every
// read-modify-write runs under a lock file and the file is replaced atomically. Every operation
// may wait for the lock: call them off the interface thread.
class PendingReminderStore {
public:
    explicit PendingReminderStore(QString directory);

    // Adds the request, replacing one with the same identifier.
    Result<> add(const NotificationRequest &request);
    // Drops every request, the due ones not shown yet included.
    Result<> removeAll();
    // Drops every request whose moment lies after `now` and every due one not named in
    // `keptIfDue`, then adds `requests`, as removeAll and one add per request would, keeping those
    // due ones, in one read and one write. Writes nothing when that leaves the file as it was.
    Result<> replace(const QList<NotificationRequest> &requests, const QSet<QString> &keptIfDue,
                     const QDateTime &now, const QTimeZone &zone);
    // Hands each due request to `deliver` in the order of their moments; a delivered request is
    // removed for good. Stops at the first failure so the rest waits for the next run.
    // Returns the number delivered.
    int deliverDue(const QDateTime &now, const QTimeZone &zone,
                   const std::function<bool(const NotificationRequest &)> &deliver);

    QList<NotificationRequest> pending() const;
    QString filePath() const;

    static bool isDue(const NotificationRequest &request, const QDateTime &now, const QTimeZone &zone);

    // One request as the file keeps it: a deliverer claims the due ones while it shows them.
    struct Entry {
        NotificationRequest request;
        QString claim;
        QDateTime claimedUntil;
        bool operator==(const Entry &) const = default;
    };

private:
    using Edit = std::function<bool(QList<Entry> &)>;
    Result<> edit(const Edit &change);
    Result<> claimDue(const QDateTime &now, const QTimeZone &zone, const QString &claim,
                      QList<NotificationRequest> &claimed);
    Result<> settle(const QString &claim, const QSet<QString> &delivered);
    QList<Entry> read() const;
    QList<Entry> parse(const QByteArray &json) const;
    std::optional<QByteArray> contents() const;
    Result<> write(const QList<Entry> &entries);

    // Tells one version of the file from another. Every writer of ours replaces it whole by a
    // rename, which gives a new inode; only an outside rewrite in place, of the same size and
    // within one tick of the file system's clock, would go unseen.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };
    std::optional<FileStamp> stamp() const;

    QString m_directory;
    // The file as this store last wrote it, with the entries it holds: they are not read again.
    std::optional<FileStamp> m_knownStamp;
    QList<Entry> m_knownEntries;
};

} // namespace kestrova
