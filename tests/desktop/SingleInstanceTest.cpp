#include "TestBus.h"

#include "platform/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class SingleInstanceProcesses : public ::testing::Test {
protected:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("kestrova.socket")); }

    // A second launch in a real process of its own; returns its role.
    std::unique_ptr<QProcess> launch(const QStringList &arguments) const
    {
        return test::startSelf(QStringList{QStringLiteral("--instance"), socketPath()} + arguments);
    }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceProcesses, SecondLaunchHandsItsArgumentsToTheRunningOne)
{
    SingleInstance running(socketPath());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    const QStringList arguments{QStringLiteral("kestrova://filter/expired"), QString::fromUtf8("/tmp/reçu été.pdf")};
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
    SingleInstance instance(QString{});
    EXPECT_EQ(instance.start({}), SingleInstance::Role::Standalone);
}

} // namespace
