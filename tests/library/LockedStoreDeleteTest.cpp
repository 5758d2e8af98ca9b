// Another program holds the store's write lock for four seconds while a warranty is deleted from
// the window: the window keeps answering and says the store is busy, the card stays while the
// deletion waits, and the deletion lands once the lock is gone (or is refused in French).
#include "LibraryFixtures.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/MainWindow.h"
#include "platform/Preferences.h"
#include "support/PlainSheets.h"
#include "support/Responsiveness.h"
#include "support/Succeeded.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// The fault froze the window for the whole lock wait, four seconds and more; a busy machine
// delays a turn of the event loop by a few hundred milliseconds.
constexpr qint64 kMaxStallMs = 2000;

TEST(LockedStore, ADeleteWaitsForAnotherProgramsLockWithTheWindowAnsweringAndTheCardKept)
{
    QTemporaryDir dir;
    const QString storeDirectory = dir.filePath(QStringLiteral("store"));
    WarrantyRepository repository(WarrantyStore::openOnDisk(storeDirectory).value());
    const WarrantyPtr kept = test::warrantyWithDays(QStringLiteral("Télé"), 100);
    const WarrantyPtr deleted = test::warrantyWithDays(QStringLiteral("Drone"), 200);
    repository.insert(kept);
    repository.insert(deleted);
    ASSERT_TRUE(test::succeeded(repository.save()));
    Preferences preferences(dir.filePath(QStringLiteral("settings.ini")));
    test::PlainSheets sheets(test::clock());
    MainWindow window(repository, preferences, sheets, test::clock());
    window.show();
    ContentController &controller = window.controller();
    QSignalSpy refused(&controller, &ContentController::deleteFailed);

    QProcess otherProgram;
    otherProgram.start(QStringLiteral(KESTROVA_STORE_CHILD),
                       {QStringLiteral("hold-lock"), storeDirectory, QStringLiteral("4000")});
    ASSERT_TRUE(otherProgram.waitForReadyRead(60000));
    ASSERT_EQ(otherProgram.read(1), "L");

    controller.requestDelete(deleted);
    controller.closeDeleteConfirmation();
    controller.deleteConfirmedWarranty();
    const test::Watch waiting =
        test::watchUntil([&] { return window.statusNotice() == MainWindow::storeBusyText(); }, 15000);
    ASSERT_TRUE(waiting.done);
    EXPECT_TRUE(controller.warranties().contains(deleted));

    const test::Watch ended = test::watchUntil(
        [&] {
            return !refused.isEmpty() ||
                   (!repository.isWriting() && !controller.warranties().contains(deleted));
        },
        15000);
    ASSERT_TRUE(ended.done);
    if (test::timingChecked) {
        EXPECT_LE(std::max(waiting.longestStallMs, ended.longestStallMs), kMaxStallMs);
    }
    if (!refused.isEmpty()) {
        // Refused after the store's own wait: said in French, and the card stays.
        EXPECT_TRUE(refused.first().first().toString().startsWith(
            QString::fromUtf8("La garantie n'a pas été supprimée : ")));
        EXPECT_TRUE(controller.warranties().contains(deleted));
        return;
    }
    EXPECT_EQ(controller.warranties(), WarrantyList{kept});
    EXPECT_TRUE(window.statusNotice().isEmpty());
    // The other program let its lock go before the deletion could land.
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherProgram.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(otherProgram.exitCode(), 0);
    EXPECT_EQ(otherProgram.readAll(), "R");
    const StoreResult<QList<StoredWarranty>> stored =
        WarrantyStore::openOnDisk(storeDirectory).value()->fetchAll();
    ASSERT_TRUE(test::succeeded(stored));
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->first().id, kept->idString());
}

} // namespace
} // namespace kestrova
