#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace kestrova {

// One running instance per user: a later launch hands its arguments over a per-user local
// socket to the running one and exits. The instance that shows the window also holds a lock in
// the store's folder, so that a launch that cannot reach it never opens the same store beside it.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Role {
        Primary,    // this process listens and receives later launches
        Forwarded,  // the running instance took the arguments; this process should exit
        Unanswered, // an instance is there but did not take the arguments
        Standalone, // no socket could be set up; run without forwarding
    };

    // A launch carries a few links and paths; a message with more is not from us.
    static constexpr int maxArguments = 64;

    explicit SingleInstance(QString socketPath = defaultSocketPath(),
                            QString storeLockPath = defaultStoreLockPath(), QObject *parent = nullptr);

    Role start(const QStringList &arguments);
    bool isListening() const { return m_server.isListening(); }

    // The store lock that could be neither used nor removed, when that left the launch Unanswered:
    // it cannot tell whether Kestrova runs. Empty otherwise.
    const QString &blockingLock() const { return m_blockingLock; }

    static QString defaultSocketPath();
    static QString defaultStoreLockPath();

signals:
    void argumentsReceived(const QStringList &arguments);

private:
    [[nodiscard]] static bool forward(QLocalSocket &socket, const QStringList &arguments);
    [[nodiscard]] bool holdStore();
    [[nodiscard]] bool connectTo(QLocalSocket &socket) const;
    // The lock that lets one launch at a time decide; false when it could not be had in time, or
    // could be neither judged nor removed.
    [[nodiscard]] static bool lockSocket(QLockFile &lock);
    // A store lock that QLockFile cannot judge (a folder, another user's or another computer's,
    // unreadable, nobody's) is removed once the socket has stayed silent through the whole wait.
    // True when it was; one that cannot be removed becomes blockingLock().
    [[nodiscard]] bool takeOverStoreLock();
    [[nodiscard]] bool listen();
    void keepListening();
    void receive(QLocalSocket *socket);
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    QString m_storeLockPath;
    std::unique_ptr<QLockFile> m_storeLock;
    QString m_blockingLock;
    QLocalServer m_server;
    // QLocalServer closes for good when one accept() fails (no file descriptor left, say).
    QTimer m_watchdog;
};

} // namespace kestrova
