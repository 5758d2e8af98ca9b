#include "platform/BackgroundWork.h"

#include <QCoreApplication>

namespace kestrova {

namespace {

QThreadPool *g_outsideFilePool = nullptr;

// Runs while the application object is destroyed, before Qt's own globals go.
void joinOutsideFilePool()
{
    g_outsideFilePool->clear();
    g_outsideFilePool->waitForDone();
    delete g_outsideFilePool;
    g_outsideFilePool = nullptr;
}

} // namespace

QThreadPool *outsideFilePool()
{
    Q_ASSERT(QCoreApplication::instance());
    if (!g_outsideFilePool) {
        g_outsideFilePool = new QThreadPool;
        g_outsideFilePool->setMaxThreadCount(2);
        // Idle threads go soon: the pool is used in bursts when a sheet opens.
        g_outsideFilePool->setExpiryTimeout(5000);
        qAddPostRoutine(joinOutsideFilePool);
    }
    return g_outsideFilePool;
}

} // namespace kestrova
