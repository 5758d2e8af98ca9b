#include "ui/StagedBuild.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Stages "a", "b" (which brings "b1" and "b2") and "c", recording the order they run in.
struct Recorded {
    Recorded()
    {
        building.add([this] { order << "a"; });
        building.add([this] {
            order << "b";
            building.add([this] { order << "b1"; });
            building.add([this] { order << "b2"; });
        });
        building.add([this] { order << "c"; });
    }

    StagedBuild building;
    QStringList order;
};

const QStringList kAll{"a", "b", "b1", "b2", "c"};

TEST(StagedBuild, RunsAStagePerTurnAndTheStagesAStageBringsRightAfterIt)
{
    Recorded recorded;
    QSignalSpy finished(&recorded.building, &StagedBuild::finished);
    recorded.building.runOverTurns();
    // Nothing before the event loop turns.
    EXPECT_TRUE(recorded.order.isEmpty());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(recorded.order, kAll);
    EXPECT_EQ(recorded.building.turnsTaken(), 5);
    EXPECT_EQ(recorded.building.stagesRun(), 5);
    EXPECT_TRUE(recorded.building.isDone());
}

TEST(StagedBuild, FinishRunsWhatIsLeftAtOnce)
{
    Recorded recorded;
    QSignalSpy finished(&recorded.building, &StagedBuild::finished);
    recorded.building.runOverTurns();
    QCoreApplication::processEvents();
    ASSERT_FALSE(recorded.building.isDone());
    recorded.building.finish();
    EXPECT_TRUE(recorded.building.isDone());
    EXPECT_EQ(recorded.order, kAll);
    EXPECT_EQ(finished.count(), 1);
    // The turn already queued finds nothing left.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded.order, kAll);
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
} // namespace kestrova::test
