#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrova {

class CurlTransfer;

// A reply that came: an error page is a reply like any other, its status says the rest.
struct HttpReply {
    int status = 0;
    QByteArray body;
};

// Why no reply came, with a French description: the way to the server (no connection,
// time-out, refused address or redirect), or a reply larger than the request accepts.
struct HttpFailure {
    enum class Kind { connection, tooLarge };
    Kind kind = Kind::connection;
    QString description;
};

// What one request gave: the reply, or why none came.
using HttpResult = Result<HttpReply, HttpFailure>;

// One request, a GET or the POST of a body, bounded: only http and
// https, also when redirected, at most a few redirects, an idle time-out and a deadline for the
// whole request, a cap on the reply's size and on its head, and on request only public addresses.
class HttpFetch : public QObject {
    Q_OBJECT

public:
    struct Options {
        QList<QPair<QByteArray, QByteArray>> headers;
        // How long the request may wait for the next bytes.
        std::chrono::milliseconds timeout{60000};
        // How long the whole request may take, redirects included: a server that sends a byte
        // now and then never trips the idle time-out.
        std::chrono::milliseconds deadline{120000};
        qint64 maxBytes = 50 * 1024 * 1024;
        int maxRedirects = 5;
        // Sent with POST instead of a GET, to a redirect's target too.
        std::optional<QByteArray> postBody;
        // Refuses every address, the first or a redirect's, whose host resolves to this machine, a
        // private or link-local network: a page from outside must not reach into the user's own
        // network. Behind a proxy the address asked for is judged, not the proxy's. Addresses on
        // the trusted origins (the configured services) are exempt.
        bool publicOnly = false;
        QList<QUrl> trustedOrigins;
    };

    // Time-outs and deadlines are kept within this range, whatever a setting says.
    static constexpr std::chrono::milliseconds minTimeout{1};
    static constexpr std::chrono::milliseconds maxTimeout{10 * 60 * 1000};

    // Runs over libcurl on a thread of its own: Qt's client cannot bound a reply's head.
    HttpFetch(QUrl url, Options options, QObject *parent = nullptr);
    // Aborts a request still in flight without waiting for it; nothing is reported.
    ~HttpFetch() override;

    // Reports finished() once, from the event loop; never during start().
    void start();

    // Absolute http or https addresses with a host: nothing else is ever fetched.
    static bool isWebAddress(const QUrl &url);

signals:
    void finished(const kestrova::HttpResult &result);

private:
    QUrl m_url;
    Options m_options;
    std::shared_ptr<CurlTransfer> m_transfer;
    QFutureWatcher<HttpResult> m_watcher;
};

} // namespace kestrova
