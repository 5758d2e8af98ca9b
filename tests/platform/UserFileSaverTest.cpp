/*
 * Tests UserFileSaver's background writes. run takes a Write callable that executes off the
 * interface thread and hands its Result to a callback through the event loop, never from inside
 * the asking call; save writes bytes to a path, in the order the saves were asked. SlowSink holds
 * a write on semaphores so the tests can watch savingChanged, isSaving and timer ticks while it
 * runs, and check that a saver dropped mid-write lets the write finish while its answer reaches
 * nobody.
 */
#include "platform/files/UserFileSaver.h"
#include "platform/BackgroundWork.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova {
namespace {

// A write that holds on, as a slow disk does, until it is let go.
struct SlowSink {
    // The write releases started as it begins, blocks until letGo is released, then releases ended
    // before returning success.
    UserFileSaver::Write write()
    {
        return [this] {
            started.release();
            letGo.acquire();
            ended.release();
            return Result<>();
        };
    }

    QSemaphore started;
    QSemaphore letGo;
    QSemaphore ended;
};

TEST(UserFileSaver, TheEventLoopTurnsWhileASlowWriteRunsAndHearsItOnceDone)
{
    UserFileSaver saver;
    // savingChanged must fire twice: true when the write starts, false once it is done.
    QSignalSpy saving(&saver, &UserFileSaver::savingChanged);
    SlowSink sink;
    std::optional<Result<>> answer;
    saver.run(sink.write(), [&](const Result<> &written) { answer = written; });
    ASSERT_TRUE(sink.started.tryAcquire(1, 10000));
    EXPECT_TRUE(saver.isSaving());
    ASSERT_EQ(saving.size(), 1);
    EXPECT_TRUE(saving.first().first().toBool());

    // The interface thread's timers still fire while the disk holds the write.
    QTimer tick;
    // Three ticks of a 10 ms timer while the write blocks show the interface thread's event loop
    // still turns.
    tick.start(10);
    QSignalSpy ticks(&tick, &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 10000));
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(saver.isSaving());

    sink.letGo.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(answer->ok());
    EXPECT_FALSE(saver.isSaving());
    ASSERT_EQ(saving.size(), 2);
    EXPECT_FALSE(saving.last().first().toBool());
}

TEST(UserFileSaver, WritesInTheOrderAskedAndAnswersThroughTheEventLoop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notice.pdf"));
    UserFileSaver saver;
    QStringList heard;
    // Both saves target one path; the file ending as "second" shows the second write ran after the
    // first.
    saver.save(path, "first", [&](const Result<> &written) { heard << (written ? "first" : "refused"); });
    saver.save(path, "second", [&](const Result<> &written) { heard << (written ? "second" : "refused"); });
    // The folder does not exist, so the write fails; only the text before the first colon is
    // compared.
    saver.save(dir.filePath(QStringLiteral("missing/notice.pdf")), "third", [&](const Result<> &written) {
        heard << (written ? QStringLiteral("third")
                          : written.error().description.section(QLatin1Char(':'), 0, 0));
    });
    // Never from inside the call that asked.
    EXPECT_TRUE(heard.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 3; }, 10000));
    EXPECT_EQ(heard, QStringList({QStringLiteral("first"), QStringLiteral("second"),
                                  QString::fromUtf8("Le fichier n'a pas pu être enregistré ")}));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("second"));
}

TEST(UserFileSaver, AWriteOutlivesItsAskerWhoseAnswerIsDropped)
{
    auto saver = std::make_unique<UserFileSaver>();
    SlowSink sink;
    bool heard = false;
    saver->run(sink.write(), [&](const Result<> &) { heard = true; });
    ASSERT_TRUE(sink.started.tryAcquire(1, 10000));
    // Dropped while the write is held, before letGo is released.
    saver.reset();
    sink.letGo.release();
    // The write goes on to its end, and its answer reaches nobody.
    ASSERT_TRUE(sink.ended.tryAcquire(1, 10000));
    // Waits for the save pool to finish, then delivers queued events, so a late answer would have
    // had its chance to arrive.
    ASSERT_TRUE(userFileSavePool()->waitForDone(10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

} // namespace
} // namespace kestrova
