#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestrova {

// What one GET gave: the reply's status and body, or why there was no reply.
struct HttpResult {
    // The HTTP status when a reply came; an error page is a reply like any other.
    std::optional<int> status;
    QByteArray body;
    // A French description of the failure (no connection, time-out, too large, refused address or
    // redirect); none when a reply came.
    std::optional<QString> failure;

    bool failed() const { return failure.has_value(); }
};

// One request over QNetworkAccessManager, a GET or the POST of a body, bounded: only http and
// https, also when redirected, at most a few redirects, an idle time-out, and a cap on the
// reply's size.
class HttpFetch : public QObject {
    Q_OBJECT

public:
    struct Options {
        QList<QPair<QByteArray, QByteArray>> headers;
        // How long the request may wait for the next bytes.
        std::chrono::milliseconds timeout{60000};
        qint64 maxBytes = 50 * 1024 * 1024;
        int maxRedirects = 5;
        // Sent with POST instead of a GET, to a redirect's target too.
        std::optional<QByteArray> postBody;
    };

    HttpFetch(QNetworkAccessManager &network, QUrl url, Options options, QObject *parent = nullptr);
    // Aborts a request still in flight; nothing is reported.
    ~HttpFetch() override;

    // Reports finished() once, from the event loop; never during start().
    void start();

    // Absolute http or https addresses with a host: nothing else is ever fetched, since Qt's network
    // manager would also read local files and resources.
    static bool isWebAddress(const QUrl &url);

signals:
    void finished(const kestrova::HttpResult &result);

private:
    void send(const QUrl &url);
    void readBody();
    void onFinished();
    void fail(const QString &description);
    void finish(HttpResult result);
    void dropReply();

    QNetworkAccessManager &m_network;
    QUrl m_url;
    Options m_options;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_idle;
    int m_redirects = 0;
    bool m_done = false;
};

} // namespace kestrova
