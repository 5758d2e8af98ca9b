#include "platform/BackgroundWork.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace kestrova;

// Going, the pool waits for the work under way, which may use what its owner is about to
// destroy, and drops the work not begun.
TEST(JoinedThreadPool, GoingWaitsForTheWorkUnderWayAndDropsTheRest)
{
    std::atomic<bool> released{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> laterRan{false};
    auto pool = std::make_unique<JoinedThreadPool>(1);
    pool->start([&] {
        released.wait(false);
        finished = true;
    });
    pool->start([&] { laterRan = true; });
    std::jthread releaser([&] {
        QThread::msleep(20);
        released = true;
        released.notify_all();
    });
    pool.reset();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(laterRan);
}
