/*
 * Checks QuitController, which decides whether the application may quit while a WarrantyRepository
 * still has writes queued. The QuitWithWrites fixture opens an on-disk store with a 200 ms wait
 * and takes an exclusive lock on its file through OtherProgramsLock. It then queues three
 * background inserts that cannot land while the lock is held. requestQuit returns true when
 * quitting may go ahead. Otherwise the state moves from running to waiting, and to overdue once
 * the bound passes, and readyToQuit fires once the writes are stored or given up. storedCount
 * tears down the fixture's repository and counts rows through a new one.
 */
#include "core/QuitController.h"

#include "core/TestClocks.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "support/OtherProgramsLock.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Three saves queued behind another program's lock, then a quit.
class QuitWithWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 200 ms passed here is the store's own wait, which the tests outlast several times
        // over while the lock is held.
        repository = std::make_unique<WarrantyRepository>(
            WarrantyStore::openOnDisk(dir.path(), std::chrono::milliseconds(200)).value());
        // The lock is taken before any insert is queued, so none of the three can reach the file
        // first.
        lock = std::make_unique<OtherProgramsLock>(file(), QStringLiteral("BEGIN EXCLUSIVE"));
        const FixedClock clock(parisTime(2024, 6, 1), paris());
        for (const char *name : {"Casque", "Souris", "Clavier"})
            repository->insertInBackground(
                {Warranty::create({.name = QString::fromUtf8(name), .purchaseDate = parisTime(2024, 3, 1)},
                                  clock)},
                nullptr, [](const StoreResult<> &) {});
    }

    QString file() const { return QDir(dir.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName)); }
    int storedCount()
    {
        // The fixture's repository is destroyed first, so the count comes from a second repository
        // that reads the file anew.
        repository.reset();
        return int(WarrantyRepository(WarrantyStore::openOnDisk(dir.path()).value()).warranties().size());
    }

    QTemporaryDir dir;
    std::unique_ptr<WarrantyRepository> repository;
    std::unique_ptr<OtherProgramsLock> lock;
};

TEST(QuitWithoutWrites, QuitsAtOnce)
{
    WarrantyRepository repository(WarrantyStore::openInMemory().value());
    QuitController quit(repository, std::chrono::milliseconds(100));
    // An in-memory repository with nothing queued: the quit may proceed at once, and the state
    // never leaves running.
    EXPECT_TRUE(quit.requestQuit());
    EXPECT_EQ(quit.state(), QuitController::State::running);
}

// The quit waits for every write, past the store's usual wait, and ends once they are stored.
TEST_F(QuitWithWrites, WaitsUntilEveryWriteIsStored)
{
    // A one-minute bound is far beyond anything the test waits, so only releasing the lock can end
    // the wait.
    QuitController quit(*repository, std::chrono::minutes(1));
    QSignalSpy ready(&quit, &QuitController::readyToQuit);
    EXPECT_FALSE(quit.requestQuit());
    EXPECT_EQ(quit.state(), QuitController::State::waiting);
    EXPECT_EQ(QuitController::waitingTitle(), QString::fromUtf8("Enregistrement en cours…"));
    // Several times the store's wait of 200 ms.
    QTest::qWait(1000);
    EXPECT_EQ(ready.count(), 0);
    // All three inserts from SetUp are still counted as unsaved while the lock is held.
    EXPECT_EQ(quit.unsavedChanges(), 3);
    lock->release();
    ASSERT_TRUE(ready.wait(10000));
    // Once readyToQuit has fired, a fresh request returns true.
    EXPECT_TRUE(quit.requestQuit());
    EXPECT_EQ(storedCount(), 3);
}

// Past the bound the person is told how many changes are not saved, and chooses.
TEST_F(QuitWithWrites, PastTheBoundSaysWhatIsNotSavedAndLetsThePersonChoose)
{
    // A 300 ms bound lets overdue arrive quickly; the message then gives the count of 3 and says
    // another program holds the file.
    QuitController quit(*repository, std::chrono::milliseconds(300));
    QSignalSpy ready(&quit, &QuitController::readyToQuit);
    EXPECT_FALSE(quit.requestQuit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return quit.state() == QuitController::State::overdue; }, 5000));
    EXPECT_EQ(quit.message(),
              QString::fromUtf8("3 modifications ne sont pas encore enregistrées : le fichier des "
                                "garanties est occupé par un autre programme."));
    // keepWaiting returns to waiting and starts the bound again, so overdue comes back while
    // nothing is stored.
    quit.keepWaiting();
    EXPECT_EQ(quit.state(), QuitController::State::waiting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quit.state() == QuitController::State::overdue; }, 5000));
    EXPECT_EQ(ready.count(), 0);

    // Giving up emits readyToQuit even with the lock still held, and releasing it afterwards
    // leaves the store with 0 rows.
    quit.quitWithoutSaving();
    ASSERT_TRUE(ready.wait(2000));
    lock->release();
    EXPECT_EQ(storedCount(), 0);
}

// A launch meanwhile keeps the window: the quit is called off and the writes go on as usual.
TEST_F(QuitWithWrites, ACancelledQuitLeavesTheWritesToTheirUsualWait)
{
    QuitController quit(*repository, std::chrono::minutes(1));
    QSignalSpy ready(&quit, &QuitController::readyToQuit);
    int refused = 0;
    QObject::connect(repository.get(), &WarrantyRepository::changeRefused, [&] { ++refused; });
    EXPECT_FALSE(quit.requestQuit());
    // Cancelling returns to running; each insert then ends at the store's own wait, firing
    // changeRefused three times and readyToQuit never.
    quit.cancel();
    EXPECT_EQ(quit.state(), QuitController::State::running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused == 3; }, 10000));
    EXPECT_EQ(ready.count(), 0);
}

} // namespace
