#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// 16 KiB: less than the files SQLite makes beside a new store.
constexpr rlim_t kFileSizeLimit = 16 * 1024;

// A file-size limit (ulimit -f) makes every write past it a SIGXFSZ, which kills the process
// unless it is ignored: Kestrova started under one comes up, and its store says what it could not
// write, instead of vanishing.
TEST(FileSizeLimitProcess, KestrovaComesUpAndSaysWhatItCouldNotWrite)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    QProcess kestrova;
    kestrova.setProcessEnvironment(environment);
    kestrova.setChildProcessModifier([] {
        // As a shell's `ulimit -f 16` leaves it: the signal's default action, and the limit.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    kestrova.start(QStringLiteral(KESTROVA_EXECUTABLE), {});
    ASSERT_TRUE(kestrova.waitForStarted(10000));

    // The store's outcome is kept in the preferences before the window shows.
    const QString preferences = home.filePath(QStringLiteral("XDG_CONFIG_HOME/Kestrova/Kestrova.conf"));
    const auto outcome = [&] {
        QFile file(preferences);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(outcome().contains(QStringLiteral("persistenceStatus=")) ||
                                 kestrova.state() == QProcess::NotRunning,
                             30000);
    // Killed, it would have gone while the store made its first files, before the outcome was kept.
    EXPECT_EQ(kestrova.state(), QProcess::Running)
        << "ended with status " << kestrova.exitStatus() << ", code " << kestrova.exitCode();
    // What the store could not write is kept for the window, with the store's file.
    EXPECT_TRUE(outcome().contains(QStringLiteral("persistenceStatus="))) << outcome().toStdString();
    EXPECT_TRUE(outcome().contains(QStringLiteral("kestrova.sqlite"))) << outcome().toStdString();
    kestrova.kill();
    kestrova.waitForFinished(10000);
}

} // namespace
