#include "platform/maps/OverpassPlaceSearch.h"

#include "platform/BackgroundWork.h"
#include "platform/maps/OverpassQuery.h"

#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>

namespace kestrova {

OverpassPlaceSearch::OverpassPlaceSearch(QUrl interpreterAddress, QByteArray userAgent,
                                         std::chrono::milliseconds timeout)
    : m_address(std::move(interpreterAddress))
    , m_userAgent(std::move(userAgent))
    , m_timeout(timeout)
{
}

void OverpassPlaceSearch::search(const PlaceSearchRequest &request, QObject *context, Callback done)
{
    QNetworkRequest http(m_address);
    http.setHeader(QNetworkRequest::ContentTypeHeader,
                   QByteArrayLiteral("application/x-www-form-urlencoded"));
    http.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    const QByteArray body = "data=" + QUrl::toPercentEncoding(OverpassQuery::build(request));
    QNetworkReply *reply = m_network.post(http, body);
    // The reply belongs to whoever asked: closing the sheet cancels the search.
    reply->setParent(context);
    QTimer::singleShot(m_timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxAnswerBytes)
            reply->abort();
    });
    QObject::connect(
        reply, &QNetworkReply::finished, context, [reply, request, context, done = std::move(done)] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status != 200) {
                done(std::nullopt);
                return;
            }
            // A large answer takes a while to read: off the interface thread.
            const QByteArray json = reply->readAll();
            runInBackground<std::optional<MapPlaceList>>(
                QThreadPool::globalInstance(), context,
                [json, request] { return OverpassQuery::parse(json, request); }, done);
        });
}

} // namespace kestrova
