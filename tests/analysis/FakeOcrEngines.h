#pragma once

// Stand-ins for the decoding, PDF and recognition layers. Pictures carry their identity in
// a text key, so the recogniser knows which page or photo it was given.

#include "platform/ocr/ImageDecoder.h"
#include "platform/ocr/PdfOpener.h"
#include "platform/ocr/TextRecognizer.h"

#include <QMap>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>

namespace kestrova::fakes {

inline QImage tagged(const QString &id)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setText(QStringLiteral("id"), id);
    return image;
}

// Every picture decodes except the bytes "undecodable".
class FakeDecoder final : public ImageDecoder {
public:
    std::optional<QImage> decode(const QByteArray &bytes) const override
    {
        if (bytes == "undecodable")
            return std::nullopt;
        return tagged(QString::fromUtf8(bytes));
    }
};

// What the recogniser answers for each picture, and how it behaved.
struct Script {
    QMap<QString, QStringList> lines;   // pictures not listed fail
    QMap<QString, int> delayMs;         // how long a picture takes
    QStringList endless;                // pictures read until the recognition is stopped
    std::function<void()> whileRunning; // called inside each recognition
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    std::atomic<int> enginesMade = 0;
    std::atomic<int> stopsObeyed = 0;
    QStringList begun; // every picture whose recognition began, guarded by the mutex
    QMutex mutex;
};

class FakeRecognizer final : public TextRecognizer {
public:
    explicit FakeRecognizer(Script &script)
        : m_script(script)
    {
        ++m_script.enginesMade;
    }

    Result<QStringList> recognize(const QImage &image, std::stop_token stop) override
    {
        const int now = ++m_script.running;
        int most = m_script.mostAtOnce;
        while (now > most && !m_script.mostAtOnce.compare_exchange_weak(most, now)) {
        }
        const QString id = image.text(QStringLiteral("id"));
        {
            QMutexLocker lock(&m_script.mutex);
            m_script.begun.append(id);
        }
        QThread::msleep(m_script.delayMs.value(id, 0));
        if (m_script.whileRunning)
            m_script.whileRunning();
        if (m_script.endless.contains(id))
            readUntilStopped(stop);
        --m_script.running;
        if (stop.stop_requested())
            return Failure{QStringLiteral("stopped")};
        if (!m_script.lines.contains(id))
            return Failure{QStringLiteral("no script for ") + id};
        return m_script.lines.value(id);
    }

private:
    // A minute at most, so that a reader that never stops fails its test instead of hanging it.
    void readUntilStopped(const std::stop_token &stop)
    {
        for (int waited = 0; waited < 60'000 && !stop.stop_requested(); ++waited)
            QThread::msleep(1);
        if (stop.stop_requested())
            ++m_script.stopsObeyed;
    }

    Script &m_script;
};

struct FakePage {
    QString text;
    bool drawable = true;
};

struct PdfLog {
    std::atomic<int> textsRead = 0;
    std::atomic<int> pagesDrawn = 0;
};

class FakePdfFile final : public PdfFile {
public:
    FakePdfFile(QList<FakePage> pages, PdfLog &log)
        : m_pages(std::move(pages))
        , m_log(log)
    {
    }
    int pageCount() const override { return int(m_pages.size()); }
    QString pageText(int page) const override
    {
        ++m_log.textsRead;
        return m_pages.at(page).text;
    }
    QImage renderPage(int page, qreal) const override
    {
        ++m_log.pagesDrawn;
        return m_pages.at(page).drawable ? tagged(QStringLiteral("page %1").arg(page + 1)) : QImage();
    }

private:
    QList<FakePage> m_pages;
    PdfLog &m_log;
};

// Opens the bytes "pdf" as the given pages; anything else does not open.
class FakePdfOpener final : public PdfOpener {
public:
    QList<FakePage> pages;
    mutable PdfLog log;

    std::unique_ptr<PdfFile> open(const QByteArray &bytes) const override
    {
        if (bytes != "pdf")
            return nullptr;
        return std::make_unique<FakePdfFile>(pages, log);
    }
};

} // namespace kestrova::fakes
