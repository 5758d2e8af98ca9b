// The test server that network clients are tested against: what it records and how it answers.

#include "support/LocalHttpServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrova::test;

namespace {

// Waits up to five seconds for the reply to finish; a timeout is recorded as a test failure, but
// the reply is still returned and the caller owns it.
std::unique_ptr<QNetworkReply> fetched(QNetworkAccessManager &network, QNetworkRequest request)
{
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    return reply;
}

TEST(LocalHttpServer, AnswersByPathAndRecordsQueryAndHeaders)
{
    LocalHttpServer server;
    server.route(QStringLiteral("/api"), HttpResponse::ok("{}", "application/json"));
    QNetworkAccessManager network;
    QUrl url = server.url(QStringLiteral("/api"));
    // %26 is an encoded ampersand, so Brand must read back as A&B instead of splitting off another
    // query item.
    url.setQuery(QStringLiteral("Brand=A%26B&output=json"));
    QNetworkRequest request(url);
    request.setRawHeader("X-Test", "1");

    const auto reply = fetched(network, request);
    EXPECT_EQ(reply->readAll(), QByteArray("{}"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().query.queryItemValue(QStringLiteral("Brand"), QUrl::FullyDecoded),
              QStringLiteral("A&B"));
    // The header lookup ignores case: it was sent as X-Test and is found as x-test.
    EXPECT_EQ(server.requests().first().header("x-test"), QByteArray("1"));
    // A path with no route answers 404.
    EXPECT_EQ(fetched(network, QNetworkRequest(server.url(QStringLiteral("/other"))))
                  ->attribute(QNetworkRequest::HttpStatusCodeAttribute)
                  .toInt(),
              404);
}

TEST(LocalHttpServer, RedirectsAndStalls)
{
    LocalHttpServer server;
    server.route(QStringLiteral("/from"), HttpResponse::redirect("/to"));
    server.route(QStringLiteral("/to"), HttpResponse::ok("here"));
    server.route(QStringLiteral("/hang"), HttpResponse::stalled());
    QNetworkAccessManager network;

    EXPECT_EQ(fetched(network, QNetworkRequest(server.url(QStringLiteral("/from"))))->readAll(),
              QByteArray("here"));
    // Both legs of the redirect are recorded in order, which shows that the client followed it
    // back to the server.
    EXPECT_EQ(server.requestedPaths(), QStringList({QStringLiteral("/from"), QStringLiteral("/to")}));

    QNetworkRequest hanging(server.url(QStringLiteral("/hang")));
    // The stalled route never answers, so the 200 ms transfer timeout aborts the request, which
    // reports as cancelled.
    hanging.setTransferTimeout(200);
    EXPECT_EQ(fetched(network, hanging)->error(), QNetworkReply::OperationCanceledError);
}

} // namespace
