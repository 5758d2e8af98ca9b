/*
 * Sends a place search to an Overpass interpreter as a form-encoded POST and turns its answer into
 * places or a failure. search builds the query with OverpassQuery, starts an HttpFetch parented to
 * the caller's context, and on its finished signal maps transport failures and non-200 statuses to
 * PlaceSearchFailure values. A 200 body is handed to runInBackground with the m_reading pool,
 * where it is parsed and the places, or unreadable, go to done.
 */
#include "platform/maps/OverpassPlaceSearch.h"

#include "platform/BackgroundWork.h"
#include "platform/http/HttpFetch.h"
#include "platform/maps/OverpassQuery.h"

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
    HttpFetch::Options options;
    options.headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")},
        {QByteArrayLiteral("User-Agent"), m_userAgent}};
    options.timeout = m_timeout;
    options.maxBytes = maxAnswerBytes;
    // The query travels in the body's data field, percent-encoded so its quotes, semicolons and
    // line breaks survive form encoding.
    options.postBody = "data=" + QUrl::toPercentEncoding(OverpassQuery::build(request));
    // The configured server may be local; where it redirects to must be public.
    options.publicOnly = true;
    options.trustedOrigins = {m_address};
    // The request belongs to whoever asked: closing the sheet cancels the search.
    auto *fetch = new HttpFetch(m_address, std::move(options), context);
    QObject::connect(fetch, &HttpFetch::finished, context,
                     [this, fetch, request, context, done = std::move(done)](const HttpResult &result) {
                         // Deleted later rather than now, since the fetch is still emitting
                         // finished while this slot runs.
                         fetch->deleteLater();
                         if (!result) {
                             // Only a fetch refused for size is told apart; every other transport
                             // failure counts as unreachable.
                             done(result.error().kind == HttpFailure::Kind::tooLarge
                                      ? PlaceSearchFailure::tooLarge
                                      : PlaceSearchFailure::unreachable);
                             return;
                         }
                         // Any status other than 200 is a service failure, even when the body
                         // would read as places.
                         if (result->status != 200) {
                             done(PlaceSearchFailure::serviceFailed);
                             return;
                         }
                         // A large answer takes a while to read: off the interface thread.
                         const QByteArray json = result->body;
                         runInBackground<PlaceSearchResult>(
                             &m_reading, context,
                             [json, request]() -> PlaceSearchResult {
                                 std::optional<MapPlaceList> places = OverpassQuery::parse(json, request);
                                 if (!places)
                                     return PlaceSearchFailure::unreadable;
                                 return std::move(*places);
                             },
                             done);
                     });
    fetch->start();
}

} // namespace kestrova
