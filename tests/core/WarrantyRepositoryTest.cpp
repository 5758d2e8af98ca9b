/*
 * Drives WarrantyRepository over a real WarrantyStore in a temporary directory and checks what
 * each change leaves in the file by reopening it. Inserts, edits and removals are held by the
 * repository and written by save or by a background write. The tests check the changed and
 * warrantySetChanged signals, the newest-purchase-first order, and attachments that are read only
 * on request after a reopen. Other tests make the store refuse a write, with SQLite triggers or a
 * lock held by another program, and check that the list and pending changes still match the file.
 * Child processes that are killed mid-write check that committed saves are kept.
 */
#include "core/WarrantyRepository.h"

#include "core/TestClocks.h"
#include "core/WarrantyStore.h"
#include "support/OtherProgramsLock.h"
#include "support/Succeeded.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Every test record is an audio warranty of 24 months with the same store, price and brand, so
// only the name and purchase date tell records apart and set their order.
WarrantyPtr makeWarranty(const QString &name, const QDateTime &purchase)
{
    // Creation uses a clock fixed at 1 June 2024 in Paris time, so timestamps do not depend on
    // when the test runs.
    const FixedClock clock(parisTime(2024, 6, 1), paris());
    return Warranty::create({.name = name,
                             .category = WarrantyCategory::audio,
                             .purchaseDate = purchase,
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Fnac"),
                             .price = 129.0,
                             .brand = QStringLiteral("Sony")},
                            clock);
}

// Each test gets a fresh temporary directory, and dir() names a data subfolder in it that does not
// exist yet, so the first opening starts with no store.
class Repository : public ::testing::Test {
protected:
    QTemporaryDir temp;
    QString dir() const { return temp.filePath(QStringLiteral("data")); }

    // Each call opens the same directory again, so a second repository reads only what an earlier
    // one committed to the file.
    std::unique_ptr<WarrantyRepository> open()
    {
        StoreOpening opening = WarrantyStore::openOnDisk(dir());
        EXPECT_TRUE(test::succeeded(opening));
        // When opening fails, the EXPECT above has already failed the test, and the repository is
        // built on a null store.
        return std::make_unique<WarrantyRepository>(opening ? std::move(*opening) : nullptr);
    }
};

} // namespace

TEST_F(Repository, SavesInsertsInOneCommitAndSignalsOnce)
{
    auto repo = open();
    // changed counts completed saves, and warrantySetChanged counts saves that added or removed
    // records.
    QSignalSpy changed(repo.get(), &WarrantyRepository::changed);
    QSignalSpy setChanged(repo.get(), &WarrantyRepository::warrantySetChanged);
    auto a = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
    auto b = makeWarranty(QStringLiteral("Enceinte"), parisTime(2024, 3, 1));
    a->setReceiptImageData(QByteArray("%PDF-receipt"));
    repo->insert(a);
    repo->insert(b);
    // The list is ordered newest purchase first, so b (bought in March) comes before a (bought in
    // January), even before anything is saved.
    EXPECT_EQ(repo->warranties(), (WarrantyList{b, a}));
    ASSERT_TRUE(test::succeeded(repo->save()));
    // Two inserts followed by one save give exactly one of each signal, not one per record.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(setChanged.count(), 1);

    // Destroying the repository closes its store, so the next open reads only what reached the
    // file.
    repo.reset();
    auto reopened = open();
    ASSERT_EQ(reopened->warranties().size(), 2);
    // a has the older purchase date, so it is last in the newest-first order.
    const WarrantyPtr back = reopened->warranties().last();
    EXPECT_EQ(back->id(), a->id());
    EXPECT_EQ(back->name(), QStringLiteral("Casque"));
    EXPECT_EQ(back->category(), WarrantyCategory::audio);
    EXPECT_EQ(back->brand(), QStringLiteral("Sony"));
    EXPECT_TRUE(back->hasReceiptImage());
    // After a reopen the list carries only the stored flag for the receipt; the bytes stay unread
    // until loadAttachments is called.
    EXPECT_FALSE(back->attachmentsLoaded());
    EXPECT_FALSE(back->receiptImageData());
    ASSERT_TRUE(test::succeeded(reopened->loadAttachments(back)));
    EXPECT_EQ(back->receiptImageData(), QByteArray("%PDF-receipt"));
    EXPECT_FALSE(back->productImageData());
}

TEST_F(Repository, EditedFieldsAreSavedWithoutTouchingUnloadedAttachments)
{
    {
        auto repo = open();
        auto w = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
        w->setReceiptImageData(QByteArray("receipt"));
        w->setProductImageData(QByteArray("photo"));
        repo->insert(w);
        ASSERT_TRUE(test::succeeded(repo->save()));
    }
    {
        auto repo = open();
        QSignalSpy setChanged(repo.get(), &WarrantyRepository::warrantySetChanged);
        QSignalSpy changed(repo.get(), &WarrantyRepository::changed);
        const WarrantyPtr w = repo->warranties().first();
        w->setName(QStringLiteral("Casque sans fil"));
        // The photo is cleared while the receipt was never loaded in this repository; the save
        // must delete the photo without writing an empty receipt over the stored one.
        w->setProductImageData(std::nullopt);
        EXPECT_TRUE(repo->hasChanges());
        ASSERT_TRUE(test::succeeded(repo->save()));
        EXPECT_EQ(changed.count(), 1);
        // Renaming and clearing a photo keeps the same set of records, so only changed fires.
        EXPECT_EQ(setChanged.count(), 0);
        EXPECT_FALSE(repo->hasChanges());
    }
    auto repo = open();
    const WarrantyPtr w = repo->warranties().first();
    ASSERT_TRUE(test::succeeded(repo->loadAttachments(w)));
    EXPECT_EQ(w->name(), QStringLiteral("Casque sans fil"));
    EXPECT_EQ(w->receiptImageData(), QByteArray("receipt"));
    EXPECT_FALSE(w->productImageData());
}

// Inserts and removals that are not followed by save() still reach the file after the event loop
// turns, and the store's write thread does the writing.
TEST_F(Repository, RemovalWithoutSaveIsSavedOnTheNextTurnOfTheEventLoop)
{
    {
        auto repo = open();
        repo->insert(makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1)));
        repo->insert(makeWarranty(QStringLiteral("Enceinte"), parisTime(2024, 2, 1)));
        // One turn of the event loop is enough for the inserts to stop being pending, which shows
        // the repository hands them to a write on its own.
        QCoreApplication::processEvents();
        EXPECT_FALSE(repo->hasChanges());
        // The repository is only destroyed after its background write ends, so the next open finds
        // both records.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !repo->isWriting(); }, 10000));
    }
    {
        auto repo = open();
        QSignalSpy setChanged(repo.get(), &WarrantyRepository::warrantySetChanged);
        // The list shrinks at once, while the write to the file happens later.
        repo->remove(repo->warranties().first());
        EXPECT_EQ(repo->warranties().size(), 1);
        // Written on the store's thread, answered through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return setChanged.count() == 1; }, 10000));
    }
    auto repo = open();
    ASSERT_EQ(repo->warranties().size(), 1);
    // Casque remains: Enceinte was bought later, so it was first in the list and was the record
    // removed.
    EXPECT_EQ(repo->warranties().first()->name(), QStringLiteral("Casque"));
}

TEST_F(Repository, AnUnknownStoredCategoryReadsAsOtherAndTheOthersLoad)
{
    {
        auto repo = open();
        repo->insert(makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1)));
        repo->insert(makeWarranty(QStringLiteral("Drone"), parisTime(2024, 2, 1)));
        ASSERT_TRUE(test::succeeded(repo->save()));
    }
    {
        // This separate named connection rewrites the file behind the store. The block ends the
        // query and the handle before removeDatabase, because Qt expects no handle to a connection
        // to be in use when the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        db.setDatabaseName(QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE warranty SET category = 'drone' WHERE name = 'Drone'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    auto repo = open();
    ASSERT_EQ(repo->warranties().size(), 2);
    // Drone is first by its later purchase date. Its stored category, drone, is not a known raw
    // value and reads as other, and the Casque row still loads beside it.
    EXPECT_EQ(repo->warranties()[0]->category(), WarrantyCategory::other);
    EXPECT_EQ(repo->warranties()[1]->category(), WarrantyCategory::audio);
}

// A deletion the store refuses (here a trigger stands for a full or read-only disk) leaves the
// record listed and nothing of it pending: a later save does not delete it behind the user's back.
TEST_F(Repository, ARefusedDeletionKeepsTheRecordListedAndNothingPending)
{
    auto repo = open();
    const WarrantyPtr kept = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
    const WarrantyPtr newer = makeWarranty(QStringLiteral("Drone"), parisTime(2024, 2, 1));
    repo->insert(kept);
    repo->insert(newer);
    ASSERT_TRUE(test::succeeded(repo->save()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
        db.setDatabaseName(QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The trigger aborts every DELETE on the warranty table, so the store's deletion fails
        // inside its own transaction.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE DELETE ON warranty BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refuse"));

    // removeAndSave fails, and the record is back in its place with nothing pending.
    EXPECT_FALSE(repo->removeAndSave(kept).ok());
    EXPECT_EQ(repo->warranties(), (WarrantyList{newer, kept}));
    EXPECT_FALSE(repo->hasChanges());
    // This save writes only the new insert. Had the refused deletion stayed pending, it would have
    // gone through now and left two rows instead of three.
    repo->insert(makeWarranty(QStringLiteral("Enceinte"), parisTime(2024, 3, 1)));
    ASSERT_TRUE(test::succeeded(repo->save()));
    repo.reset();
    EXPECT_EQ(open()->warranties().size(), 3);
}

// Records note their own edits for the save, which no longer reads every record: those read on
// another thread note them too.
TEST_F(Repository, EditsOfRecordsReadInTheBackgroundAreSaved)
{
    {
        auto repo = open();
        repo->insert(makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1)));
        ASSERT_TRUE(test::succeeded(repo->save()));
    }
    {
        StoreOpening opening = WarrantyStore::openOnDisk(dir());
        ASSERT_TRUE(test::succeeded(opening));
        // InBackground reads the records on another thread; the test waits for isLoading to clear
        // before using the list.
        WarrantyRepository repo(std::move(*opening), WarrantyRepository::InBackground{paris()});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !repo.isLoading(); }, 10000));
        ASSERT_EQ(repo.warranties().size(), 1);
        // This record was built on the loading thread, yet its rename must still be noted for the
        // save.
        repo.warranties().first()->setName(QStringLiteral("Casque sans fil"));
        ASSERT_TRUE(test::succeeded(repo.save()));
    }
    EXPECT_EQ(open()->warranties().first()->name(), QStringLiteral("Casque sans fil"));
}

// An edit the store refused stays the next save's, even when nothing else is changed by then.
TEST_F(Repository, ARefusedEditIsWrittenByTheNextSave)
{
    auto repo = open();
    const WarrantyPtr w = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
    repo->insert(w);
    ASSERT_TRUE(test::succeeded(repo->save()));
    const QString connection = QStringLiteral("refuse-edit");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON warranty BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The rename is refused by the update trigger. Once the trigger is dropped, a save with
        // nothing else changed must still write the rename, so a refused edit is not marked as
        // written.
        w->setName(QStringLiteral("Casque sans fil"));
        EXPECT_FALSE(repo->save().ok());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER refuse")));
    }
    QSqlDatabase::removeDatabase(connection);
    ASSERT_TRUE(test::succeeded(repo->save()));
    repo.reset();
    EXPECT_EQ(open()->warranties().first()->name(), QStringLiteral("Casque sans fil"));
}

TEST(RepositoryInMemory, AFailedSaveKeepsTheChangesPending)
{
    auto repo = std::make_unique<WarrantyRepository>(WarrantyStore::openInMemory().value());
    QSignalSpy changed(repo.get(), &WarrantyRepository::changed);
    auto a = makeWarranty(QStringLiteral("A"), parisTime(2024, 1, 1));
    // twin is built by copying a, and storing both makes the save fail. Once twin is removed, the
    // same pending changes save.
    auto twin = std::make_shared<Warranty>(*a);
    repo->insert(a);
    repo->insert(twin);
    EXPECT_FALSE(repo->save().ok());
    // A failed save emits no changed signal and keeps every change pending, so the retry below
    // still has the insert of a to write.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(repo->hasChanges());
    repo->remove(twin);
    EXPECT_TRUE(test::succeeded(repo->save()));
    EXPECT_EQ(changed.count(), 1);
}

// Answers that are there already (records read, attachments held) still come from the event
// loop, never from inside the call, and never to a context gone by then.
TEST(RepositoryInMemory, AnswersKnownAtOnceComeFromTheEventLoop)
{
    WarrantyRepository repo(WarrantyStore::openInMemory().value());
    const WarrantyPtr w = makeWarranty(QStringLiteral("A"), parisTime(2024, 1, 1));
    repo.insert(w);
    int loaded = 0;
    int attachments = 0;
    // The list is already read and w holds its attachments since it was just inserted, so both
    // answers are known at once; neither may run before these calls return.
    repo.whenLoaded(&repo, [&] { ++loaded; });
    repo.loadAttachmentsInBackground(w, &repo, [&](const StoreResult<> &read) {
        EXPECT_TRUE(read.ok());
        ++attachments;
    });
    // This context is destroyed before the event loop turns, so its two callbacks must never run,
    // and each count stops at one.
    auto gone = std::make_unique<QObject>();
    repo.whenLoaded(gone.get(), [&] { ++loaded; });
    repo.loadAttachmentsInBackground(w, gone.get(), [&](const StoreResult<> &) { ++attachments; });
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(attachments, 0);
    gone.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded == 1 && attachments == 1; }, 5000));
    // One more turn of the event loop gives any late or duplicate answer a chance to show before
    // the counts are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(attachments, 1);
}

TEST_F(Repository, ACommittedSaveSurvivesTheProcessBeingKilled)
{
    const QDateTime purchase = parisTime(2024, 4, 2, 15, 30);
    // A 256 KiB photo makes the committed write large enough to cover more than a small row.
    const QByteArray photo(256 * 1024, '\x7f');
    QProcess child;
    // The helper program named by KESTROVA_STORE_CHILD is run in save-then-wait mode with the
    // directory, the record name, the purchase time with milliseconds, and the photo size.
    child.start(QStringLiteral(KESTROVA_STORE_CHILD),
                {QStringLiteral("save-then-wait"), dir(), QStringLiteral("Aspirateur"),
                 purchase.toString(Qt::ISODateWithMs), QString::number(photo.size())});
    ASSERT_TRUE(child.waitForReadyRead(60000));
    const QByteArray status = child.readAllStandardOutput();
    // The child is killed as soon as its first output arrives. That output must be exactly S and
    // the exit must be a crash, so the save was reported before the child ended without closing
    // its store.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(status, "S");
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    auto repo = open();
    ASSERT_EQ(repo->warranties().size(), 1);
    const WarrantyPtr w = repo->warranties().first();
    EXPECT_EQ(w->name(), QStringLiteral("Aspirateur"));
    // The purchase time, down to its minutes, comes back exactly after the kill.
    EXPECT_EQ(w->purchaseDate(), purchase);
    ASSERT_TRUE(test::succeeded(repo->loadAttachments(w)));
    EXPECT_EQ(w->productImageData(), photo);
}

// Killed while saves wait in the store thread's queue: every save whose completion was signalled
// is in the store, and the saves written form an unbroken run from the first, in the order asked.
TEST_F(Repository, EverySaveConfirmedBeforeAKillDuringQueuedWritesIsKept)
{
    // 2000 queued saves are far more than can finish before the kill, once ten of them have been
    // confirmed.
    constexpr int kQueued = 2000;
    constexpr int kConfirmedBeforeKill = 10;
    const QByteArray photo(64 * 1024, '\x7f');
    QProcess child;
    child.start(
        QStringLiteral(KESTROVA_STORE_CHILD),
        {QStringLiteral("queue-saves"), dir(), QString::number(kQueued), QString::number(photo.size())});
    QSet<int> confirmed;
    QByteArray printed;
    // Output is read until at least ten indexes are confirmed or a read times out after a minute.
    while (confirmed.size() < kConfirmedBeforeKill && child.waitForReadyRead(60000)) {
        printed += child.readAllStandardOutput();
        // Only whole lines: the last may still be on its way.
        const QList<QByteArray> lines = printed.left(printed.lastIndexOf('\n')).split('\n');
        for (const QByteArray &line : lines) {
            // Any output line starting with E fails the test at once and shows that line.
            ASSERT_FALSE(line.startsWith('E')) << line.constData();
            if (!line.isEmpty())
                confirmed.insert(line.toInt());
        }
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_GE(confirmed.size(), kConfirmedBeforeKill);
    // If all 2000 saves were confirmed, the kill did not interrupt the queued writes, and the test
    // would prove nothing.
    ASSERT_LT(confirmed.size(), kQueued) << "every save ended before the kill";

    auto repo = open();
    QSet<QString> stored;
    for (const WarrantyPtr &w : repo->warranties())
        stored.insert(w->name());
    ASSERT_LT(stored.size(), kQueued);
    // With n records stored, the names must be Produit 0 up to Produit n-1. A gap would mean a
    // later save was written while an earlier one was lost.
    for (int i = 0; i < int(stored.size()); ++i)
        EXPECT_TRUE(stored.contains(QStringLiteral("Produit %1").arg(i))) << i;
    // Every index the child confirmed before the kill must be among the stored names.
    for (int i : std::as_const(confirmed))
        EXPECT_TRUE(stored.contains(QStringLiteral("Produit %1").arg(i))) << i;
    // The first listed record must still load its full 64 KiB photo.
    const WarrantyPtr last = repo->warranties().first();
    ASSERT_TRUE(test::succeeded(repo->loadAttachments(last)));
    EXPECT_EQ(last->productImageData(), photo);
}

namespace {

// Keeps the result of a background write for later checks. The callback captures this, so an
// Answer must outlive the answer it waits for, which each test ensures by declaring it before the
// call.
struct Answer {
    std::optional<StoreResult<>> saved;
    WarrantyRepository::SaveDone done()
    {
        return [this](const StoreResult<> &result) { saved = result; };
    }
};

} // namespace

// The write waits for the lock on the store's thread: the call returns at once (the fault held the
// interface thread for the whole lock wait, five seconds), and the change lands once the lock is gone.
TEST_F(Repository, AWriteWaitsForAnotherProgramsLockAwayFromTheCaller)
{
    auto repo = open();
    const WarrantyPtr kept = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
    const WarrantyPtr deleted = makeWarranty(QStringLiteral("Drone"), parisTime(2024, 2, 1));
    repo->insert(kept);
    repo->insert(deleted);
    ASSERT_TRUE(test::succeeded(repo->save()));
    QSignalSpy writing(repo.get(), &WarrantyRepository::writingChanged);

    // From here until release(), the test expects every store write to wait.
    OtherProgramsLock lock(QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
    QObject context;
    Answer answer;
    QElapsedTimer call;
    call.start();
    // The removal and the save that follows are only queued, and both calls must return while the
    // lock is still held.
    repo->removeInBackground(deleted, &context, answer.done());
    const WarrantyPtr added = makeWarranty(QStringLiteral("Enceinte"), parisTime(2024, 3, 1));
    repo->insert(added);
    Answer addition;
    repo->saveInBackground(&context, addition.done());
    EXPECT_LT(call.elapsed(), 2000);
    EXPECT_TRUE(repo->isWriting());
    // writingChanged fires once on entering the writing state, not once for each queued write.
    ASSERT_EQ(writing.count(), 1);

    // Still waiting a moment later, and the event loop turns meanwhile.
    QTest::qWait(300);
    // 300 ms later the removal is still unanswered, while the event loop has kept running
    // meanwhile.
    EXPECT_FALSE(answer.saved.has_value());
    lock.release();
    // The removal was queued before the addition, so once the addition has answered, the removal's
    // answer must be there too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return addition.saved.has_value(); }, 10000));
    ASSERT_TRUE(answer.saved.has_value());
    EXPECT_TRUE(test::succeeded(*answer.saved));
    EXPECT_TRUE(test::succeeded(*addition.saved));
    EXPECT_FALSE(repo->isWriting());
    // The second writingChanged marks the end of writing after both queued writes.
    EXPECT_EQ(writing.count(), 2);
    repo.reset();
    const auto reopened = open();
    ASSERT_EQ(reopened->warranties().size(), 2);
    // Enceinte (March) is first and Casque (January) last; Drone is gone from the file.
    EXPECT_EQ(reopened->warranties().first()->name(), QStringLiteral("Enceinte"));
    EXPECT_EQ(reopened->warranties().last()->name(), QStringLiteral("Casque"));
}

// A lock held past the wait refuses the deletion: the record is listed again and nothing stays
// pending, so the window shows what is stored.
TEST_F(Repository, ADeletionRefusedForAnotherProgramsLockPutsTheRecordBack)
{
    // Waiting only 200 ms for a lock lets the store give up while the other program still holds
    // it.
    auto repo = std::make_unique<WarrantyRepository>(
        WarrantyStore::openOnDisk(dir(), std::chrono::milliseconds(200)).value());
    const WarrantyPtr kept = makeWarranty(QStringLiteral("Casque"), parisTime(2024, 1, 1));
    repo->insert(kept);
    ASSERT_TRUE(test::succeeded(repo->save()));

    OtherProgramsLock lock(QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
    QObject context;
    Answer answer;
    repo->removeInBackground(kept, &context, answer.done());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.saved.has_value(); }, 10000));
    ASSERT_FALSE(answer.saved->ok());
    EXPECT_EQ(answer.saved->error().reason(), StoreFailure::Reason::busy);
    // The refused deletion puts kept back into the list and leaves nothing pending, so the list
    // matches the file.
    EXPECT_EQ(repo->warranties(), WarrantyList{kept});
    EXPECT_FALSE(repo->hasChanges());
}
