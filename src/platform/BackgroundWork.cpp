#include "platform/BackgroundWork.h"

#include <QCoreApplication>

namespace kestrova {

namespace {

JoinedThreadPool *g_outsideFilePool = nullptr;
JoinedThreadPool *g_shortTaskPool = nullptr;

// Runs while the application object is destroyed, before Qt's own globals go.
template <JoinedThreadPool **pool> void join()
{
    delete *pool;
    *pool = nullptr;
}

template <JoinedThreadPool **pool> QThreadPool *applicationPool(int maxThreads)
{
    Q_ASSERT(QCoreApplication::instance());
    if (!*pool) {
        *pool = new JoinedThreadPool(maxThreads);
        // Idle threads go soon: the pools are used in bursts when a sheet opens.
        (*pool)->setExpiryTimeout(5000);
        qAddPostRoutine(join<pool>);
    }
    return *pool;
}

} // namespace

JoinedThreadPool::JoinedThreadPool(int maxThreads, QObject *parent)
    : QThreadPool(parent)
{
    setMaxThreadCount(maxThreads);
}

JoinedThreadPool::~JoinedThreadPool()
{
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

} // namespace kestrova
