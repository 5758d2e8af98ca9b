/*
 * Keeps at most one pending job source and one running job. request replaces the source and posts
 * a start. startNext builds the job on this object's thread and runs it on the private one-thread
 * pool. finished then starts the next source or emits idle.
 */
#include "platform/CoalescingWorker.h"

#include "platform/BackgroundWork.h"

#include <QTimer>

namespace kestrova {

CoalescingWorker::CoalescingWorker(QObject *parent)
    : QObject(parent)
{
    m_thread.setMaxThreadCount(1);
}

CoalescingWorker::~CoalescingWorker()
{
    m_thread.waitForDone();
}

void CoalescingWorker::request(JobSource source)
{
    m_next = std::move(source);
    // Posted: saves made in one turn of the event loop are read once, after the last of them.
    if (!m_running && !m_startPosted) {
        m_startPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_startPosted = false;
            startNext();
        });
    }
}

void CoalescingWorker::startNext()
{
    if (m_running || !m_next)
        return;
    // The source is taken out before it is called, so a request made from inside the source stays
    // pending for the next run.
    const Job job = std::exchange(m_next, {})();
    if (!job) {
        emit idle();
        return;
    }
    m_running = true;
    // The bool result exists only for runInBackground. finished() runs back on this object's
    // thread, and does not run at all if this object is destroyed first.
    runInBackground<bool>(
        &m_thread, this,
        [job] {
            job();
            return true;
        },
        [this](bool) { finished(); });
}

void CoalescingWorker::finished()
{
    m_running = false;
    if (m_next)
        startNext();
    else
        emit idle();
}

void CoalescingWorker::flush()
{
    // Waiting first keeps the flushed job from overlapping the one on the pool.
    m_thread.waitForDone();
    if (!m_next)
        return;
    if (const Job job = std::exchange(m_next, {})())
        job();
}

} // namespace kestrova
