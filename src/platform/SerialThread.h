#pragma once

#include "platform/BackgroundWork.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <functional>
#include <memory>

namespace kestrova {

// One thread of its own that runs jobs one at a time in the order they were posted: what a
// connection that must stay on one thread, such as the store's, is used through.
class SerialThread final {
public:
    explicit SerialThread(const QString &name);
    // Runs every job posted before it goes.
    ~SerialThread();
    SerialThread(const SerialThread &) = delete;
    SerialThread &operator=(const SerialThread &) = delete;

    void post(std::function<void()> job);
    bool isCurrent() const { return QThread::currentThread() == &m_thread; }

    // Runs `work` after every job posted before and waits for it; at once when called from the
    // thread itself. For start-up and tools: windows use runInOrder.
    template <typename Value> Value call(const std::function<Value()> &work)
    {
        if (isCurrent())
            return work();
        auto promise = std::make_shared<QPromise<Value>>();
        QFuture<Value> future = promise->future();
        post(promised(promise, work));
        return future.result();
    }

    // Runs `work` in order on the thread and hands its result to `done` on the receiver's
    // thread, unless the receiver is destroyed first.
    template <typename Value>
    void runInOrder(QObject *receiver, std::function<Value()> work, std::function<void(const Value &)> done)
    {
        auto promise = std::make_shared<QPromise<Value>>();
        std::function<void()> job = promised(promise, std::move(work));
        deliverWhenFinished<Value>(receiver, promise->future(), std::move(done));
        post(std::move(job));
    }

private:
    // A promise fulfilled by the job itself: a future waited for is never run by its waiter.
    template <typename Value>
    static std::function<void()> promised(std::shared_ptr<QPromise<Value>> promise,
                                          std::function<Value()> work)
    {
        // Started here, by the asker: a future not started yet counts as finished to its waiter.
        promise->start();
        return [promise = std::move(promise), work = std::move(work)] {
            promise->addResult(work());
            promise->finish();
        };
    }

    QThread m_thread;
    // Lives on the thread: jobs are its queued calls. Gone only once the thread has ended.
    QObject m_context;
};

} // namespace kestrova
