#include "platform/PendingReminderStore.h"

#include "platform/Diagnostics.h"
#include "platform/JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <algorithm>

#include <sys/stat.h>

namespace kestrova {

namespace {

constexpr auto kFileName = "pending-reminders.json";
constexpr auto kLockName = "pending-reminders.lock";
// About 250 bytes a reminder: tens of thousands fit; anything larger is not ours.
constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
// Waited for on a worker thread only; the lock is held for one read and one write.
constexpr int kLockWaitMs = 10000;
// A deliverer that died leaves its claim; after this the reminders are offered again.
constexpr qint64 kClaimSeconds = 3600;
// The bytes handed to the file at a time while it is written.
constexpr qsizetype kPieceSize = 64 * 1024;

// Threads of one process are told apart by this, not by the lock file, which knows only the process.
QMutex &processLock()
{
    static QMutex mutex;
    return mutex;
}

QTime minuteFromText(const QString &text)
{
    if (text.size() != 5 || text.at(2) != u':')
        return {};
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = QStringView(text).left(2).toInt(&hourOk);
    const int minute = QStringView(text).right(2).toInt(&minuteOk);
    if (!hourOk || !minuteOk || !text.at(0).isDigit() || !text.at(3).isDigit())
        return {};
    return QTime(hour, minute);
}

void appendUserInfo(JsonWriter &json, const QVariantMap &userInfo)
{
    json.raw(R"(,"userInfo":{)");
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it) {
        if (it != userInfo.cbegin())
            json.raw(",");
        json.string(it.key());
        json.raw(":");
        if (it.value().typeId() == QMetaType::QString)
            json.string(it.value().toString());
        else
            json.raw(QJsonDocument(QJsonArray{QJsonValue::fromVariant(it.value())})
                         .toJson(QJsonDocument::Compact)
                         .mid(1)
                         .chopped(1));
    }
    json.raw("}");
}

void appendEntry(JsonWriter &json, const PendingReminderStore::Entry &e)
{
    const NotificationRequest &r = e.request;
    json.raw(R"({"identifier":)");
    json.string(r.identifier);
    json.raw(R"(,"title":)");
    json.string(r.title);
    json.raw(R"(,"body":)");
    json.string(r.body);
    appendUserInfo(json, r.userInfo);
    json.raw(R"(,"fireDate":)");
    json.date(r.fireDate);
    json.raw(R"(,"fireTime":)");
    json.minute(r.fireTime);
    if (!e.claim.isEmpty()) {
        json.raw(R"(,"claimedBy":)");
        json.string(e.claim);
        json.raw(R"(,"claimedUntil":)");
        json.string(e.claimedUntil.toString(Qt::ISODateWithMs));
    }
    json.raw(r.repeats ? R"(,"repeats":true})" : R"(,"repeats":false})");
}

std::optional<PendingReminderStore::Entry> fromJson(const QJsonObject &o)
{
    PendingReminderStore::Entry e;
    NotificationRequest &r = e.request;
    r.identifier = o.value("identifier").toString();
    r.title = o.value("title").toString();
    r.body = o.value("body").toString();
    r.userInfo = o.value("userInfo").toObject().toVariantMap();
    r.fireDate = QDate::fromString(o.value("fireDate").toString(), Qt::ISODate);
    r.fireTime = minuteFromText(o.value("fireTime").toString());
    r.repeats = o.value("repeats").toBool();
    if (r.identifier.isEmpty() || !r.fireDate.isValid() || !r.fireTime.isValid())
        return std::nullopt;
    e.claim = o.value("claimedBy").toString();
    e.claimedUntil = QDateTime::fromString(o.value("claimedUntil").toString(), Qt::ISODateWithMs);
    return e;
}

bool readsBackTheSame(const PendingReminderStore::Entry &e)
{
    const NotificationRequest &r = e.request;
    const bool textOnly = std::all_of(r.userInfo.cbegin(), r.userInfo.cend(),
                                      [](const QVariant &v) { return v.typeId() == QMetaType::QString; });
    return textOnly && !r.identifier.isEmpty() && r.fireDate.isValid() && r.fireTime.isValid() &&
           r.fireTime.second() == 0 && r.fireTime.msec() == 0 &&
           (e.claim.isEmpty() || e.claimedUntil.isValid());
}

QDateTime momentOf(const NotificationRequest &r, const QTimeZone &zone)
{
    return QDateTime(r.fireDate, r.fireTime, zone);
}

// Whether requests are due at one moment, read over thousands of them.
class DueTest {
public:
    DueTest(const QDateTime &now, const QTimeZone &zone)
        : m_now(now)
        , m_zone(zone)
        , m_today(now.toTimeZone(zone).date())
    {
    }

    bool operator()(const NotificationRequest &request) const
    {
        // Days apart from today decide alone; only near today does the moment need the zone's rules.
        const qint64 daysAhead = m_today.daysTo(request.fireDate);
        if (daysAhead < -1)
            return true;
        if (daysAhead > 1)
            return false;
        return momentOf(request, m_zone) <= m_now;
    }

private:
    QDateTime m_now;
    QTimeZone m_zone;
    QDate m_today;
};

bool claimedAt(const PendingReminderStore::Entry &e, const QDateTime &now)
{
    return !e.claim.isEmpty() && e.claimedUntil.isValid() && now < e.claimedUntil;
}

QList<NotificationRequest> requestsOf(const QList<PendingReminderStore::Entry> &entries)
{
    QList<NotificationRequest> requests;
    requests.reserve(entries.size());
    for (const auto &e : entries)
        requests.append(e.request);
    return requests;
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

bool PendingReminderStore::isDue(const NotificationRequest &request, const QDateTime &now,
                                 const QTimeZone &zone)
{
    return momentOf(request, zone) <= now;
}

Result<> PendingReminderStore::add(const NotificationRequest &request)
{
    return edit([&](QList<Entry> &all) {
        all.removeIf([&](const Entry &e) { return e.request.identifier == request.identifier; });
        all.append(Entry{request, {}, {}});
        return true;
    });
}

Result<> PendingReminderStore::removeAllNotDue(const QDateTime &now, const QTimeZone &zone)
{
    const DueTest isDueNow(now, zone);
    return edit([&](QList<Entry> &all) {
        return all.removeIf([&](const Entry &e) { return !isDueNow(e.request); }) > 0;
    });
}

Result<> PendingReminderStore::replaceNotDue(const QList<NotificationRequest> &requests, const QDateTime &now,
                                             const QTimeZone &zone)
{
    const DueTest isDueNow(now, zone);
    return edit([&](QList<Entry> &all) {
        // As one add per request: a later request takes the place of an earlier one of the same identifier.
        QHash<QString, qsizetype> last;
        last.reserve(requests.size());
        for (qsizetype i = 0; i < requests.size(); ++i)
            last.insert(requests[i].identifier, i);
        QList<Entry> next;
        next.reserve(requests.size() + 16);
        // Read only: the entries are most often shared with what this store remembers, and
        // writing through them would copy them all.
        for (const Entry &e : std::as_const(all)) {
            if (isDueNow(e.request) && !last.contains(e.request.identifier))
                next.append(e);
        }
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (last.value(requests[i].identifier) == i)
                next.append(Entry{requests[i], {}, {}});
        }
        all = std::move(next);
        return true;
    });
}

int PendingReminderStore::deliverDue(const QDateTime &now, const QTimeZone &zone,
                                     const std::function<bool(const NotificationRequest &)> &deliver)
{
    // Claimed under the lock, shown without it, settled under it again: a slow notification
    // server never keeps the window's rewrite waiting, and two deliverers never show one reminder twice.
    const QString claim = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<NotificationRequest> claimed;
    if (const Result<> claimedDue = claimDue(now, zone, claim, claimed); !claimedDue) {
        diagnostic(QStringLiteral("Reminder delivery failed: ") + claimedDue.error().description);
        return 0;
    }
    QSet<QString> delivered;
    for (const auto &r : claimed) {
        if (!deliver(r))
            break;
        delivered.insert(r.identifier);
    }
    if (claimed.isEmpty())
        return 0;
    if (const Result<> settled = settle(claim, delivered); !settled)
        diagnostic(QStringLiteral("Reminder delivery failed: ") + settled.error().description);
    return int(delivered.size());
}

Result<> PendingReminderStore::claimDue(const QDateTime &now, const QTimeZone &zone, const QString &claim,
                                        QList<NotificationRequest> &claimed)
{
    QList<Entry> due;
    const DueTest isDueNow(now, zone);
    Result<> edited = edit([&](QList<Entry> &all) {
        for (Entry &e : all) {
            if (isDueNow(e.request) && !claimedAt(e, now)) {
                e.claim = claim;
                e.claimedUntil = now.addSecs(kClaimSeconds);
                due.append(e);
            }
        }
        return !due.isEmpty();
    });
    std::stable_sort(due.begin(), due.end(), [&](const Entry &a, const Entry &b) {
        return momentOf(a.request, zone) < momentOf(b.request, zone);
    });
    claimed = requestsOf(due);
    return edited;
}

Result<> PendingReminderStore::settle(const QString &claim, const QSet<QString> &delivered)
{
    return edit([&](QList<Entry> &all) {
        // Only what this run claimed: a reminder rescheduled meanwhile under the same identifier is a new
        // one.
        all.removeIf(
            [&](const Entry &e) { return e.claim == claim && delivered.contains(e.request.identifier); });
        for (Entry &e : all) {
            if (e.claim == claim) {
                e.claim.clear();
                e.claimedUntil = QDateTime();
            }
        }
        return true;
    });
}

QList<NotificationRequest> PendingReminderStore::pending() const
{
    return requestsOf(read());
}

Result<> PendingReminderStore::edit(const Edit &change)
{
    QMutexLocker inProcess(&processLock());
    if (!QDir().mkpath(m_directory))
        return Failure{QStringLiteral("cannot create %1").arg(m_directory)};
    QFile::setPermissions(m_directory,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QLockFile lock(QDir(m_directory).filePath(QString::fromLatin1(kLockName)));
    // Only a dead owner makes the lock stale; a live one holds it for one read and one write.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs))
        return Failure{QStringLiteral("the reminder file is locked by another process")};
    QList<Entry> all;
    if (const auto current = stamp(); current && current == m_knownStamp)
        // Most rewrites follow this store's own last one: its entries are at hand, unread.
        all = m_knownEntries;
    else if (const auto json = contents())
        all = parse(*json);
    if (!change(all))
        return {};
    return write(all);
}

std::optional<PendingReminderStore::FileStamp> PendingReminderStore::stamp() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(filePath()).constData(), &info) != 0)
        return std::nullopt;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), ns(info.st_mtim),
                     ns(info.st_ctim)};
}

QList<PendingReminderStore::Entry> PendingReminderStore::read() const
{
    const auto json = contents();
    return json ? parse(*json) : QList<Entry>{};
}

std::optional<QByteArray> PendingReminderStore::contents() const
{
    QFile file(filePath());
    if (!file.exists())
        return std::nullopt;
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        diagnostic(QStringLiteral("Ignoring unreadable reminder file: ") + file.fileName());
        return std::nullopt;
    }
    return file.readAll();
}

QList<PendingReminderStore::Entry> PendingReminderStore::parse(const QByteArray &json) const
{
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        diagnostic(QStringLiteral("Ignoring corrupt reminder file: ") + parseError.errorString());
        return {};
    }
    QList<Entry> all;
    const QJsonArray array = doc.array();
    all.reserve(array.size());
    for (const auto &value : array) {
        if (auto e = fromJson(value.toObject()))
            all.append(std::move(*e));
    }
    return all;
}

Result<> PendingReminderStore::write(const QList<Entry> &entries)
{
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return Failure{file.errorString()};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Handed over in pieces: megabytes of JSON are never held at once.
    QByteArray piece;
    {
        JsonWriter json(piece);
        json.raw("[");
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (i > 0)
                json.raw(",");
            appendEntry(json, entries[i]);
            if (json.written().size() >= kPieceSize) {
                file.write(json.written().data(), json.written().size());
                json.clear();
            }
        }
        json.raw("]");
        file.write(json.written().data(), json.written().size());
    }
    if (!file.commit())
        return Failure{file.errorString()};
    // Kept only when reading the file back would give these very entries. The file is only ever
    // replaced whole under the lock, so while it keeps this stamp it holds them.
    const bool exact = std::all_of(entries.cbegin(), entries.cend(), readsBackTheSame);
    m_knownStamp = exact ? stamp() : std::nullopt;
    m_knownEntries = exact ? entries : QList<Entry>();
    return {};
}

} // namespace kestrova
