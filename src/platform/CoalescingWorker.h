#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>

namespace kestrova {

// Runs jobs one at a time on a thread of its own, and of the jobs asked for while one runs only
// the latest: a burst of changes ends in one run over the latest state.
class CoalescingWorker final : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void()>;
    // Called on this object's thread once the worker is free, so the job it returns is built
    // from the state of that moment. An empty job means there is nothing to do.
    using JobSource = std::function<Job()>;

    explicit CoalescingWorker(QObject *parent = nullptr);
    ~CoalescingWorker() override;

    // Replaces whatever was asked for and has not started yet.
    void request(JobSource source);
    bool isIdle() const { return !m_running && !m_next; }
    // Waits for the running job, then runs the one asked for on the calling thread: for the end
    // of the process, when the last change must still be written.
    void flush();

signals:
    // Nothing runs and nothing waits.
    void idle();

private:
    void startNext();
    void finished();

    JobSource m_next;
    bool m_running = false;
    bool m_startPosted = false;
    QThreadPool m_thread;
};

} // namespace kestrova
