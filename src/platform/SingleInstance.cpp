#include "platform/SingleInstance.h"

#include "platform/Diagnostics.h"

#include "platform/DataDirectory.h"

#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <optional>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

namespace {

// Arguments are a few links and paths; a bigger message is not from us.
constexpr quint32 kMaxMessageBytes = 512 * 1024;
constexpr int kHeaderBytes = sizeof(quint32);
constexpr int kTimeoutMs = 5000;
// A launch says what it has to say at once; a connection silent longer than this is dropped.
constexpr int kIdleMs = 3000;
// More connections at once than launches a person can make; the rest are closed on arrival.
constexpr int kMaxConnections = 8;
constexpr int kWatchdogMs = 1000;
// A running instance whose server is being restored answers again within this time.
constexpr int kReachAttempts = 12;
constexpr int kReachPauseMs = 250;
constexpr char kAck = 'k';
// QLockFile's lock is a few short lines; anything bigger is not one.
constexpr qint64 kMaxLockBytes = 4096;
// QLockFile writes its lines just after it makes the file: one still without them after this
// time is nobody's, while a younger one may be another launch's lock being written.
constexpr qint64 kUnwrittenLockMs = 1000;
constexpr int kLockPollMs = 100;

QByteArray encode(const QStringList &arguments)
{
    const QByteArray json =
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(json.size());
    return message + json;
}

std::optional<QStringList> decode(const QByteArray &json)
{
    const auto doc = QJsonDocument::fromJson(json);
    if (!doc.isArray() || doc.array().size() > SingleInstance::maxArguments)
        return std::nullopt;
    QStringList arguments;
    for (const auto &value : doc.array()) {
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

// QLockFile reads a lock to the end of its first line: a link to a device, a FIFO or a huge file
// in its place would hold the launch for good. Such a thing is no lock and is removed.
void removeUnlessLockSized(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_size > kMaxLockBytes))
        ::unlink(encoded.constData());
}

// What stands where a lock should be, a file or a folder, is taken away; false when it stays.
bool removeLockPlace(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    return ::unlink(encoded.constData()) == 0 || errno == ENOENT ||
           (errno == EISDIR && ::rmdir(encoded.constData()) == 0);
}

// A lock's contents, read only from a regular file of a lock's size; none when there is none.
std::optional<QByteArray> lockContents(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> contents;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxLockBytes) {
        QByteArray bytes(kMaxLockBytes, Qt::Uninitialized);
        const ssize_t read = ::read(fd, bytes.data(), size_t(bytes.size()));
        if (read >= 0)
            contents = bytes.left(read);
    }
    ::close(fd);
    return contents;
}

// QLockFile's first line is the process id: a lock without one, empty or garbled, is nobody's, and
// QLockFile would wait on it for ever.
bool namesAProcess(const QByteArray &contents)
{
    bool isNumber = false;
    const qint64 pid = contents.left(contents.indexOf('\n')).toLongLong(&isNumber);
    return isNumber && pid > 0;
}

// A lock that names no process and is not being written: removing a lock in the instant between
// its making and its writing let two launches in at once.
bool isAbandoned(const QString &path, const QByteArray &contents)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return !namesAProcess(contents) && modified.isValid() &&
           qAbs(modified.msecsTo(QDateTime::currentDateTime())) > kUnwrittenLockMs;
}

// A lock written on another computer (this one before it was renamed, or another one sharing the
// folder) names a process that cannot be looked for here.
bool isForeign(const QByteArray &contents)
{
    // QLockFile's lines: process id, application, host name and, since Qt 5.10, the machine's id.
    const QList<QByteArray> lines = contents.split('\n');
    const QString host = QString::fromUtf8(lines.value(2));
    const QByteArray machine = lines.value(3);
    return (!host.isEmpty() && host != QSysInfo::machineHostName()) ||
           (!machine.isEmpty() && machine != QSysInfo::machineUniqueId());
}

// Whether what stands at `path` is something QLockFile cannot judge: a folder, a file of another
// user (one `sudo kestrova` leaves its lock to root) or one that cannot be read, a lock of another
// computer or of nobody. QLockFile would take any of them for a live lock, for ever.
bool isUnusable(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return true;
    const std::optional<QByteArray> contents = lockContents(path);
    return !contents || isForeign(*contents) || isAbandoned(path, *contents);
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QString storeLockPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_storeLockPath(std::move(storeLockPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            receive(socket);
    });
    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, &SingleInstance::keepListening);
}

QString SingleInstance::defaultSocketPath()
{
    // XDG_RUNTIME_DIR belongs to the user alone, which makes the socket per user.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(QStringLiteral("kestrova.socket"));
}

QString SingleInstance::defaultStoreLockPath()
{
    return QDir(dataDirectory()).filePath(QStringLiteral("kestrova.lock"));
}

SingleInstance::Role SingleInstance::start(const QStringList &arguments)
{
    const QStringList forwarded = arguments.mid(0, maxArguments);
    if (m_socketPath.isEmpty())
        return holdStore() || (takeOverStoreLock() && holdStore()) ? Role::Standalone : Role::Unanswered;
    // A running instance takes the launch at once, whatever stands where the launch lock should be.
    if (QLocalSocket socket; connectTo(socket))
        return forward(socket, forwarded) ? Role::Forwarded : Role::Unanswered;
    // Two launches at once must not both decide to listen, nor remove each other's socket. Without
    // this lock the store's lock still lets only one of them listen.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lockSocket(lock))
        diagnostic(QStringLiteral("Deciding without the launch lock %1, which could not be had")
                       .arg(lock.fileName()));
    for (int attempt = 0; attempt < kReachAttempts; ++attempt) {
        QLocalSocket socket;
        if (connectTo(socket))
            return forward(socket, forwarded) ? Role::Forwarded : Role::Unanswered;
        // Nobody answers: either nobody runs, or the running instance is restoring its server.
        if (holdStore())
            return listen() ? Role::Primary : Role::Standalone;
        QThread::msleep(kReachPauseMs);
    }
    if (takeOverStoreLock() && holdStore())
        return listen() ? Role::Primary : Role::Standalone;
    return Role::Unanswered;
}

bool SingleInstance::connectTo(QLocalSocket &socket) const
{
    socket.connectToServer(m_socketPath);
    return socket.waitForConnected(kTimeoutMs);
}

bool SingleInstance::lockSocket(QLockFile &lock)
{
    // QLockFile waits on a lock it cannot judge for ever: such a lock is looked at while waiting.
    const QDeadlineTimer deadline(kTimeoutMs);
    do {
        if (isUnusable(lock.fileName()) && !removeLockPlace(lock.fileName()))
            return false;
        if (lock.tryLock(kLockPollMs))
            return true;
    } while (!deadline.hasExpired());
    return false;
}

bool SingleInstance::takeOverStoreLock()
{
    // A lock QLockFile can judge is a live instance's: it is never doubled.
    if (m_storeLockPath.isEmpty() || !isUnusable(m_storeLockPath))
        return false;
    diagnostic(
        QStringLiteral("Taking over the store lock %1, which nothing answering holds").arg(m_storeLockPath));
    if (removeLockPlace(m_storeLockPath))
        return true;
    warning(QStringLiteral("The store lock %1 can be neither used nor removed").arg(m_storeLockPath));
    m_blockingLock = m_storeLockPath;
    return false;
}

bool SingleInstance::holdStore()
{
    if (m_storeLock)
        return true;
    if (m_storeLockPath.isEmpty())
        return true;
    const QString folder = QFileInfo(m_storeLockPath).path();
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    removeUnlessLockSized(m_storeLockPath);
    auto lock = std::make_unique<QLockFile>(m_storeLockPath);
    // Only a lock whose process is gone is stale, however old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        QFile::setPermissions(m_storeLockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_storeLock = std::move(lock);
        return true;
    }
    // A folder where no lock can be made at all keeps the application usable, as before.
    return lock->error() != QLockFile::LockFailedError;
}

bool SingleInstance::forward(QLocalSocket &socket, const QStringList &arguments)
{
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kTimeoutMs))
            return false;
    }
    char ack = 0;
    return socket.getChar(&ack) && ack == kAck;
}

bool SingleInstance::listen()
{
    // Nobody answered and the store is ours, so a socket file left there belongs to a process that died.
    QLocalServer::removeServer(m_socketPath);
    m_watchdog.start();
    if (m_server.listen(m_socketPath))
        return true;
    diagnostic(QStringLiteral("Single instance socket unavailable: ") + m_server.errorString());
    return false;
}

void SingleInstance::keepListening()
{
    if (m_server.isListening())
        return;
    diagnostic(QStringLiteral("Single instance socket closed, listening again"));
    if (!listen())
        m_watchdog.start();
}

void SingleInstance::receive(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Accepted sockets are the server's children until they are deleted.
    if (m_server.findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly).size() > kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setReadBufferSize(kHeaderBytes + kMaxMessageBytes);
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(kIdleMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kHeaderBytes)
        return;
    quint32 length = 0;
    QDataStream(socket->peek(kHeaderBytes)) >> length;
    if (length > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length))
        return;
    socket->skip(kHeaderBytes);
    const auto arguments = decode(socket->read(length));
    if (!arguments) {
        socket->abort();
        return;
    }
    socket->putChar(kAck);
    socket->flush();
    // One message per connection: the sender has its answer.
    socket->disconnectFromServer();
    emit argumentsReceived(*arguments);
}

} // namespace kestrova
