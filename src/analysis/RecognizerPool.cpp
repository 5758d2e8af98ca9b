#include "analysis/RecognizerPool.h"

namespace kestrova {

RecognizerPool::RecognizerPool(Factory factory, int concurrency)
    : m_factory(std::move(factory)), m_slots(concurrency)
{
}

TextRecognizer::Outcome RecognizerPool::recognize(const QImage &image)
{
    m_slots.acquire();
    const QSemaphoreReleaser slot(m_slots);
    std::unique_ptr<TextRecognizer> engine = borrow();
    TextRecognizer::Outcome outcome = engine->recognize(image);
    giveBack(std::move(engine));
    return outcome;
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
    // Made outside the lock: loading an engine takes a while.
    return m_factory();
}

void RecognizerPool::giveBack(std::unique_ptr<TextRecognizer> engine)
{
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(engine));
}

} // namespace kestrova
