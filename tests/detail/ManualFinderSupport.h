#pragma once

#include "ManualPages.h"

#include "platform/manuals/IcecatService.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace kestrova::test {

// A finder whose three sources are paths of one local server, with short time-outs.
struct LocalManualSources {
    LocalHttpServer server;
    std::unique_ptr<IcecatService> service;

    explicit LocalManualSources(void (*adjust)(ManualFinderSettings &) = nullptr)
    {
        ManualFinderSettings settings;
        settings.catalogueEndpoint = server.url(QStringLiteral("/api"));
        settings.duckDuckGoEndpoint = server.url(QStringLiteral("/html/"));
        settings.googleEndpoint = server.url(QStringLiteral("/search"));
        settings.catalogueTimeout = std::chrono::milliseconds(250);
        settings.resultPageTimeout = std::chrono::milliseconds(250);
        settings.downloadTimeout = std::chrono::milliseconds(250);
        if (adjust)
            adjust(settings);
        service = std::make_unique<IcecatService>(settings);
    }

    // A catalogue reply whose first PDF document is at `path` on this server.
    QByteArray catalogueWithManual(const QString &path) const
    {
        return QStringLiteral(R"({"msg":"OK","StatusCode":200,"data":{"GeneralInfo":{"Title":"WAN28"},)"
                              R"("MultimediaObjects":[{"ContentType":"image/jpeg","URL":"%1"},)"
                              R"({"ContentType":"application/pdf","URL":"%2"}]}})")
            .arg(server.url(QStringLiteral("/objects/photo.jpg")).toString(), server.url(path).toString())
            .toUtf8();
    }

    // A DuckDuckGo page with one redirect result to `target`.
    static QByteArray duckDuckGoWith(const QString &target)
    {
        return duckDuckGoPage(duckDuckGoResult(QString::fromLatin1(QUrl::toPercentEncoding(target)),
                                               QStringLiteral("Notice")))
            .toUtf8();
    }
};

// Runs the event loop until `done`, waking on every event rather than polling: a request takes
// several turns of the loop, and QTest::qWaitFor sleeps 10 ms after each.
inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(20);
    while (!done() && elapsed.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

inline QByteArray minimalPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
}

} // namespace kestrova::test
