#pragma once

#include "platform/ocr/TextRecognizer.h"

#include <QMutex>
#include <QSemaphore>

#include <functional>
#include <memory>
#include <vector>

namespace kestrova {

// Lends text-recognition engines to worker threads: each engine serves one thread at a time
// and stays loaded between documents, and at most `concurrency` engines are lent at once,
// which also bounds how many engines (each with its language data) are ever loaded.
class RecognizerPool {
public:
    using Factory = std::function<std::unique_ptr<TextRecognizer>()>;

    // One engine, the calling thread's until the lease ends.
    class Lease {
    public:
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        ~Lease();

        TextRecognizer &engine() { return *m_engine; }

    private:
        friend class RecognizerPool;
        Lease(RecognizerPool &pool, std::unique_ptr<TextRecognizer> engine);

        RecognizerPool &m_pool;
        std::unique_ptr<TextRecognizer> m_engine;
    };

    RecognizerPool(Factory factory, int concurrency);

    // Block while `concurrency` engines are lent.
    Lease lease();
    Result<QStringList> recognize(const QImage &image, std::stop_token stop);

private:
    std::unique_ptr<TextRecognizer> borrow();
    void giveBack(std::unique_ptr<TextRecognizer> engine);

    Factory m_factory;
    QSemaphore m_slots;
    QMutex m_mutex;
    std::vector<std::unique_ptr<TextRecognizer>> m_idle;
};

} // namespace kestrova
