#include "platform/SerialThread.h"

namespace kestrova {

SerialThread::SerialThread(const QString &name)
{
    m_thread.setObjectName(name);
    m_context.moveToThread(&m_thread);
    m_thread.start();
}

SerialThread::~SerialThread()
{
    // Posted last, so it runs after every job posted before.
    post([] { QThread::currentThread()->quit(); });
    m_thread.wait();
}

void SerialThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(&m_context, std::move(job), Qt::QueuedConnection);
}

} // namespace kestrova
