/*
 * Checks what becomes of background writes when another program holds the store file's lock for
 * longer than a write waits. Each LockedStore test opens a repository on a temporary directory
 * with a 200 ms lock wait and saves one warranty named Frigo. It then takes the lock with
 * OtherProgramsLock, queues inserts or edits, and records their callbacks and the repository's
 * changeRefused signals. The refusal test runs twice, once with the asking object kept and once
 * with it destroyed. The other tests check that an edit reaches the record only once stored, that
 * held writes outwait the lock, and that abandoned writes end at once; storedNames reopens the
 * directory to see what reached disk.
 */
#include "core/RefusedChange.h"
#include "core/WarrantyRepository.h"

#include "core/TestClocks.h"
#include "core/WarrantyStore.h"
#include "support/OtherProgramsLock.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The clock is fixed on 1 June 2024 in Paris, so the warranty's own timestamps do not depend on
// when the test runs; only the purchase date varies.
WarrantyPtr makeWarranty(const QString &name, const QDateTime &purchase)
{
    const FixedClock clock(parisTime(2024, 6, 1), paris());
    return Warranty::create({.name = name, .purchaseDate = purchase, .warrantyMonths = 24}, clock);
}

// Every refusal the repository says, in order.
struct Refusals {
    // The connection's context is the repository itself, so Qt drops the lambda when the
    // repository is destroyed. Refusals are appended in emission order, which lets the refusal
    // test read index 0 as the addition and index 1 as the edit.
    explicit Refusals(WarrantyRepository &repository)
    {
        QObject::connect(&repository, &WarrantyRepository::changeRefused, &repository,
                         [this](const RefusedChange &refusal) { said.push_back(refusal); });
    }
    std::vector<RefusedChange> said;
};

// A store whose lock is held by another program longer than a write waits for it.
class LockedStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a 200 ms wait, writes queued under a held lock give up long before the 10-second
        // waits below expire.
        repository = open(std::chrono::milliseconds(200));
        stored = makeWarranty(QStringLiteral("Frigo"), parisTime(2024, 1, 1));
        repository->insert(stored);
        // The save must succeed before any lock is taken, so every test starts with Frigo on disk.
        ASSERT_TRUE(test::succeeded(repository->save()));
    }

    // value() expects the directory to open. Reopenings without an argument use the store's usual
    // kLockWait rather than the short 200 ms.
    std::unique_ptr<WarrantyRepository> open(std::chrono::milliseconds lockWait = WarrantyStore::kLockWait)
    {
        return std::make_unique<WarrantyRepository>(WarrantyStore::openOnDisk(dir.path(), lockWait).value());
    }
    QString file() const { return QDir(dir.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName)); }
    // Reads through a second repository on the same directory, so it sees only what was written to
    // disk. The tests reset their own repository before calling it.
    QStringList storedNames()
    {
        QStringList names;
        const auto reopened = open();
        for (const WarrantyPtr &w : reopened->warranties())
            names << w->name();
        return names;
    }
    // Copies the stored warranty's value and renames only the copy. The shared record stays
    // untouched, so the tests can check when the new name reaches it.
    Warranty renamed(const QString &name) const
    {
        Warranty edited = *stored;
        edited.setName(name);
        return edited;
    }

    QTemporaryDir dir;
    std::unique_ptr<WarrantyRepository> repository;
    WarrantyPtr stored;
};

struct RefusalCase {
    const char *name;
    // When false, the asker is destroyed while both writes still wait, and no callback is expected
    // to run.
    bool askerStays;
};

class RefusedWhileLocked : public LockedStore, public ::testing::WithParamInterface<RefusalCase> {};

// Refused additions and edits leave the records as the store holds them; the asker hears of it,
// and when it is gone the repository says which warranty it was, in French, for the window.
TEST_P(RefusedWhileLocked, TheRecordsKeepWhatTheStoreHoldsAndTheRefusalIsSaid)
{
    Refusals refused(*repository);
    auto asker = std::make_unique<QObject>();
    int answers = 0;
    const auto count = [&](const StoreResult<> &saved) {
        EXPECT_FALSE(saved.ok());
        ++answers;
    };
    {
        // This lock is taken with BEGIN EXCLUSIVE, unlike the default lock used by the other
        // tests. It is released when the block ends.
        OtherProgramsLock lock(file(), QStringLiteral("BEGIN EXCLUSIVE"));
        repository->insertInBackground({makeWarranty(QStringLiteral("Casque"), parisTime(2024, 3, 1))},
                                       asker.get(), count);
        repository->editInBackground(stored, renamed(QString::fromUtf8("Réfrigérateur")), asker.get(), count);
        // A pending edit is not applied to the shared record.
        EXPECT_EQ(stored->name(), QStringLiteral("Frigo"));
        // Destroying the asker here, before either write gives up, checks that its callbacks are
        // dropped while the repository still emits both refusals.
        if (!GetParam().askerStays)
            asker.reset();
        // The lock stays held until both refusals arrive, so each write must have given up after
        // its 200 ms wait rather than succeeded after release.
        ASSERT_TRUE(QTest::qWaitFor([&] { return refused.said.size() == 2; }, 10000));
    }
    // With the asker kept, count runs once per refused write, so twice; with it gone, never.
    EXPECT_EQ(answers, GetParam().askerStays ? 2 : 0);
    // Neither the refused insert nor the refused edit stays in memory, and nothing is left counted
    // as unsaved.
    EXPECT_EQ(repository->warranties(), WarrantyList{stored});
    EXPECT_EQ(stored->name(), QStringLiteral("Frigo"));
    EXPECT_FALSE(repository->hasChanges());

    const RefusedChange &addition = refused.said.at(0);
    const RefusedChange &edit = refused.said.at(1);
    EXPECT_EQ(addition.kind(), RefusedChange::Kind::addition);
    EXPECT_EQ(edit.kind(), RefusedChange::Kind::edit);
    // toldByAsker matches whether the asker was still alive to receive the callback.
    EXPECT_EQ(addition.toldByAsker(), GetParam().askerStays);
    EXPECT_EQ(addition.failure().reason(), StoreFailure::Reason::busy);
    EXPECT_TRUE(
        addition.message().startsWith(QString::fromUtf8("La garantie « Casque » n'a pas été ajoutée : "
                                                        "la base est utilisée par un autre programme.")))
        << addition.message().toStdString();
    // The edit's message names the old name, Frigo, since the rename never took hold.
    EXPECT_TRUE(edit.message().startsWith(QString::fromUtf8("Les modifications de « Frigo » n'ont pas été "
                                                            "enregistrées : ")))
        << edit.message().toStdString();

    // The next, unrelated write lands alone.
    std::optional<StoreResult<>> added;
    // Queued after the refusals with no lock held, this write must carry nothing of the refused
    // ones. The reopened store then lists Souris before Frigo.
    repository->insertInBackground({makeWarranty(QStringLiteral("Souris"), parisTime(2024, 2, 1))},
                                   repository.get(), [&](const StoreResult<> &saved) { added = saved; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return added.has_value(); }, 10000));
    ASSERT_TRUE(test::succeeded(*added));
    repository.reset();
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Souris"), QStringLiteral("Frigo")}));
}

// Test names come from each case's label: SheetOpen keeps the asker, SheetClosed destroys it.
INSTANTIATE_TEST_SUITE_P(Askers, RefusedWhileLocked,
                         ::testing::Values(RefusalCase{"SheetOpen", true}, RefusalCase{"SheetClosed", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// An edit reaches the record once the store holds it, not before.
TEST_F(LockedStore, AnEditReachesTheRecordOnceStored)
{
    std::optional<StoreResult<>> edited;
    {
        OtherProgramsLock lock(file());
        // Reopened with the usual wait, so the edit waits for the lock instead of being refused.
        // stored is re-read because the setup's pointer belonged to the old repository.
        repository = open();
        stored = repository->warranties().first();
        repository->editInBackground(stored, renamed(QString::fromUtf8("Réfrigérateur")), repository.get(),
                                     [&](const StoreResult<> &saved) { edited = saved; });
        // After 100 ms with the lock still held, the record must still show the old name.
        QTest::qWait(100);
        EXPECT_EQ(stored->name(), QStringLiteral("Frigo"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited.has_value(); }, 10000));
    ASSERT_TRUE(test::succeeded(*edited));
    // Once the save succeeds, the same WarrantyPtr shows the new name: the edit is applied to that
    // record in place.
    EXPECT_EQ(stored->name(), QString::fromUtf8("Réfrigérateur"));
    EXPECT_FALSE(repository->hasChanges());
    repository.reset();
    EXPECT_EQ(storedNames(), QStringList{QString::fromUtf8("Réfrigérateur")});
}

// Held at a quit, the writes wait past their usual wait, as long as the lock lasts.
TEST_F(LockedStore, WritesHeldUntilStoredOutwaitTheLock)
{
    Refusals refused(*repository);
    std::optional<StoreResult<>> added;
    OtherProgramsLock lock(file());
    // With writes held until stored, the insert waits past the repository's 200 ms lock wait. It
    // stays counted as one unsaved change while it waits.
    repository->holdWritesUntilStored(true);
    repository->insertInBackground({makeWarranty(QStringLiteral("Casque"), parisTime(2024, 3, 1))},
                                   repository.get(), [&](const StoreResult<> &saved) { added = saved; });
    EXPECT_EQ(repository->unsavedChangeCount(), 1);
    // Several times the store's wait of 200 ms.
    QTest::qWait(1000);
    EXPECT_FALSE(added.has_value());
    // Only after release does the insert complete; it succeeds, the unsaved count falls to 0, and
    // no refusal is emitted.
    lock.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return added.has_value(); }, 10000));
    EXPECT_TRUE(test::succeeded(*added));
    EXPECT_EQ(repository->unsavedChangeCount(), 0);
    EXPECT_TRUE(refused.said.empty());
}

// Given up at a quit, queued writes end at once, though each would wait a minute for the lock,
// and nothing of them is stored or said afterwards.
TEST_F(LockedStore, AbandonedWritesEndAtOnceUnsaid)
{
    // With a one-minute lock wait, the writes can only end within the 2-second wait below by being
    // abandoned.
    repository = open(std::chrono::minutes(1));
    Refusals refused(*repository);
    OtherProgramsLock lock(file());
    for (const char *name : {"Casque", "Souris", "Clavier"})
        repository->insertInBackground({makeWarranty(QString::fromUtf8(name), parisTime(2024, 3, 1))},
                                       repository.get(), [](const StoreResult<> &) {});
    // All three queued inserts count as unsaved while the lock holds them.
    EXPECT_EQ(repository->unsavedChangeCount(), 3);
    QTest::qWait(100);
    // After abandoning, isWriting must turn false within 2 seconds and no refusal may be emitted.
    // Once the lock is released and the store reopened, only Frigo is on disk.
    repository->abandonWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repository->isWriting(); }, 2000));
    EXPECT_TRUE(refused.said.empty());
    lock.release();
    repository.reset();
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Frigo")});
}

} // namespace
