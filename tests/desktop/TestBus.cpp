/*
 * Runs a fake desktop notification server in a child copy of the test executable and lets the test
 * read back what it was sent. The parent-side constructor picks a fresh record file in a shared
 * temporary folder. It starts the child with the role flag, that path and a behaviour name, then
 * polls the session bus until the service name appears. In the child, run maps the name back to a
 * Behaviour, exports a NotificationRecorder and claims the name. The recorder appends each Notify
 * call as a JSON line to the record file and each question to a sibling ".asked" file, which calls
 * and asked read back.
 */
#include "TestBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace kestrova::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// A function-local static, so the folder is made on first use and removed at exit; every server in
// the process writes its records inside it.
QTemporaryDir &recordDir()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

// Relaunches the running executable with the given role arguments; stderr goes straight to the
// test's own stderr.
std::unique_ptr<QProcess> startSelf(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    process->waitForStarted();
    return process;
}

using Behaviour = RecordingNotificationServer::Behaviour;

// Indexed by int(Behaviour) and searched by run, so its order must stay that of the enum's
// declaration.
const QStringList kBehaviours{"plain", "markup", "clicks", "closes", "silent"};

// The object the child process puts on the bus.
class NotificationRecorder : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    NotificationRecorder(QString recordPath, Behaviour behaviour)
        : m_file(recordPath)
        , m_asked(recordPath + QStringLiteral(".asked"))
        , m_behaviour(behaviour)
    {
        // Append mode creates the files if absent; each server has its own path, so they start
        // empty.
        m_file.open(QIODevice::Append);
        m_asked.open(QIODevice::Append);
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

public slots:
    QStringList GetCapabilities()
    {
        recordQuestion("GetCapabilities");
        if (neverAnswer())
            return {};
        // Only the plain server withholds body-markup and actions; markup, clicks, closes and
        // silent (had it answered) all advertise them.
        return m_behaviour == Behaviour::plain ? QStringList{"body"}
                                               : QStringList{"body", "body-markup", "actions"};
    }

    // QtDBus sends the non-const reference parameters as extra output arguments after the returned
    // name.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        recordQuestion("GetServerInformation");
        if (neverAnswer())
            return {};
        vendor = QStringLiteral("Kestrova tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("recorder");
    }

    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(replacesId);
        Q_UNUSED(timeout);
        // The call is written before neverAnswer is consulted, so even a silent server records
        // what it was sent; replacesId and timeout are not kept.
        QVariantMap call{{"appName", appName},
                         {"appIcon", appIcon},
                         {"summary", summary},
                         {"body", body},
                         {"actions", actions}};
        for (auto it = hints.cbegin(); it != hints.cend(); ++it)
            call.insert(QStringLiteral("hint:") + it.key(), it.value().toString());
        // One compact object per line is the format calls() parses; the flush makes it readable by
        // the parent while this process lives on.
        m_file.write(QJsonDocument(QJsonObject::fromVariantMap(call)).toJson(QJsonDocument::Compact) + '\n');
        m_file.flush();
        if (neverAnswer())
            return 0;
        // Pre-increment makes the first id 1.
        const uint id = ++m_lastId;
        // As a person would: a moment after the notification appeared.
        if (m_behaviour == Behaviour::clicks)
            QTimer::singleShot(50, this, [this, id] { emit ActionInvoked(id, QStringLiteral("default")); });
        if (m_behaviour == Behaviour::closes)
            QTimer::singleShot(50, this, [this, id] { emit NotificationClosed(id, 1); });
        return id;
    }

private:
    void recordQuestion(const char *method)
    {
        // One method name per line, the format asked() splits.
        m_asked.write(QByteArray(method) + '\n');
        m_asked.flush();
    }

    // The call stays unanswered: the caller waits for its own time-out.
    bool neverAnswer()
    {
        if (m_behaviour != Behaviour::silent)
            return false;
        // With a delayed reply QtDBus sends nothing back for this call, and nothing later answers
        // it either.
        setDelayedReply(true);
        return true;
    }

    QFile m_file;
    QFile m_asked;
    Behaviour m_behaviour;
    uint m_lastId = 0;
};

RecordingNotificationServer::RecordingNotificationServer(bool readsMarkup)
    : RecordingNotificationServer(readsMarkup ? Behaviour::markup : Behaviour::plain)
{
}

RecordingNotificationServer::RecordingNotificationServer(Behaviour behaviour)
{
    // Each server gets the next number, e.g. calls-1.jsonl then calls-2.jsonl, so records never
    // mix across servers.
    static int counter = 0;
    m_recordPath = recordDir().filePath(QStringLiteral("calls-%1.jsonl").arg(++counter));
    m_process =
        startSelf({QStringLiteral("--notification-server"), m_recordPath, kBehaviours.at(int(behaviour))});
    auto *bus = QDBusConnection::sessionBus().interface();
    // Polls every 10 ms for up to 10 s; if the name never appears or there is no bus interface,
    // m_running stays false.
    const QDeadlineTimer deadline(10000);
    while (bus && !deadline.hasExpired()) {
        if (bus->isServiceRegistered(kService)) {
            m_running = true;
            break;
        }
        QThread::msleep(10);
    }
}

RecordingNotificationServer::~RecordingNotificationServer()
{
    m_process->kill();
    m_process->waitForFinished();
    // The name leaves the bus a moment after the process; the next test must not see it.
    auto *bus = QDBusConnection::sessionBus().interface();
    // Waits at most 5 s, polling every 10 ms, before giving up.
    const QDeadlineTimer deadline(5000);
    while (bus && bus->isServiceRegistered(kService) && !deadline.hasExpired())
        QThread::msleep(10);
}

bool RecordingNotificationServer::isRunning() const
{
    return m_running;
}

// Returns an empty list when the record file cannot be opened; blank lines are skipped and a line
// that is not a JSON object gives an empty map.
QList<QVariantMap> RecordingNotificationServer::calls() const
{
    QList<QVariantMap> calls;
    QFile file(m_recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            calls.append(QJsonDocument::fromJson(line).object().toVariantMap());
    }
    return calls;
}

QStringList RecordingNotificationServer::asked() const
{
    QFile file(m_recordPath + QStringLiteral(".asked"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

int RecordingNotificationServer::run(const QStringList &arguments)
{
    // Expects the record path, then a behaviour name; exit code 2 means bad arguments and 3 means
    // the name could not be claimed.
    if (arguments.size() < 2)
        return 2;
    const qsizetype behaviour = kBehaviours.indexOf(arguments.at(1));
    if (behaviour < 0)
        return 2;
    NotificationRecorder recorder(arguments.at(0), Behaviour(behaviour));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is exported before the name is claimed, so by the time the parent sees the name,
    // calls to the object path can already be served.
    bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &recorder,
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    if (!bus.registerService(kService))
        return 3;
    // Runs until the parent kills the process.
    return QCoreApplication::exec();
}

} // namespace kestrova::test

#include "TestBus.moc"
