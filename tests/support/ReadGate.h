#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <utility>

namespace kestrova::test {

// A pool whose only thread is held until released: work queued on it (the read of the stored
// warranties) starts exactly when the caller says, after whatever it does meanwhile.
class ReadGate {
public:
    ReadGate()
    {
        m_pool.setMaxThreadCount(1);
        m_pool.start([this] { m_open.acquire(); });
    }
    ~ReadGate() { letTheReadRun(); }
    ReadGate(const ReadGate &) = delete;
    ReadGate &operator=(const ReadGate &) = delete;

    QThreadPool *pool() { return &m_pool; }
    void release()
    {
        if (!std::exchange(m_released, true))
            m_open.release();
    }
    // Lets the queued work run to its end; what it hands back still waits for the event loop.
    void letTheReadRun()
    {
        release();
        m_pool.waitForDone();
    }

private:
    QSemaphore m_open;
    QThreadPool m_pool;
    bool m_released = false;
};

} // namespace kestrova::test
