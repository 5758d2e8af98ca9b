#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests of network clients: answers per path with
// canned or computed responses, can stall, delay or redirect, and records every request it
// received in order. It runs on the test's thread, so the test must spin the event loop
// (QTest::qWaitFor) while the client works. It also stands in for a proxy: a request for a whole
// address is served by its path, and its host header names the server meant.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <utility>

namespace kestrova::test {

struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct HttpResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Keeps the connection open without answering, as a server that hangs.
    bool stall = false;
    // Waits this long before answering.
    int delayMs = 0;
    // Sends the body one byte at a time, this far apart, as a server that keeps a client waiting.
    int trickleMs = 0;

    static HttpResponse ok(const QByteArray &body, const QByteArray &contentType = "text/html; charset=utf-8")
    {
        return {200, {{"Content-Type", contentType}}, body};
    }
    static HttpResponse withStatus(int status) { return {status, {{"Content-Type", "text/plain"}}, "error"}; }
    static HttpResponse redirect(const QByteArray &location, int status = 302)
    {
        return {status, {{"Location", location}}, {}};
    }
    static HttpResponse stalled()
    {
        HttpResponse response;
        response.stall = true;
        return response;
    }
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // Exact path match; the query is not part of the path.
    void route(const QString &path, Handler handler) { m_routes.insert(path, std::move(handler)); }
    void route(const QString &path, const HttpResponse &response)
    {
        route(path, [response](const HttpRequest &) { return response; });
    }
    // For paths without a route; 404 by default.
    void setFallback(Handler handler) { m_fallback = std::move(handler); }

    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
    }

    const QList<HttpRequest> &requests() const { return m_requests; }
    // Connections that ended; one whose answer is stalled ends only when the client drops it.
    int closedConnections() const { return m_closed; }
    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const HttpRequest &request : m_requests)
            paths.append(request.path);
        return paths;
    }

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            ++m_closed;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            while (std::optional<HttpRequest> request = takeRequest(*buffer))
                answer(socket, *request);
        });
    }

    // One whole request from the front of `buffer`, or nothing while it is incomplete.
    static std::optional<HttpRequest> takeRequest(QByteArray &buffer)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> start = lines.first().trimmed().split(' ');
        HttpRequest request;
        request.method = start.value(0);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return std::nullopt;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        // A proxy is sent the whole address; a server its path alone.
        const QString sent = QString::fromLatin1(start.value(1));
        const QUrl target(sent.startsWith(QLatin1Char('/')) ? QStringLiteral("http://127.0.0.1") + sent
                                                            : sent);
        request.path = target.path();
        request.query = QUrlQuery(target);
        return request;
    }

    void answer(QTcpSocket *socket, const HttpRequest &request)
    {
        m_requests.append(request);
        const auto route = m_routes.constFind(request.path);
        const HttpResponse response = route != m_routes.cend() ? (*route)(request)
                                      : m_fallback             ? m_fallback(request)
                                                               : HttpResponse::withStatus(404);
        if (response.stall)
            return;
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delayMs, socket, [guarded, response] {
            if (guarded)
                write(*guarded, response);
        });
    }

    static void write(QTcpSocket &socket, const HttpResponse &response)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        head +=
            "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket.write(head);
        if (response.trickleMs > 0) {
            trickle(socket, response.body, response.trickleMs);
            return;
        }
        socket.write(response.body);
        socket.disconnectFromHost();
    }

    static void trickle(QTcpSocket &socket, const QByteArray &body, int intervalMs)
    {
        auto *timer = new QTimer(&socket);
        auto sent = std::make_shared<qsizetype>(0);
        QPointer<QTcpSocket> guarded(&socket);
        QObject::connect(timer, &QTimer::timeout, &socket, [guarded, timer, body, sent] {
            if (!guarded)
                return;
            if (*sent >= body.size()) {
                timer->stop();
                guarded->disconnectFromHost();
                return;
            }
            guarded->write(body.mid((*sent)++, 1));
        });
        timer->start(intervalMs);
    }

    QTcpServer m_server;
    QHash<QString, Handler> m_routes;
    Handler m_fallback;
    QList<HttpRequest> m_requests;
    int m_closed = 0;
};

} // namespace kestrova::test
