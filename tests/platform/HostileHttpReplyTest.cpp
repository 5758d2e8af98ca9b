// Replies whose head or chunks never end, or come a byte at a time: each request still ends by
// its bounds, leaves no thread busy, and the next one is answered.

#include "support/EndlessHttpServer.h"
#include "support/LocalHttpServer.h"

#include "platform/http/HttpFetch.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace kestrova::test {
namespace {

using namespace std::chrono_literals;

// CPU time of every thread of this process.
std::chrono::microseconds processCpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct HostileReply {
    const char *name;
    const char *head;
    const char *piece;
    std::chrono::milliseconds pause;
};

class HostileReplies : public ::testing::TestWithParam<HostileReply> {
protected:
    std::unique_ptr<HttpFetch> request(const QUrl &url, std::chrono::milliseconds deadline)
    {
        HttpFetch::Options options;
        options.timeout = 10s;
        options.deadline = deadline;
        return std::make_unique<HttpFetch>(url, options);
    }

    std::optional<HttpResult> fetch(const QUrl &url, std::chrono::milliseconds deadline, int waitMs)
    {
        std::optional<HttpResult> result;
        const std::unique_ptr<HttpFetch> fetch = request(url, deadline);
        QObject::connect(fetch.get(), &HttpFetch::finished, [&](const HttpResult &r) { result = r; });
        fetch->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, waitMs));
        return result;
    }

    EndlessHttpServer hostile{GetParam().head, GetParam().piece, GetParam().pause};
    LocalHttpServer normal;
};

TEST_P(HostileReplies, EndByTheirBoundsLeaveNothingBusyAndTheNextRequestIsAnswered)
{
    // Two seconds' deadline; the fault kept the request, and Qt's network thread, busy for good.
    const std::optional<HttpResult> result = fetch(hostile.url(QStringLiteral("/page")), 2s, 20000);
    ASSERT_TRUE(result.has_value());
    ASSERT_FALSE(result->ok());
    EXPECT_FALSE(result->error().description.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hostile.openConnections() == 0; }, 20000));

    // Nothing keeps reading: the process idles while the event loop runs for a second.
    const auto before = processCpuTime();
    QTest::qWait(1000);
    EXPECT_LT(processCpuTime() - before, 500ms);

    normal.route(QStringLiteral("/ok"), HttpResponse::ok("ok"));
    const std::optional<HttpResult> next = fetch(normal.url(QStringLiteral("/ok")), 10s, 10000);
    ASSERT_TRUE(next.has_value());
    ASSERT_TRUE(next->ok()) << qPrintable(next->error().description);
    EXPECT_EQ((*next)->status, 200);
    EXPECT_EQ((*next)->body, QByteArray("ok"));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, HostileReplies,
    ::testing::Values(
        HostileReply{"EndlessHeaderLines", "HTTP/1.1 200 OK\r\n", "X-Filler: aaaaaaaaaaaaaaaa\r\n", 0ms},
        HostileReply{"OneEndlessHeaderLine", "HTTP/1.1 200 OK\r\nX-Filler: ", "aaaaaaaaaaaaaaaa", 0ms},
        HostileReply{"HeaderLinesOneByteASecond", "HTTP/1.1 200 OK\r\n", "X\r\n", 1s},
        HostileReply{"NegativeChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\n", "a",
                     100ms}),
    [](const auto &info) { return std::string(info.param.name); });

// A head sent a byte at a time holds its request until its deadline, unless it is abandoned.
TEST(HostileReply, IsClosedSoonAfterItsRequestIsDestroyed)
{
    EndlessHttpServer slow("HTTP/1.1 200 OK\r\nX-Filler: ", "a", 200ms);
    HttpFetch::Options options;
    options.deadline = 10min;
    auto fetch = std::make_unique<HttpFetch>(slow.url(QStringLiteral("/page")), options);
    bool finished = false;
    QObject::connect(fetch.get(), &HttpFetch::finished, [&] { finished = true; });
    fetch->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.openConnections() == 1; }, 10000));
    fetch.reset();
    // The request stops within a second of being destroyed; the server notices at its next byte.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow.openConnections() == 0; }, 20000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace kestrova::test
