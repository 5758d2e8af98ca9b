/*
 * Lends engines under a counting semaphore: lease() takes a slot, then reuses an idle engine or
 * builds one with the factory. The lease's destructor puts the engine back on the idle list before
 * freeing its slot.
 */
#include "analysis/RecognizerPool.h"

namespace kestrova {

RecognizerPool::Lease::Lease(RecognizerPool &pool, std::unique_ptr<TextRecognizer> engine)
    : m_pool(pool)
    , m_engine(std::move(engine))
{
}

RecognizerPool::Lease::~Lease()
{
    // Returning the engine before freeing the slot lets a thread woken by the release reuse it
    // rather than build another.
    m_pool.giveBack(std::move(m_engine));
    m_pool.m_slots.release();
}

RecognizerPool::RecognizerPool(Factory factory, int concurrency)
    : m_factory(std::move(factory))
    , m_slots(concurrency)
{
}

RecognizerPool::Lease RecognizerPool::lease()
{
    m_slots.acquire();
    return Lease(*this, borrow());
}

Result<QStringList> RecognizerPool::recognize(const QImage &image, std::stop_token stop)
{
    return lease().engine().recognize(image, std::move(stop));
}

std::unique_ptr<TextRecognizer> RecognizerPool::borrow()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<TextRecognizer> engine = std::move(m_idle.back());
            m_idle.pop_back();
            return engine;
        }
    }
    // Made outside the lock: making an engine may take a while.
    return m_factory();
}

void RecognizerPool::giveBack(std::unique_ptr<TextRecognizer> engine)
{
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(engine));
}

} // namespace kestrova
