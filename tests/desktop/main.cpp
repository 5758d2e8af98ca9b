#include "TestBus.h"

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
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

// The store lock of the launches started here sits beside the socket, where the test's running
// instance keeps its own.
QString storeLockBeside(const QString &socket)
{
    return QFileInfo(socket).dir().filePath(QStringLiteral("store/kestrova.lock"));
}

// A later launch: forwards its arguments and reports its role as exit code.
int runInstance(const QStringList &arguments)
{
    const QString socket = arguments.value(0);
    kestrova::SingleInstance instance(socket, storeLockBeside(socket));
    return int(instance.start(arguments.mid(1)));
}

// A launch among several started at once: it waits for a line on its input, the start signal
// written to all of them, then starts. When it runs, it stays until `count` later launches have
// handed it their arguments (printed one launch a line), or 20 s; it reports its role as exit code.
int runLaunchAmongOthers(const QStringList &arguments)
{
    const QString socket = arguments.value(0);
    const int count = arguments.value(1).toInt();
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly) || input.readLine().isEmpty())
        return -1;
    kestrova::SingleInstance instance(socket, storeLockBeside(socket));
    const auto role = instance.start(arguments.mid(2));
    if (role != kestrova::SingleInstance::Role::Primary || count == 0)
        return int(role);
    int received = 0;
    QObject::connect(&instance, &kestrova::SingleInstance::argumentsReceived, [&](const QStringList &handed) {
        std::puts(qPrintable(handed.join(QLatin1Char(' '))));
        std::fflush(stdout);
        if (++received == count)
            QCoreApplication::quit();
    });
    QTimer::singleShot(20000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    return int(role);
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

// Another program's writer of the settings file: a plain QSettings, written and gone.
int setPreference(const QStringList &arguments)
{
    QSettings settings(arguments.value(0), QSettings::IniFormat);
    settings.setValue(arguments.value(1), arguments.value(2));
    settings.sync();
    return settings.status() == QSettings::NoError ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QString role = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (role == QStringLiteral("--notification-server") || role == QStringLiteral("--instance") ||
        role == QStringLiteral("--idle-connections") || role == QStringLiteral("--launch-among-others") ||
        role == QStringLiteral("--set-preference")) {
        QCoreApplication app(argc, argv);
        const QStringList rest = QCoreApplication::arguments().mid(2);
        if (role == QStringLiteral("--set-preference"))
            return setPreference(rest);
        if (role == QStringLiteral("--idle-connections"))
            return holdIdleConnections(rest);
        if (role == QStringLiteral("--launch-among-others"))
            return runLaunchAmongOthers(rest);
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
