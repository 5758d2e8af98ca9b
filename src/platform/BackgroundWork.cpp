#include "platform/BackgroundWork.h"

#include <QCoreApplication>

namespace kestrova {

namespace {

JoinedThreadPool *g_outsideFilePool = nullptr;
JoinedThreadPool *g_shortTaskPool = nullptr;
JoinedThreadPool *g_userFileSavePool = nullptr;

// Runs while the application object is destroyed, before Qt's own globals go.
template <JoinedThreadPool **pool> void join()
{
    delete *pool;
    *pool = nullptr;
}

template <JoinedThreadPool **pool>
QThreadPool *applicationPool(int maxThreads,
                             JoinedThreadPool::Queued queued = JoinedThreadPool::Queued::dropped)
{
    Q_ASSERT(QCoreApplication::instance());
    if (!*pool) {
        *pool = new JoinedThreadPool(maxThreads, nullptr, queued);
        // Idle threads go soon: the pools are used in bursts when a sheet opens.
        (*pool)->setExpiryTimeout(5000);
        qAddPostRoutine(join<pool>);
    }
    return *pool;
}

} // namespace

JoinedThreadPool::JoinedThreadPool(int maxThreads, QObject *parent, Queued queued)
    : QThreadPool(parent)
    , m_queued(queued)
{
    setMaxThreadCount(maxThreads);
}

JoinedThreadPool::~JoinedThreadPool()
{
    if (m_queued == Queued::dropped)
        clear();
    waitForDone();
}

QThreadPool *outsideFilePool()
{
    return applicationPool<&g_outsideFilePool>(2);
}

QThreadPool *shortTaskPool()
{
    return applicationPool<&g_shortTaskPool>(2);
}

QThreadPool *userFileSavePool()
{
    return applicationPool<&g_userFileSavePool>(1, JoinedThreadPool::Queued::finished);
}

} // namespace kestrova
