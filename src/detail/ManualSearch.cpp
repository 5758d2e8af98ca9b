/*
 * Runs a manual search as a chain of single requests. It tries the catalogue first, then the
 * DuckDuckGo queries one after another, then the Google queries, and each reply handler decides
 * whether to stop or send the next query. m_next indexes the current stage's query list and is
 * reset when a stage begins. m_candidates gathers scored links across both web stages, so the
 * Google stage can end with a link found by DuckDuckGo. Every path ends in one finished signal.
 */
#include "detail/ManualSearch.h"

#include "detail/IcecatResponse.h"
#include "detail/IcecatService.h"
#include "detail/ManualLinkRules.h"
#include "platform/http/HttpFetch.h"

#include <QStringDecoder>

namespace kestrova {

namespace {

// A stage-1 candidate above this ends the DuckDuckGo stage; the winner then needs 20 to be taken.
constexpr int kDuckDuckGoStop = 19;
// A DuckDuckGo stage that ends only because its queries ran out, with a best score of 18, is not
// accepted and moves on to Google.
constexpr int kDuckDuckGoAccept = 20;
// Google stops as soon as a candidate clears this, then takes the best candidate whatever its
// score.
constexpr int kGoogleStop = 14;

// A reply other than status 200, or a body that is not UTF-8, reads as a page without links.
QString pageText(const HttpResult &result) {
    // An empty text gives the link extractors nothing to find, so the query just adds no
    // candidates.
    if (result.failed() || result.status != 200)
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(result.body);
    // Malformed UTF-8 anywhere in the body discards the whole page.
    return decoder.hasError() ? QString() : text;
}

} // namespace

ManualSearch::ManualSearch(IcecatService &service, ManualSearchTerms terms, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_terms(std::move(terms))
    , m_duckDuckGoQueries(m_terms.duckDuckGoQueries())
    , m_googleQueries(m_terms.googleQueries()) {}

void ManualSearch::start() {
    emit statusChanged(QString::fromUtf8("Recherche dans le catalogue Icecat…"));
    ask(m_service.searchIcecat(m_terms.brand, m_terms.reference, this), &ManualSearch::catalogueAnswered);
}

void ManualSearch::ask(HttpFetch *fetch, Handler handler) {
    connect(fetch, &HttpFetch::finished, this, [this, fetch, handler](const HttpResult &result) {
        // Deferred deletion, because this runs inside the fetch's own signal.
        fetch->deleteLater();
        (this->*handler)(result);
    });
    fetch->start();
}

void ManualSearch::catalogueAnswered(const HttpResult &result) {
    // A manual address in the catalogue reply ends the search with no web stage.
    if (!result.failed() && result.status == 200)
        if (const auto response = IcecatResponse::decode(result.body))
            if (const auto url = response->manualURL()) {
                end(url);
                return;
            }
    emit statusChanged(QString::fromUtf8("Recherche sur le web…"));
    // Both web stages share m_next, so it must restart at the first query.
    m_next = 0;
    askDuckDuckGo();
}

void ManualSearch::askDuckDuckGo() {
    // The post-increment leaves m_next as the count of queries sent, which duckDuckGoAnswered
    // compares with the list size.
    ask(m_service.searchDuckDuckGo(m_duckDuckGoQueries[m_next++], this), &ManualSearch::duckDuckGoAnswered);
}

void ManualSearch::duckDuckGoAnswered(const HttpResult &result) {
    addLinks(ManualLinkRules::extractDuckDuckGoLinks(pageText(result)));
    // Ends early on a strong candidate; otherwise, after the sixth reply m_next is 6 and the stage
    // ends anyway.
    if (m_candidates.anyScoreAbove(kDuckDuckGoStop) || m_next >= m_duckDuckGoQueries.size())
        duckDuckGoDone();
    else
        askDuckDuckGo();
}

void ManualSearch::duckDuckGoDone() {
    // The best candidate is chosen from every link gathered so far.
    if (const auto best = m_candidates.best(); best && best->score >= kDuckDuckGoAccept) {
        end(best->url);
        return;
    }
    emit statusChanged(QString::fromUtf8("Recherche avancée…"));
    m_next = 0;
    askGoogle();
}

void ManualSearch::askGoogle() {
    ask(m_service.searchGoogle(m_googleQueries[m_next++], this), &ManualSearch::googleAnswered);
}

void ManualSearch::googleAnswered(const HttpResult &result) {
    addLinks(ManualLinkRules::extractGoogleLinks(pageText(result)));
    if (m_candidates.anyScoreAbove(kGoogleStop) || m_next >= m_googleQueries.size()) {
        const auto best = m_candidates.best();
        // With no links gathered at all, the search finishes with no address.
        end(best ? std::optional<QUrl>(best->url) : std::nullopt);
        return;
    }
    askGoogle();
}

void ManualSearch::addLinks(const QList<QUrl> &links) {
    for (const QUrl &link : links)
        m_candidates.add(link, ManualLinkRules::scoreCandidate(link, m_terms.brand, m_terms.reference));
}

void ManualSearch::end(const std::optional<QUrl> &url) {
    emit finished(url);
}

} // namespace kestrova
