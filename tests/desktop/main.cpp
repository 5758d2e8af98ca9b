#include "TestBus.h"

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A session bus of our own: no service activation, so no real notification daemon can start.
constexpr char kBusConfig[] =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

int runUnderPrivateBus(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    QTemporaryDir dir;
    QSaveFile config(dir.filePath(QStringLiteral("session.conf")));
    if (runner.isEmpty() || !config.open(QIODevice::WriteOnly) || config.write(kBusConfig) < 0 ||
        !config.commit())
        return -1;
    QStringList arguments{QStringLiteral("--config-file"), config.fileName(), QStringLiteral("--"),
                          QCoreApplication::applicationFilePath()};
    arguments += QCoreApplication::arguments().mid(1);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTROVA_TEST_PRIVATE_BUS"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(runner, arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return 1;
    return child.exitCode();
}

// A later launch: forwards its arguments and reports its role as exit code. Its store lock sits
// beside the socket, where the test's running instance keeps its own.
int runInstance(const QStringList &arguments)
{
    const QString socket = arguments.value(0);
    kestrova::SingleInstance instance(
        socket, QFileInfo(socket).dir().filePath(QStringLiteral("store/kestrova.lock")));
    return int(instance.start(arguments.mid(1)));
}

// Opens `count` connections to the socket and keeps them open, saying nothing, until killed.
int holdIdleConnections(const QStringList &arguments)
{
    QList<QLocalSocket *> sockets;
    for (int i = 0; i < arguments.value(1).toInt(); ++i) {
        auto *socket = new QLocalSocket;
        socket->connectToServer(arguments.value(0));
        sockets << socket;
    }
    std::puts("ready");
    std::fflush(stdout);
    QTimer::singleShot(30000, qApp, &QCoreApplication::quit);
    return qApp->exec();
}

} // namespace

int main(int argc, char **argv)
{
    const QString role = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (role == QStringLiteral("--notification-server") || role == QStringLiteral("--instance") ||
        role == QStringLiteral("--idle-connections")) {
        QCoreApplication app(argc, argv);
        const QStringList rest = QCoreApplication::arguments().mid(2);
        if (role == QStringLiteral("--idle-connections"))
            return holdIdleConnections(rest);
        return role == QStringLiteral("--instance") ? runInstance(rest)
                                                    : kestrova::test::RecordingNotificationServer::run(rest);
    }
    if (!qEnvironmentVariableIsSet("KESTROVA_TEST_PRIVATE_BUS")) {
        const int code = runUnderPrivateBus(argc, argv);
        if (code >= 0)
            return code;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
