#include "TestBus.h"

#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrova;

namespace {

class SingleInstanceProcesses : public ::testing::Test {
protected:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("kestrova.socket")); }
    // Where the launches started by launch() keep their store lock too.
    QString storeLock() const { return m_dir.filePath(QStringLiteral("store/kestrova.lock")); }

    // A second launch in a real process of its own; returns its role.
    std::unique_ptr<QProcess> launch(const QStringList &arguments) const
    {
        return test::startSelf(QStringList{QStringLiteral("--instance"), socketPath()} + arguments);
    }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceProcesses, SecondLaunchHandsItsArgumentsToTheRunningOne)
{
    SingleInstance running(socketPath(), storeLock());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    const QStringList arguments{QStringLiteral("kestrova://filter/expired"),
                                QString::fromUtf8("/tmp/reçu été.pdf")};
    auto second = launch(arguments);
    ASSERT_TRUE(received.wait(10000));
    ASSERT_TRUE(second->waitForFinished(10000));

    EXPECT_EQ(second->exitCode(), int(SingleInstance::Role::Forwarded));
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

TEST_F(SingleInstanceProcesses, FirstLaunchListensEvenOverAStaleSocketFile)
{
    QFile stale(socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    auto first = launch({});
    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_EQ(first->exitCode(), int(SingleInstance::Role::Primary));
}

TEST_F(SingleInstanceProcesses, WithoutASocketPlaceTheAppRunsAlone)
{
    SingleInstance instance(QString{}, storeLock());
    EXPECT_EQ(instance.start({}), SingleInstance::Role::Standalone);
}

// Whatever keeps it from answering, a later launch never opens the same store beside the running one.
TEST_F(SingleInstanceProcesses, ALaunchThatCannotReachTheRunningOneDoesNotTakeItsStore)
{
    SingleInstance running(socketPath(), storeLock());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    SingleInstance elsewhere(m_dir.filePath(QStringLiteral("other.socket")), storeLock());
    EXPECT_EQ(elsewhere.start({}), SingleInstance::Role::Unanswered);
    SingleInstance noSocket(QString{}, storeLock());
    EXPECT_EQ(noSocket.start({}), SingleInstance::Role::Unanswered);
}

// A lock left by Kestrova on a computer since renamed, or on another one sharing the home folder,
// names a process nobody here can look for: once nothing answers on the socket, it is taken over.
struct ForeignLock {
    const char *name;
    const char *contents;
};
class ForeignStoreLock : public SingleInstanceProcesses, public ::testing::WithParamInterface<ForeignLock> {};

TEST_P(ForeignStoreLock, IsTakenOverOnceTheSocketStaysSilent)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeLock()).path()));
    QFile lock(storeLock());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    const QByteArray contents = QByteArray(GetParam().contents)
                                    .replace("HOST", QSysInfo::machineHostName().toUtf8())
                                    .replace("PID", QByteArray::number(QCoreApplication::applicationPid()));
    lock.write(contents);
    lock.close();

    SingleInstance instance(socketPath(), storeLock());
    EXPECT_EQ(instance.start({}), SingleInstance::Role::Primary);
    EXPECT_TRUE(instance.isListening());
    QLockFile ours(storeLock());
    qint64 pid = 0;
    QString host;
    QString application;
    ASSERT_TRUE(ours.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    EXPECT_EQ(host, QSysInfo::machineHostName());
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ForeignStoreLock,
    ::testing::Values(ForeignLock{"RenamedComputer", "4242\nkestrova\nold-name-of-this-laptop\n"},
                      // The same name on another machine: the process id here is meaningless.
                      ForeignLock{"SameNameOtherMachine",
                                  "PID\nkestrova\nHOST\n0123456789abcdef0123456789abcdef\n"}),
    [](const ::testing::TestParamInfo<ForeignLock> &info) { return std::string(info.param.name); });

// A lock that cannot be read is no lock: an empty or garbled one, a link to an endless device, a
// FIFO, in the store's place or the socket's. The launch opens its window instead of waiting on it.
struct UnreadableLock {
    const char *name;
    bool ofSocket;
    std::function<bool(const QString &path)> make;
};
class UnreadableLocks : public SingleInstanceProcesses,
                        public ::testing::WithParamInterface<UnreadableLock> {};

bool writeLock(const QString &path, const QByteArray &contents)
{
    QFile lock(path);
    return lock.open(QIODevice::WriteOnly) && lock.write(contents) == contents.size();
}

TEST_P(UnreadableLocks, AreTakenOverAndTheLaunchRuns)
{
    const QString path = GetParam().ofSocket ? socketPath() + QStringLiteral(".lock") : storeLock();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(GetParam().make(path));

    auto first = launch({});
    // Where the lock held it, the launch gave up after seconds or never ended.
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(first->exitCode(), int(SingleInstance::Role::Primary));
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnreadableLocks, ::testing::ValuesIn([] {
        const std::pair<const char *, std::function<bool(const QString &)>> kinds[] = {
            {"Empty", [](const QString &path) { return writeLock(path, {}); }},
            {"Garbled", [](const QString &path) { return writeLock(path, "\x01\xff garbled\nkestrova\n"); }},
            {"LinkToAnEndlessDevice",
             [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
            {"Fifo",
             [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        };
        std::vector<UnreadableLock> cases;
        for (const bool ofSocket : {false, true}) {
            for (const auto &[name, make] : kinds)
                cases.push_back({name, ofSocket, make});
        }
        return cases;
    }()),
    [](const ::testing::TestParamInfo<UnreadableLock> &info) {
        return std::string(info.param.ofSocket ? "Socket" : "Store") + info.param.name;
    });

// Tests may run as root, who reads a file of mode 000: a lock that cannot be read is then one owned
// by another user (as one `sudo kestrova` leaves), or a folder.
// Holds a real lock at `path` for this (live) process, as an instance that does not answer would,
// then hands the file to another user where that can be done, with mode 000.
bool holdLiveLock(const QString &path, std::unique_ptr<QLockFile> &held, bool ofAnotherUser)
{
    held = std::make_unique<QLockFile>(path);
    if (!held->tryLock(0))
        return false;
    if (!ofAnotherUser)
        return true;
    const QByteArray encoded = QFile::encodeName(path);
    if (::geteuid() == 0 && ::chown(encoded.constData(), 65534, 65534) != 0)
        return false;
    return ::chmod(encoded.constData(), 0) == 0;
}

bool makeFolder(const QString &path, bool withAFile)
{
    return QDir().mkpath(path) &&
           (!withAFile || writeLock(QDir(path).filePath(QStringLiteral("note")), "kept\n"));
}

struct StoreLockCase {
    const char *name;
    std::function<bool(const QString &path, std::unique_ptr<QLockFile> &held)> make;
    SingleInstance::Role role;
    // The lock is said to be what keeps the launch out.
    bool blocking;
};
class StoreLockPlaces : public SingleInstanceProcesses,
                        public ::testing::WithParamInterface<StoreLockCase> {};

// With the socket silent, a store lock that cannot be judged is taken over and the launch runs, or,
// where it cannot even be removed, the launch says which one keeps it out; a live lock of this
// user's is an instance that does not answer, never doubled.
TEST_P(StoreLockPlaces, AreTakenOverOrNamedButALiveOneIsNeverDoubled)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeLock()).path()));
    std::unique_ptr<QLockFile> held;
    ASSERT_TRUE(GetParam().make(storeLock(), held));

    SingleInstance instance(socketPath(), storeLock());
    EXPECT_EQ(instance.start({}), GetParam().role);
    EXPECT_EQ(instance.isListening(), GetParam().role == SingleInstance::Role::Primary);
    EXPECT_EQ(instance.blockingLock(), GetParam().blocking ? storeLock() : QString());
    if (GetParam().role == SingleInstance::Role::Unanswered) {
        EXPECT_TRUE(QFileInfo::exists(storeLock()));
        return;
    }
    QLockFile ours(storeLock());
    qint64 pid = 0;
    QString host;
    QString application;
    ASSERT_TRUE(ours.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
}

INSTANTIATE_TEST_SUITE_P(
    Places, StoreLockPlaces,
    ::testing::Values(
        StoreLockCase{"EmptyFolder", [](const QString &path, auto &) { return makeFolder(path, false); },
                      SingleInstance::Role::Primary, false},
        StoreLockCase{"FolderWithAFile", [](const QString &path, auto &) { return makeFolder(path, true); },
                      SingleInstance::Role::Unanswered, true},
        StoreLockCase{"LoopingLink", [](const QString &path, auto &) { return QFile::link(path, path); },
                      SingleInstance::Role::Primary, false},
        StoreLockCase{"AnotherUsersUnreadableLock",
                      [](const QString &path, auto &held) { return holdLiveLock(path, held, true); },
                      SingleInstance::Role::Primary, false},
        StoreLockCase{"LiveLockOfThisUser",
                      [](const QString &path, auto &held) { return holdLiveLock(path, held, false); },
                      SingleInstance::Role::Unanswered, false}),
    [](const ::testing::TestParamInfo<StoreLockCase> &info) { return std::string(info.param.name); });

struct SocketLockCase {
    const char *name;
    std::function<bool(const QString &path, std::unique_ptr<QLockFile> &held)> make;
};
class SocketLockPlaces : public SingleInstanceProcesses,
                         public ::testing::WithParamInterface<SocketLockCase> {};

// Whatever holds the launch lock, the first launch listens, and a later one hands it its document.
TEST_P(SocketLockPlaces, LeaveTheFirstLaunchListeningForTheNext)
{
    const QString path = socketPath() + QStringLiteral(".lock");
    std::unique_ptr<QLockFile> held;
    ASSERT_TRUE(GetParam().make(path, held));

    SingleInstance first(socketPath(), storeLock());
    ASSERT_EQ(first.start({}), SingleInstance::Role::Primary);
    EXPECT_TRUE(first.isListening());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    const QStringList document{QString::fromUtf8("/tmp/facture été.pdf")};
    auto later = launch(document);
    ASSERT_TRUE(received.wait(20000));
    EXPECT_EQ(received.first().first().toStringList(), document);
    ASSERT_TRUE(later->waitForFinished(20000));
    EXPECT_EQ(later->exitCode(), int(SingleInstance::Role::Forwarded));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SocketLockPlaces,
    ::testing::Values(
        SocketLockCase{"EmptyFolder", [](const QString &path, auto &) { return makeFolder(path, false); }},
        SocketLockCase{"FolderWithAFile", [](const QString &path, auto &) { return makeFolder(path, true); }},
        SocketLockCase{"AnotherUsersUnreadableLock",
                       [](const QString &path, auto &held) { return holdLiveLock(path, held, true); }},
        // A launch that stopped halfway: a live process of this user that holds it and never listens.
        SocketLockCase{"HeldByALiveProcess",
                       [](const QString &path, auto &held) { return holdLiveLock(path, held, false); }},
        SocketLockCase{"OtherComputersLock",
                       [](const QString &path, auto &) {
                           return writeLock(path, QByteArray::number(QCoreApplication::applicationPid()) +
                                                      "\nkestrova\nanother-computer\n");
                       }}),
    [](const ::testing::TestParamInfo<SocketLockCase> &info) { return std::string(info.param.name); });

// Launches started at the same moment on one store: one of them runs, every other one hands it its
// arguments and goes. Several rounds, as the moment two launches meet is a matter of luck.
TEST_F(SingleInstanceProcesses, LaunchesAtOnceGiveOneRunningInstance)
{
    constexpr int kLaunches = 3;
    for (int round = 0; round < 6; ++round) {
        std::vector<std::unique_ptr<QProcess>> launches;
        for (int i = 0; i < kLaunches; ++i) {
            launches.push_back(test::startSelf({QStringLiteral("--launch-among-others"), socketPath(),
                                                QString::number(kLaunches - 1), QString::number(i)}));
        }
        // Written out at once, not when each one's wait below comes.
        for (const auto &launch : launches) {
            launch->write("go\n");
            ASSERT_TRUE(launch->waitForBytesWritten(10000));
        }
        QStringList primaries;
        QStringList handed;
        for (int i = 0; i < kLaunches; ++i) {
            // A launch that waited on another for good, or a second primary waiting for launches
            // that went to the first, ends only by its own 20 s bound.
            ASSERT_TRUE(launches[i]->waitForFinished(30000)) << "round " << round;
            const auto role = SingleInstance::Role(launches[i]->exitCode());
            if (role == SingleInstance::Role::Primary)
                primaries << QString::number(i);
            else
                EXPECT_EQ(role, SingleInstance::Role::Forwarded) << "round " << round << ", launch " << i;
            handed += QString::fromUtf8(launches[i]->readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        ASSERT_EQ(primaries.size(), 1)
            << "round " << round << ": " << primaries.join(QLatin1Char(' ')).toStdString();
        // The running one has the arguments of every other launch, and of none twice.
        handed << primaries;
        handed.sort();
        EXPECT_EQ(handed.join(QLatin1Char(' ')).toStdString(), "0 1 2") << "round " << round;
    }
}

TEST_F(SingleInstanceProcesses, IdleConnectionsAndOversizedMessagesAreDropped)
{
    SingleInstance running(socketPath(), storeLock());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    const auto dropped = [&](const QByteArray &message) {
        QLocalSocket client;
        QSignalSpy closed(&client, &QLocalSocket::disconnected);
        client.connectToServer(socketPath());
        client.write(message);
        return closed.wait(10000);
    };
    EXPECT_TRUE(dropped({})); // says nothing: dropped after a few seconds, where it stayed for ever
    QByteArray huge;
    QDataStream(&huge, QIODevice::WriteOnly) << quint32(100 * 1024 * 1024);
    EXPECT_TRUE(dropped(huge + "[\"kestrova://filter/expired\""));
    const QByteArray many =
        QJsonDocument(QJsonArray::fromStringList(
                          QStringList(SingleInstance::maxArguments + 1, QStringLiteral("/tmp/a.pdf"))))
            .toJson(QJsonDocument::Compact);
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(many.size());
    EXPECT_TRUE(dropped(message + many));
    EXPECT_TRUE(received.isEmpty());
}

qsizetype openFileDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

// One accept() failing for want of file descriptors used to close the server for good, so that the
// next launch found nobody and opened a second window on the same store.
TEST_F(SingleInstanceProcesses, ListensAgainAfterAFailedAccept)
{
    SingleInstance running(socketPath(), storeLock());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    auto idle = test::startSelf({QStringLiteral("--idle-connections"), socketPath(), QStringLiteral("12")});
    ASSERT_TRUE(idle->waitForReadyRead(10000));

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit scarce = limit;
    scarce.rlim_cur = rlim_t(openFileDescriptors() + 2);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
    const bool closed = QTest::qWaitFor([&] { return !running.isListening(); }, 5000);
    setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_TRUE(closed) << "the descriptors did not run out";

    EXPECT_TRUE(QTest::qWaitFor([&] { return running.isListening(); }, 10000));
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);
    auto second = launch({QStringLiteral("kestrova://filter/expired")});
    EXPECT_TRUE(received.wait(10000));
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), int(SingleInstance::Role::Forwarded));
    idle->kill();
    idle->waitForFinished(5000);
}

} // namespace
