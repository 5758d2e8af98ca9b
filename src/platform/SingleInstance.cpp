#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>

namespace kestrova {

namespace {

// Arguments are a few links and paths; a bigger message is not from us.
constexpr quint32 kMaxMessageBytes = 1024 * 1024;
constexpr int kTimeoutMs = 5000;
constexpr char kAck = 'k';

QByteArray encode(const QStringList &arguments)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(json.size());
    return message + json;
}

std::optional<QStringList> decode(const QByteArray &json)
{
    const auto doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return std::nullopt;
    QStringList arguments;
    for (const auto &value : doc.array()) {
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            receive(socket);
    });
}

QString SingleInstance::defaultSocketPath()
{
    // XDG_RUNTIME_DIR belongs to the user alone, which makes the socket per user.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(QStringLiteral("kestrova.socket"));
}

SingleInstance::Role SingleInstance::start(const QStringList &arguments)
{
    if (m_socketPath.isEmpty())
        return Role::Standalone;
    // Two launches at once must not both decide to listen, nor remove each other's socket.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kTimeoutMs))
        return Role::Standalone;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (socket.waitForConnected(kTimeoutMs))
        return forward(socket, arguments) ? Role::Forwarded : Role::Unanswered;
    return listen() ? Role::Primary : Role::Standalone;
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
    // Nobody answered, so a socket file left there belongs to a process that died.
    QLocalServer::removeServer(m_socketPath);
    if (m_server.listen(m_socketPath))
        return true;
    QTextStream(stdout) << "Single instance socket unavailable: " << m_server.errorString() << Qt::endl;
    return false;
}

void SingleInstance::receive(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        constexpr int header = sizeof(quint32);
        if (socket->bytesAvailable() < header)
            return;
        quint32 length = 0;
        QDataStream(socket->peek(header)) >> length;
        if (length > kMaxMessageBytes) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < header + qint64(length))
            return;
        socket->skip(header);
        const auto arguments = decode(socket->read(length));
        if (!arguments) {
            socket->abort();
            return;
        }
        socket->putChar(kAck);
        socket->flush();
        emit argumentsReceived(*arguments);
    });
}

} // namespace kestrova
