#pragma once

// An HTTP server on 127.0.0.1 that answers every request with a reply that never ends: by
// default a chunked page written as fast as the client takes it, or any head followed by a piece
// repeated, each after a pause. It runs on a thread of its own so that a busy client thread
// cannot slow it down, and counts the connections still open: a client that gave up must have
// closed its own.

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrova::test {

class EndlessHttpServer {
public:
    // Each chunk carries `chunkBytes` bytes: small ones cost the client the most work per byte.
    explicit EndlessHttpServer(int chunkBytes = 0x4000)
        : EndlessHttpServer("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                            "Transfer-Encoding: chunked\r\n\r\n",
                            QByteArray::number(chunkBytes, 16) + "\r\n" + QByteArray(chunkBytes, 'a') +
                                "\r\n")
    {
    }

    EndlessHttpServer(QByteArray head, QByteArray piece,
                      std::chrono::milliseconds pause = std::chrono::milliseconds::zero())
        : m_head(std::move(head))
        , m_piece(std::move(piece))
        , m_pause(pause)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~EndlessHttpServer()
    {
        m_stopping = true;
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (std::thread &connection : m_connections)
            connection.join();
        ::close(m_listener);
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    int openConnections() const { return m_open; }

private:
    void acceptLoop()
    {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_open;
            m_connections.emplace_back([this, client] { stream(client); });
        }
    }

    void stream(int client)
    {
        readRequest(client);
        bool open = send(client, m_head);
        while (open && !m_stopping && rest())
            open = send(client, m_piece);
        ::close(client);
        --m_open;
    }

    static void readRequest(int client)
    {
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
        }
    }

    // Sleeps through the pause a short while at a time; false once stopping.
    bool rest() const
    {
        const auto until = std::chrono::steady_clock::now() + m_pause;
        while (!m_stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !m_stopping;
    }

    // Waits for room a short while at a time, so that stopping is noticed; false once the
    // client has closed.
    bool send(int client, const QByteArray &bytes) const
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            pollfd room{client, POLLOUT, 0};
            const int ready = ::poll(&room, 1, 50);
            if (m_stopping)
                return false;
            if (ready <= 0)
                continue;
            if (room.revents & (POLLERR | POLLHUP))
                return false;
            const ssize_t wrote = ::send(client, bytes.constData() + sent, size_t(bytes.size() - sent),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (wrote > 0)
                sent += wrote;
        }
        return true;
    }

    QByteArray m_head;
    QByteArray m_piece;
    std::chrono::milliseconds m_pause;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_open{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

} // namespace kestrova::test
