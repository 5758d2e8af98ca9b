/*
 * Checks that a DelayedSign stays hidden while the work is younger than its delay, announces
 * itself through shownChanged once the delay has run, hides as soon as the work ends, and starts
 * the delay over when work resumes.
 */
#include "ui/DelayedSign.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

using namespace std::chrono_literals;

TEST(DelayedSign, ShowsOnceTheWorkHasLastedItsDelayAndGoesWhenItEnds)
{
    DelayedSign sign(20ms);
    QSignalSpy changes(&sign, &DelayedSign::shownChanged);
    sign.setBusy(true);
    // Not before the delay has run.
    EXPECT_FALSE(sign.isShown());
    // The 5-second wait only bounds a 20 ms delay, so failing here means the timer never fired.
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(sign.isShown());
    sign.setBusy(false);
    EXPECT_FALSE(sign.isShown());
    // One change for showing and one for hiding.
    EXPECT_EQ(changes.count(), 2);
}

TEST(DelayedSign, WorkOverWithinTheDelayShowsNothing)
{
    DelayedSign sign(20ms);
    QSignalSpy changes(&sign, &DelayedSign::shownChanged);
    sign.setBusy(true);
    sign.setBusy(false);
    // Long past the delay: the stopped timer never fires.
    EXPECT_FALSE(changes.wait(200));
    EXPECT_FALSE(sign.isShown());
}

TEST(DelayedSign, BusyAgainRestartsTheDelay)
{
    DelayedSign sign(20ms);
    QSignalSpy changes(&sign, &DelayedSign::shownChanged);
    sign.setBusy(true);
    ASSERT_TRUE(changes.wait(5000));
    sign.setBusy(false);
    // Busy again right after hiding starts a fresh delay, so the sign is not back at once.
    sign.setBusy(true);
    EXPECT_FALSE(sign.isShown());
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(sign.isShown());
}

} // namespace
} // namespace kestrova::test
