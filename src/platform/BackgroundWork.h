#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace kestrova {

// A thread pool joined by its owner: when it goes, work under way is waited for, and work not
// begun is dropped unless it is to be finished too. Drop only work whose result nobody blocks
// on, such as runInBackground's: the future of a dropped job never finishes.
class JoinedThreadPool final : public QThreadPool {
public:
    enum class Queued { dropped, finished };

    explicit JoinedThreadPool(int maxThreads, QObject *parent = nullptr, Queued queued = Queued::dropped);
    ~JoinedThreadPool() override;

private:
    Queued m_queued;
};

// Threads for decoding outside files (pictures, PDF thumbnails) away from the interface thread.
// Few, so that several huge pictures are never decoded at once. Owned by the application object,
// which joins it when it goes.
QThreadPool *outsideFilePool();

// Threads for short work on copies whose asker may go before it ends (a certificate being
// drawn). Owned by the application object like the pool above.
QThreadPool *shortTaskPool();

// The one thread that writes the files the person saves, in the order they were asked. A save
// asked before the application quits is written before it ends.
QThreadPool *userFileSavePool();

// Hands the future's result to `done` on the receiver's thread, exactly once, unless the
// receiver is destroyed first; then `done` never runs. Call from the receiver's thread.
template <typename Value>
void deliverWhenFinished(QObject *receiver, const QFuture<Value> &future,
                         std::function<void(const Value &)> done)
{
    if (!receiver)
        return;
    // The watcher is the receiver's child: when the receiver goes, so does the delivery.
    auto *watcher = new QFutureWatcher<Value>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        const Value result = watcher->result();
        // Detached first, so a callback that deletes the receiver does not delete the
        // watcher while it is still emitting.
        watcher->setParent(nullptr);
        watcher->deleteLater();
        done(result);
    });
    watcher->setFuture(future);
}

// Runs `work` on `pool` and hands its result to `done` as deliverWhenFinished does.
template <typename Value>
void runInBackground(QThreadPool *pool, QObject *receiver, std::function<Value()> work,
                     std::function<void(const Value &)> done)
{
    if (!receiver)
        return;
    deliverWhenFinished<Value>(receiver, QtConcurrent::run(pool, std::move(work)), std::move(done));
}

} // namespace kestrova
