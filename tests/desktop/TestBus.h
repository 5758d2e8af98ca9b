#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestrova::test {

// This executable started as a child process in one of its helper roles.
std::unique_ptr<QProcess> startSelf(const QStringList &arguments);

// A notification server in a child process that records every Notify call as a JSON line.
class RecordingNotificationServer {
public:
    enum class Behaviour {
        plain,  // shows text as it comes
        markup, // reads markup in bodies
        clicks, // the user clicks each notification right after it is shown
        closes, // each notification is closed right after it is shown
        silent, // owns the name but never answers a call
    };

    explicit RecordingNotificationServer(bool readsMarkup);
    explicit RecordingNotificationServer(Behaviour behaviour);
    ~RecordingNotificationServer();

    bool isRunning() const;
    QList<QVariantMap> calls() const;
    // The names of the questions asked of the server (GetCapabilities, GetServerInformation),
    // answered or not.
    QStringList asked() const;

    static int run(const QStringList &arguments);

private:
    QString m_recordPath;
    std::unique_ptr<QProcess> m_process;
    bool m_running = false;
};

} // namespace kestrova::test
