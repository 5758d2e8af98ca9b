// Another program (a process of its own) holds the store's lock while the window has writes
// queued: a quit waits for them in the window and, past its bound, says how many changes are not
// saved and lets the person choose; a change refused once its sheet is gone is said by the window.
#include "LibraryFixtures.h"
#include "core/QuitController.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/MainWindow.h"
#include "library/QuitWaitDialog.h"
#include "platform/Preferences.h"
#include "support/PlainSheets.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// A window over an on-disk store opened with a 200 ms lock wait, while a child process holds that
// store's lock for 60000 ms, so every write the window queues stays blocked for the whole of each
// test.
class WindowOverLockedStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The repository opens the store before the child is started, while its lock is still
        // free; the window is then built on that repository.
        repository = std::make_unique<WarrantyRepository>(
            WarrantyStore::openOnDisk(storeDirectory(), std::chrono::milliseconds(200)).value());
        window = std::make_unique<MainWindow>(*repository, preferences, sheets, test::clock());
        window->show();
        otherProgram.start(QStringLiteral(KESTROVA_STORE_CHILD),
                           {QStringLiteral("hold-lock"), storeDirectory(), QStringLiteral("60000")});
        // The child writes the single byte "L" once it holds the lock; reading it before the test
        // body runs means queued writes meet a held lock instead of racing the child's start.
        ASSERT_TRUE(otherProgram.waitForReadyRead(60000));
        ASSERT_EQ(otherProgram.read(1), "L");
    }
    // Killing the child ends its minute-long hold at once, and waitForFinished lets it exit before
    // the fixture's members, the temporary directory among them, are destroyed.
    void TearDown() override
    {
        otherProgram.kill();
        otherProgram.waitForFinished();
    }

    QString storeDirectory() const { return dir.filePath(QStringLiteral("store")); }
    // The callback drops the result, so a refusal can only show through what the window itself
    // does with it.
    void addInBackground(const QString &name, QObject *asker)
    {
        repository->insertInBackground({test::warrantyWithDays(name, 100)}, asker,
                                       [](const StoreResult<> &) {});
    }

    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("settings.ini"))};
    test::PlainSheets sheets{test::clock()};
    std::unique_ptr<WarrantyRepository> repository;
    std::unique_ptr<MainWindow> window;
    QProcess otherProgram;
};

TEST_F(WindowOverLockedStore, AQuitWaitsInTheWindowAndPastItsBoundLetsThePersonQuitWithoutTheChanges)
{
    // The quit waits at most 500 ms for queued writes; the two additions below stay blocked by the
    // child, so that bound is passed every time.
    QuitController quit(*repository, std::chrono::milliseconds(500));
    QuitWaitDialog dialog(quit, window.get());
    QSignalSpy ready(&quit, &QuitController::readyToQuit);
    addInBackground(QStringLiteral("Casque"), nullptr);
    addInBackground(QStringLiteral("Souris"), nullptr);

    // With writes pending the quit is not granted at once: the dialog shows with only a way to
    // keep waiting, over a window still shown.
    EXPECT_FALSE(quit.requestQuit());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), 5000);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Enregistrement en cours…"));
    EXPECT_FALSE(dialog.quitButton()->isVisible());
    EXPECT_TRUE(window->isVisible());

    // Past the 500 ms bound the quit button appears, and the message counts the two blocked
    // additions.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.quitButton()->isVisible(), 5000);
    EXPECT_EQ(dialog.message(),
              QString::fromUtf8("2 modifications ne sont pas encore enregistrées : le fichier "
                                "des garanties est occupé par un autre programme."));
    EXPECT_EQ(dialog.keepWaitingButton()->text(), QStringLiteral("Attendre"));
    EXPECT_EQ(ready.count(), 0);

    QTest::mouseClick(dialog.quitButton(), Qt::LeftButton);
    // readyToQuit may already have been emitted by the click, so the count is checked before
    // waiting for it.
    ASSERT_TRUE(ready.count() == 1 || ready.wait(2000));
    EXPECT_FALSE(dialog.isVisible());
    // Given up knowingly: no refusal is said on the way out.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->findChild<QMessageBox *>(), nullptr);
}

TEST_F(WindowOverLockedStore, AnAdditionRefusedAfterItsSheetClosedIsSaidInTheWindow)
{
    // The asker is destroyed right after queuing, so when the store gives up after its 200 ms wait
    // there is no sheet left to tell; the window must show the refusal.
    auto sheet = std::make_unique<QObject>();
    addInBackground(QStringLiteral("Casque"), sheet.get());
    sheet.reset();
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QMessageBox *>() != nullptr, 10000);
    const QMessageBox *alert = window->findChild<QMessageBox *>();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Erreur d'enregistrement"));
    EXPECT_TRUE(alert->text().startsWith(QString::fromUtf8("La garantie « Casque » n'a pas été ajoutée : ")))
        << alert->text().toStdString();
    // Neither the controller nor the repository keeps the refused warranty.
    EXPECT_TRUE(window->controller().warranties().isEmpty());
    EXPECT_TRUE(repository->warranties().isEmpty());
}

} // namespace
} // namespace kestrova
