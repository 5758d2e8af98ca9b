/*
 * Runs the manual lookup as a chain of asynchronous steps: the catalogue, then DuckDuckGo result
 * pages, then Google result pages, one request at a time. Each reply goes through answered(),
 * which hands its parsing to the service's reading threads; a future watcher brings the result
 * back to catalogueRead() or pageRead() on this object's thread. m_stage selects the parser and
 * the next step, and m_next indexes the current stage's query list. Candidates from every web page
 * pile up in one ManualCandidates, so Google's final pick may be a DuckDuckGo link.
 */
#include "platform/manuals/ManualSearch.h"

#include "platform/manuals/IcecatResponse.h"
#include "platform/manuals/IcecatService.h"
#include "platform/manuals/ManualLinkRules.h"

#include <QStringDecoder>
#include <QtConcurrent>

namespace kestrova {

namespace {

// A stage-1 candidate above this ends the DuckDuckGo stage; the winner then needs 20 to be taken.
constexpr int kDuckDuckGoStop = 19;
// anyScoreAbove(19) means a score of 20 or more, which also passes this bar, so an early stop
// always ends the search; only running out of queries with nothing at 20 moves on to Google.
constexpr int kDuckDuckGoAccept = 20;
// In the Google stage any score of 15 or more ends the search, so a bare PDF with its 15 points is
// enough.
constexpr int kGoogleStop = 14;

bool isAnswer(const HttpResult &result)
{
    return result && result->status == 200;
}

std::optional<QUrl> catalogueManual(const HttpResult &result)
{
    if (!isAnswer(result))
        return std::nullopt;
    // This runs on a reading thread; a body that does not decode, or that holds no manual address,
    // yields none and the web stages follow.
    const auto response = IcecatResponse::decode(result->body);
    return response ? response->manualURL() : std::nullopt;
}

// A reply other than status 200, or a body that is not UTF-8, reads as a page without links.
QList<ManualCandidates::Candidate> scoredLinks(const HttpResult &result, bool google,
                                               const ManualSearchTerms &terms)
{
    if (!isAnswer(result))
        return {};
    // The body is decoded strictly as UTF-8, so a page in another encoding gives no links at all
    // instead of garbled ones.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString page = decoder(result->body);
    if (decoder.hasError())
        return {};
    QList<ManualCandidates::Candidate> scored;
    const QList<QUrl> links =
        google ? ManualLinkRules::extractGoogleLinks(page) : ManualLinkRules::extractDuckDuckGoLinks(page);
    for (const QUrl &link : links)
        scored.append({link, ManualLinkRules::scoreCandidate(link, terms.brand, terms.reference)});
    return scored;
}

} // namespace

// m_terms must be declared before the query lists, since their initialisers read it.
ManualSearch::ManualSearch(IcecatService &service, ManualSearchTerms terms, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_terms(std::move(terms))
    , m_duckDuckGoQueries(m_terms.duckDuckGoQueries())
    , m_googleQueries(m_terms.googleQueries())
{
    // finished is delivered on this object's thread, so catalogueRead and pageRead run between the
    // other methods, never alongside them.
    connect(&m_catalogueReading, &QFutureWatcherBase::finished, this,
            [this] { catalogueRead(m_catalogueReading.result()); });
    connect(&m_pageReading, &QFutureWatcherBase::finished, this,
            [this] { pageRead(m_pageReading.result()); });
}

void ManualSearch::start()
{
    m_stage = Stage::catalogue;
    emit statusChanged(QString::fromUtf8("Recherche dans le catalogue Icecat…"));
    ask(m_service.searchIcecat(m_terms.brand, m_terms.reference, this));
}

void ManualSearch::ask(HttpFetch *fetch)
{
    // The connection's context is this search, so a reply that comes after the search is gone is
    // not delivered.
    connect(fetch, &HttpFetch::finished, this, [this, fetch](const HttpResult &result) {
        fetch->deleteLater();
        answered(result);
    });
    fetch->start();
}

void ManualSearch::answered(const HttpResult &result)
{
    // An error page is an answer too: the service was reached.
    m_answered = m_answered || result.ok();
    // The stage at the time of the reply picks the parser: catalogue decoding, or page scoring
    // with the Google or DuckDuckGo patterns.
    if (m_stage == Stage::catalogue)
        m_catalogueReading.setFuture(QtConcurrent::run(m_service.replyReading(), catalogueManual, result));
    else
        m_pageReading.setFuture(QtConcurrent::run(m_service.replyReading(), scoredLinks, result,
                                                  m_stage == Stage::google, m_terms));
}

void ManualSearch::catalogueRead(const std::optional<QUrl> &manual)
{
    // A catalogue manual is taken without any scoring, and the web stages are skipped.
    if (manual) {
        end(manual);
        return;
    }
    emit statusChanged(QString::fromUtf8("Recherche sur le web…"));
    m_stage = Stage::duckDuckGo;
    // m_next restarts at 0 for each stage's query list.
    m_next = 0;
    askDuckDuckGo();
}

void ManualSearch::pageRead(const QList<ManualCandidates::Candidate> &links)
{
    // add drops negative scores, but a link found again on a later page is stored again.
    for (const ManualCandidates::Candidate &link : links)
        m_candidates.add(link.url, link.score);
    if (m_stage == Stage::duckDuckGo) {
        // askDuckDuckGo increments m_next after using it, so with six queries the sixth reply sees
        // m_next == 6 and the stage ends.
        if (m_candidates.anyScoreAbove(kDuckDuckGoStop) || m_next >= m_duckDuckGoQueries.size())
            duckDuckGoDone();
        else
            askDuckDuckGo();
        return;
    }
    // The overall best from either web stage is reported, or no address when every link scored
    // below zero.
    if (m_candidates.anyScoreAbove(kGoogleStop) || m_next >= m_googleQueries.size()) {
        const auto best = m_candidates.best();
        end(best ? std::optional<QUrl>(best->url) : std::nullopt);
        return;
    }
    askGoogle();
}

void ManualSearch::askDuckDuckGo()
{
    ask(m_service.searchDuckDuckGo(m_duckDuckGoQueries[m_next++], this));
}

void ManualSearch::duckDuckGoDone()
{
    // When the best is under 20 or nothing was kept, the candidates stay and Google is tried.
    if (const auto best = m_candidates.best(); best && best->score >= kDuckDuckGoAccept) {
        end(best->url);
        return;
    }
    emit statusChanged(QString::fromUtf8("Recherche avancée…"));
    m_stage = Stage::google;
    m_next = 0;
    askGoogle();
}

void ManualSearch::askGoogle()
{
    // googleQueries always returns three entries, so the first call after m_next is reset is in
    // range.
    ask(m_service.searchGoogle(m_googleQueries[m_next++], this));
}

void ManualSearch::end(const std::optional<QUrl> &url)
{
    // Every stage ends through here, and no request is started afterwards.
    emit finished(url);
}

} // namespace kestrova
