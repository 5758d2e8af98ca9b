#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QStringList>

namespace kestrova {

// One running instance per user: a later launch hands its arguments over a per-user local
// socket to the running one and exits.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Role {
        Primary,    // this process listens and receives later launches
        Forwarded,  // the running instance took the arguments; this process should exit
        Unanswered, // an instance is there but did not take the arguments
        Standalone, // no socket could be set up; run without forwarding
    };

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);

    Role start(const QStringList &arguments);

    static QString defaultSocketPath();

signals:
    void argumentsReceived(const QStringList &arguments);

private:
    static bool forward(QLocalSocket &socket, const QStringList &arguments);
    bool listen();
    void receive(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace kestrova
