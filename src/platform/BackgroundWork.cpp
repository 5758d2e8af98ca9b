#include "platform/BackgroundWork.h"

namespace kestrova {

QThreadPool *outsideFilePool()
{
    static QThreadPool *pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(2);
        // Idle threads go soon: the pool is used in bursts when a sheet opens.
        threads->setExpiryTimeout(5000);
        return threads;
    }();
    return pool;
}

} // namespace kestrova
