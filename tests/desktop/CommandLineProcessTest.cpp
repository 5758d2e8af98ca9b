/*
 * Runs the built executable as a child process with no display variables, and checks what --help,
 * --version and an unknown option print and return. runKestrova waits up to ten seconds and kills
 * the process on time-out. A time-out or crash is reported as -1, so it shows up as a wrong exit
 * code rather than a hung test.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ProcessRun {
    // -1 stands for a run that did not end normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// The real executable, as from a terminal without any display.
ProcessRun runKestrova(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables no display can be reached, so the options must be handled before any
    // window system is needed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTROVA_EXECUTABLE), arguments);
    ProcessRun run;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode carries no meaning, so the run keeps -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(CommandLineProcess, HelpAndVersionNeedNoDisplay)
{
    const ProcessRun help = runKestrova({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Utilisation : kestrova"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("kestrova://action/add")));

    const ProcessRun version = runKestrova({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Kestrova "))) << version.out.toStdString();
}

TEST(CommandLineProcess, UnknownOptionPrintsTheUsageToStandardErrorAndFails)
{
    const ProcessRun run = runKestrova({QStringLiteral("--frobnicate")});
    // A bad option gives exit code 2, with the usage on standard error and nothing on standard
    // output.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--frobnicate")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Utilisation : kestrova")));
}

} // namespace
