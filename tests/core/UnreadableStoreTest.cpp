/*
 * Tests how the application behaves over a store whose records cannot be read. UnreadableStore
 * builds a damaged store of 40 warranties with makeDamagedStore, keeping the damaged file's bytes
 * in m_before and the bytes that make it readable in m_whole. It publishes a summary with a total
 * of 40 and one pending reminder, then wires a ReminderCoordinator to the repository. The tests
 * check that saves are refused without touching the file, that a save succeeds once the file reads
 * again, and that neither the summary nor the reminders change. StoreNotOpened swaps in an empty
 * in-memory repository that refuses saving because the disk store did not open.
 */
#include "TestClocks.h"
#include "support/DamagedStore.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeWidgetCenter.h"

#include "core/ReminderCoordinator.h"
#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyWidgetData.h"
#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// A fixed moment, 10 March 2026 at 09:00 in Paris, shared by the coordinator, the publisher and
// new warranties.
const FixedClock kClock(parisTime(2026, 3, 10, 9, 0), paris());

QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The application over a store whose records cannot be read, with what it had published
// from an earlier run: a summary of 40 warranties and one pending reminder.
class UnreadableStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // m_before is read before the repository opens, so the tests can show that no write ever
        // reached the file.
        m_file = makeDamagedStore(m_dir.filePath(QStringLiteral("data")), 40, &m_whole);
        m_before = contents(m_file);
        m_repository = makeRepository();
        // The summary left by an earlier run, with a total of 40.
        ASSERT_TRUE(test::succeeded(WarrantyWidgetData{40, 40, 0, 0, 100, {}}.saveToAppGroup(suitePath())));
        NotificationRequest reminder;
        reminder.identifier = QStringLiteral("warranty-A");
        reminder.fireDate = QDate(2026, 6, 1);
        m_center.addNotificationRequest(reminder);
        m_coordinator = std::make_unique<ReminderCoordinator>(*m_repository, m_preferences, m_center,
                                                              m_publisher, kClock);
        // Calls made while the coordinator was being built are cleared, so later checks see only
        // what a change causes.
        m_center.calls.clear();
    }

    WarrantyPtr newWarranty() const
    {
        return Warranty::create({.name = QStringLiteral("Casque"),
                                 .category = WarrantyCategory::audio,
                                 .purchaseDate = parisTime(2026, 3, 1, 12, 0),
                                 .warrantyMonths = 24},
                                kClock);
    }

    // Virtual so that StoreNotOpened can supply its own repository. SetUp calls it after the
    // fixture is fully built, so the override is the one used.
    virtual std::unique_ptr<WarrantyRepository> makeRepository()
    {
        return std::make_unique<WarrantyRepository>(
            WarrantyStore::openOnDisk(m_dir.filePath(QStringLiteral("data"))).value());
    }

    QString suitePath() const { return m_dir.filePath(QStringLiteral("shared.conf")); }

    // Changing the reminder lead time and announcing a change must leave the coordinator idle with
    // the published total still 40. There must be no widget reload and no call to the notification
    // center.
    void expectSummaryAndRemindersUntouchedByAChange()
    {
        m_preferences.setNotificationDaysBefore(14);
        m_coordinator->warrantiesDidChange();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_coordinator->isIdle(); }, 10000));
        EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()).total, 40);
        EXPECT_EQ(m_widgetCenter.reloads, 0);
        EXPECT_EQ(m_center.pendingIdentifiers(), QStringList{QStringLiteral("warranty-A")});
        EXPECT_TRUE(m_center.calls.isEmpty()) << m_center.calls.join(QLatin1Char(' ')).toStdString();
    }

    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_before;
    QByteArray m_whole;
    std::unique_ptr<WarrantyRepository> m_repository;
    // Members are initialised in declaration order, so m_dir exists before the paths built from it
    // here and in m_publisher.
    Preferences m_preferences{m_dir.filePath(QStringLiteral("standard.conf"))};
    FakeNotificationCenter m_center;
    FakeWidgetCenter m_widgetCenter;
    WidgetPublisher m_publisher{m_widgetCenter, suitePath(), kClock};
    std::unique_ptr<ReminderCoordinator> m_coordinator;
};

} // namespace

TEST_F(UnreadableStore, SaysWhyAndRefusesToWriteOverTheFile)
{
    EXPECT_FALSE(m_repository->isReadable());
    ASSERT_TRUE(m_repository->loadFailure());
    EXPECT_EQ(m_repository->loadFailure()->reason(), StoreFailure::Reason::damaged);
    // The technical cause joins the SQLite code and the file's path.
    EXPECT_EQ(m_repository->loadFailure()->technicalCause(), QStringLiteral("SQLITE_CORRUPT 11, ") + m_file);
    EXPECT_TRUE(m_repository->warranties().isEmpty());

    m_repository->insert(newWarranty());
    const StoreResult<> refused = m_repository->save();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().reason(), StoreFailure::Reason::damaged);
    EXPECT_EQ(refused.error().technicalCause(), QStringLiteral("SQLITE_CORRUPT 11, ") + m_file);
    // The autosave of the insert, on the next turn of the event loop, is refused too.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_repository->isWriting(); }, 10000));
    // The insert stays as an unsaved change, and the file still holds exactly its damaged bytes.
    EXPECT_TRUE(m_repository->hasChanges());
    EXPECT_EQ(contents(m_file), m_before);
}

// Once the file reads again (here: put back as it was), the next save lists the stored
// records with the one added meanwhile, writes, and the summary follows.
TEST_F(UnreadableStore, SavesOnceTheStoreReadsAgain)
{
    m_repository->insert(newWarranty());
    ASSERT_FALSE(m_repository->save().ok());
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Writing the readable bytes back over the damaged file lets the same repository read it, with
    // no reopening.
    file.write(m_whole);
    file.close();

    EXPECT_TRUE(test::succeeded(m_repository->save()));
    EXPECT_TRUE(m_repository->isReadable());
    // The save lists the 40 stored records plus the one added meanwhile, 41 in all, and the
    // coordinator then publishes a total of 41.
    EXPECT_EQ(m_repository->warranties().size(), 41);
    EXPECT_FALSE(m_repository->hasChanges());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_coordinator->isIdle(); }, 10000));
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()).total, 41);
}

TEST_F(UnreadableStore, LeavesTheSummaryAndThePendingRemindersAsTheyWere)
{
    expectSummaryAndRemindersUntouchedByAChange();
}

namespace {

// The store on disk did not open at all: the empty in-memory context that stands in for it.
class StoreNotOpened : public UnreadableStore {
protected:
    std::unique_ptr<WarrantyRepository> makeRepository() override
    {
        auto repository = std::make_unique<WarrantyRepository>(WarrantyStore::openInMemory().value());
        // This text is passed through as the failure's technical cause and also ends the startup
        // notice.
        repository->refuseSavingSinceOpeningFailed(
            QStringLiteral("Le disque est plein (SQLITE_FULL 13, f)."));
        return repository;
    }
};

} // namespace

TEST_F(StoreNotOpened, LeavesTheSummaryAndThePendingRemindersAsTheyWere)
{
    // The in-memory context starts empty, and the published 40-warranty summary must still survive
    // a change.
    EXPECT_TRUE(m_repository->warranties().isEmpty());
    expectSummaryAndRemindersUntouchedByAChange();
}

TEST_F(StoreNotOpened, RefusesToKeepANewWarrantyThatWouldVanishAtExit)
{
    m_repository->insert(newWarranty());
    const StoreResult<> refused = m_repository->save();
    ASSERT_FALSE(refused.ok());
    // The refusal is reported as notOpenedAtStart rather than damaged, since nothing on disk was
    // read.
    EXPECT_EQ(refused.error().reason(), StoreFailure::Reason::notOpenedAtStart);
    EXPECT_EQ(refused.error().technicalCause(), QStringLiteral("Le disque est plein (SQLITE_FULL 13, f)."));
    const auto notice = StoreStartup::startupNotice(*m_repository);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, QString::fromUtf8("Données inaccessibles"));
    EXPECT_TRUE(notice->message.endsWith(QStringLiteral("Le disque est plein (SQLITE_FULL 13, f).")));
}

TEST(UnreadableStoreStatus, IsRecordedLikeTheOtherStoreFailures)
{
    QHash<QString, std::optional<QString>> written;
    // Records the same two keys as a chain that fell back to memory: status "memory", and both
    // reasons, each labelled, on two lines.
    StoreStartup::recordUnreadableStore(
        QStringLiteral("no cloud"), QStringLiteral("database disk image is malformed"),
        [&](const QString &key, const std::optional<QString> &value) { written.insert(key, value); });
    EXPECT_EQ(written.value(QStringLiteral("persistenceStatus")), QStringLiteral("memory"));
    EXPECT_EQ(written.value(QStringLiteral("persistenceError")),
              QStringLiteral("CloudKit: no cloud\nLocal: database disk image is malformed"));
    // The window's message says the records could not be read and the file was left intact, and it
    // ends with the technical reason.
    const QString message =
        StoreStartup::unreadableStoreMessage(QStringLiteral("database disk image is malformed"));
    EXPECT_TRUE(message.contains(QString::fromUtf8("n'ont pas pu être lues")));
    EXPECT_TRUE(message.contains(QString::fromUtf8("laissé intact")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("database disk image is malformed")));
}
