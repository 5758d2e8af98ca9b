#pragma once

#include "platform/http/HttpFetch.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <chrono>

namespace kestrova {

// One request run to its end on the calling thread with libcurl, redirects included. Every
// bound holds whatever the server sends: the number and size of the reply's header lines, the
// body's size, the idle time-out, the deadline and an abort from another thread.
class CurlTransfer {
public:
    using Clock = std::chrono::steady_clock;

    // The deadline of the options counts from run().
    CurlTransfer(QUrl url, HttpFetch::Options options);

    // Any thread: the transfer ends within about a second, its result unread; one not yet run
    // sends nothing.
    void abort() { m_aborted = true; }
    bool aborted() const;

    // Blocks until the reply came or the request failed.
    HttpResult run();

    // Ends every transfer, as when the application quits.
    static void abortAll();

private:
    // Why a callback stopped the transfer.
    enum class Stop { None, Idle, TooLarge, HeadersTooLong };
    struct Hop {
        int status = 0;
        QByteArray location;
    };

    Result<Hop, HttpFailure> fetch(const QUrl &url);
    HttpFailure describe(int code) const;
    QString connectionFailure(int code) const;
    void stopping(Stop reason);
    void touch() { m_lastActivity = Clock::now(); }

    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static curl_socket_t onOpenSocket(void *self, curlsocktype purpose, curl_sockaddr *address);

    QUrl m_url;
    HttpFetch::Options m_options;
    Clock::time_point m_deadline;
    std::atomic<bool> m_aborted{false};
    Clock::time_point m_lastActivity;
    Stop m_stop = Stop::None;
    bool m_trusted = false;
    bool m_proxied = false;
    bool m_refused = false;
    int m_headerLines = 0;
    qsizetype m_headerBytes = 0;
    curl_off_t m_sent = 0;
    Hop m_hop;
    QByteArray m_body;
};

} // namespace kestrova
