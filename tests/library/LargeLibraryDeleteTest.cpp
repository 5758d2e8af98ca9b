/*
 * Builds the application's store, preferences, notification center, widget publisher and reminder
 * coordinator over 5,000 running warranties saved on disk. It then deletes one record through a
 * MainWindow's controller. The test requires that confirming the deletion and the work that
 * follows never hold the thread for more than a second. It also requires that the pending
 * reminders end up equal to what NotificationService::reminderRequests computes for the 4,999
 * records left. Dates here come from the system clock, not the fixed test clock, both for the
 * window and for the expected reminders.
 */
#include "support/FakeWidgetCenter.h"
#include "support/PlainSheets.h"
#include "support/Responsiveness.h"

#include "core/NotificationService.h"
#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/ContentView.h"
#include "library/MainWindow.h"
#include "library/SheetFactory.h"
#include "library/WarrantyGridView.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

constexpr int kRunning = 5000;

// Purchases go back `i % 200` days and `i` seconds, so no two records share a purchase time.
WarrantyPtr running(int i)
{
    // Bought in the last months with two years of cover: each has a reminder ahead.
    return Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                             .category = WarrantyCategory::appliance,
                             .purchaseDate = QDateTime::currentDateTime().addDays(-(i % 200)).addSecs(-i),
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Darty"),
                             .price = 99.0});
}

// A named connection to a socket path that does not exist, so the notification center is given no
// live bus.
QDBusConnection noBus()
{
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kestrova-test"),
                                         QStringLiteral("large-library-no-bus"));
}

// The application's pieces over a store of 5,000 running warranties on disk, reminders on.
class LargeLibrary : public ::testing::Test {
protected:
    // Setup completes only when all 5,000 records are saved, the coordinator has gone idle and
    // every record has one pending reminder. The wait allows up to 60 seconds.
    void SetUp() override
    {
        for (int i = 0; i < kRunning; ++i)
            m_repository->insert(running(i));
        // Reminders are on by default: the save reschedules them.
        ASSERT_TRUE(test::succeeded(m_repository->save()));
        ASSERT_TRUE(m_preferences.notificationsEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_coordinator.isIdle(); }, 60000));
        ASSERT_EQ(m_center.store().pending().size(), kRunning);
    }

    // Dereferences the opening result directly, so the on-disk store must open for the fixture to
    // be built.
    static std::unique_ptr<WarrantyRepository> openStore(const QString &directory)
    {
        StoreOpening opening = WarrantyStore::openOnDisk(directory);
        return std::make_unique<WarrantyRepository>(std::move(*opening));
    }

    // Declared first because every other member uses paths inside it. The repository is declared
    // before the coordinator, which holds references to it and to the other members.
    QTemporaryDir m_dir;
    std::unique_ptr<WarrantyRepository> m_repository = openStore(m_dir.filePath(QStringLiteral("store")));
    Preferences m_preferences{m_dir.filePath(QStringLiteral("standard.conf"))};
    FreedesktopNotificationCenter m_center{m_dir.filePath(QStringLiteral("data")), noBus()};
    kestrova::test::FakeWidgetCenter m_widgetCenter;
    WidgetPublisher m_publisher{m_widgetCenter, m_dir.filePath(QStringLiteral("shared.conf"))};
    ReminderCoordinator m_coordinator{*m_repository, m_preferences, m_center, m_publisher};
    test::PlainSheets m_sheets;
};

TEST_F(LargeLibrary, DeletingOneFromItsCardKeepsTheWindowAnsweringAndLeavesExactlyTheOtherReminders)
{
    MainWindow window(*m_repository, m_preferences, m_sheets, SystemClock::instance());
    window.show();
    QCoreApplication::processEvents();
    ContentController &controller = window.controller();
    // Asks to delete the record at index 2,500 of the controller's list.
    controller.requestDelete(controller.warranties().at(kRunning / 2));

    // Times only the synchronous confirm-and-close calls. Everything after that is measured as
    // stalls while the test waits.
    QElapsedTimer confirm;
    confirm.start();
    controller.deleteConfirmedWarranty();
    controller.closeDeleteConfirmation();
    const qint64 confirmMs = confirm.elapsed();
    // Polls until the coordinator is idle, exactly one reminder is gone and the view shows the
    // latest list, recording the longest stall seen.
    const kestrova::test::Watch written = kestrova::test::watchUntil(
        [&] {
            return m_coordinator.isIdle() && m_center.store().pending().size() == kRunning - 1 &&
                   window.contentView().showsLatestList();
        },
        60000);

    ASSERT_TRUE(written.done);
    // The fault held the thread for minutes; a busy machine costs well under a second.
    EXPECT_LE(std::max(confirmMs, written.longestStallMs), 1000);
    EXPECT_EQ(window.contentView().grid()->model()->rowCount(), kRunning - 1);
    // Recomputes the expected reminders from the records left in the repository, with the user's
    // lead time, for comparison with what the center holds.
    const auto expected = NotificationService::reminderRequests(m_repository->warranties(),
                                                                m_preferences.notificationDaysBefore(),
                                                                Moment::of(SystemClock::instance()));
    ASSERT_EQ(expected.size(), kRunning - 1);
    EXPECT_TRUE(m_center.store().pending() == expected);
}

} // namespace
