#include "platform/PendingReminderStore.h"

#include "platform/Diagnostics.h"
#include "platform/JsonWriter.h"
#include "platform/SystemError.h"
#include "platform/UserFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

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
    if (r.deadlineDate.isValid()) {
        json.raw(R"(,"subject":)");
        json.string(r.subject);
        json.raw(R"(,"deadlineDate":)");
        json.date(r.deadlineDate);
        json.raw(R"(,"deadlineTime":)");
        json.minute(r.deadlineTime);
    }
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
    // Kept whole or not at all: without its moment a request is shown as it was written.
    const QDate deadlineDate = QDate::fromString(o.value("deadlineDate").toString(), Qt::ISODate);
    const QTime deadlineTime = minuteFromText(o.value("deadlineTime").toString());
    if (deadlineDate.isValid() && deadlineTime.isValid()) {
        r.subject = o.value("subject").toString();
        r.deadlineDate = deadlineDate;
        r.deadlineTime = deadlineTime;
    }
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
           (r.deadlineDate.isValid()
                ? r.deadlineTime.isValid() && r.deadlineTime.second() == 0 && r.deadlineTime.msec() == 0
                : r.subject.isEmpty() && r.deadlineTime.isNull()) &&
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

// A write cut short (a full disk) is committed by QSaveFile as if whole: each piece is written to
// its end, and the system's reason is kept when it cannot be. None when all of it was written.
std::optional<int> writeWhole(QSaveFile &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        errno = 0;
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return errno;
        bytes = bytes.sliced(written);
    }
    return std::nullopt;
}

// The files of this folder are only ever regular files of ours: a link, a FIFO or a device put in
// their place is removed rather than followed, read or written through.
void removeUnlessRegular(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        ::unlink(encoded.constData());
}

// Said in the window when a write of the reminders is refused, with the system's reason.
QString notWrittenIn(const QString &directory, int error)
{
    const QString text =
        QStringLiteral("le fichier des rappels n'a pas pu être écrit dans «\u00A0%1\u00A0» : %2")
            .arg(directory, SystemError::cause(error));
    // Qt refuses some writes itself, leaving no system error behind.
    return error ? text + QStringLiteral(" (%1)").arg(SystemError::name(error)) : text;
}

// QLockFile keeps the system's reason to itself: a small write in the folder shows it.
int whyFolderRefusesWrites(const QString &directory)
{
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral("write-test-XXXXXX")));
    errno = 0;
    if (!probe.open() || probe.write("0", 1) != 1 || !probe.flush())
        return errno;
    return 0;
}

// Only a lock that another process holds is "locked"; creating it fails like any other write.
QString whyNotLocked(const QLockFile &lock, const QString &directory)
{
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("le fichier des rappels est verrouillé par un autre programme");
    return notWrittenIn(directory, whyFolderRefusesWrites(directory));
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

Result<> PendingReminderStore::removeAll()
{
    return edit([](QList<Entry> &all) {
        const bool held = !all.isEmpty();
        all.clear();
        return held;
    });
}

Result<> PendingReminderStore::replace(const QList<NotificationRequest> &requests,
                                       const QSet<QString> &keptIfDue, const QDateTime &now,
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
            const QString &id = e.request.identifier;
            if (keptIfDue.contains(id) && !last.contains(id) && isDueNow(e.request))
                next.append(e);
        }
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (last.value(requests[i].identifier) == i)
                next.append(Entry{requests[i], {}, {}});
        }
        if (next == std::as_const(all))
            return false;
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
        return Failure{QStringLiteral("le dossier «\u00A0%1\u00A0» n'a pas pu être créé").arg(m_directory)};
    QFile::setPermissions(m_directory,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString lockPath = QDir(m_directory).filePath(QString::fromLatin1(kLockName));
    removeUnlessRegular(lockPath);
    QLockFile lock(lockPath);
    // Only a dead owner makes the lock stale; a live one holds it for one read and one write.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs))
        return Failure{whyNotLocked(lock, m_directory)};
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
    if (::lstat(QFile::encodeName(filePath()).constData(), &info) != 0 || !S_ISREG(info.st_mode))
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
    struct stat info {};
    if (::lstat(QFile::encodeName(filePath()).constData(), &info) != 0 && errno == ENOENT)
        return std::nullopt;
    // Only a regular file of this folder, within the cap: a link to a device, or a FIFO put in
    // its place, must neither be read without end nor block.
    Result<QByteArray> bytes = UserFileReader::readOwn(filePath(), kMaxFileSize);
    if (!bytes) {
        diagnostic(QStringLiteral("Ignoring unreadable reminder file: ") + bytes.error().description);
        return std::nullopt;
    }
    return std::move(*bytes);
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
    // QSaveFile would write where a link points; the file is put in place of the link instead.
    removeUnlessRegular(filePath());
    QSaveFile file(filePath());
    errno = 0;
    // Unbuffered, so that each write says what reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        // QSaveFile refuses a folder in the file's place before asking the system.
        return Failure{notWrittenIn(m_directory, QFileInfo(filePath()).isDir() ? EISDIR : error)};
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Handed over in pieces: megabytes of JSON are never held at once.
    QByteArray piece;
    std::optional<int> failed;
    {
        JsonWriter json(piece);
        json.raw("[");
        for (qsizetype i = 0; i < entries.size() && !failed; ++i) {
            if (i > 0)
                json.raw(",");
            appendEntry(json, entries[i]);
            if (json.written().size() >= kPieceSize) {
                failed = writeWhole(file, json.written());
                json.clear();
            }
        }
        json.raw("]");
        if (!failed)
            failed = writeWhole(file, json.written());
    }
    if (failed) {
        file.cancelWriting();
        return Failure{notWrittenIn(m_directory, *failed)};
    }
    errno = 0;
    if (!file.commit())
        return Failure{notWrittenIn(m_directory, errno)};
    // Kept only when reading the file back would give these very entries. The file is only ever
    // replaced whole under the lock, so while it keeps this stamp it holds them.
    const bool exact = std::all_of(entries.cbegin(), entries.cend(), readsBackTheSame);
    m_knownStamp = exact ? stamp() : std::nullopt;
    m_knownEntries = exact ? entries : QList<Entry>();
    return {};
}

} // namespace kestrova
