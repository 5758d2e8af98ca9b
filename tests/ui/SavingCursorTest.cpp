/*
 * Checks that showSavingCursor gives the window a busy cursor while a UserFileSaver job runs and
 * removes it once the completion callback has run. The job blocks on a semaphore, so the test can
 * see the busy cursor, with the callback not yet called, before releasing the job.
 */
#include "ui/SavingCursor.h"

#include "platform/files/UserFileSaver.h"

#include <QSemaphore>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

TEST(SavingCursor, TheWindowShowsItWorksWhileASlowSaveRunsAndAnswersMeanwhile)
{
    QWidget window;
    window.show();
    UserFileSaver saver;
    showSavingCursor(&window, saver);
    QSemaphore letGo;
    bool heard = false;
    saver.run(
        [&] {
            letGo.acquire();
            return Result<>();
        },
        [&](const Result<> &) { heard = true; });
    // The sign comes with the event loop turning, the write still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::BusyCursor; }, 10000));
    EXPECT_FALSE(heard);
    letGo.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard; }, 10000));
    EXPECT_NE(window.cursor().shape(), Qt::BusyCursor);
}

} // namespace
} // namespace kestrova::test
