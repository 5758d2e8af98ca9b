#pragma once

#include "detail/ManualCandidates.h"
#include "detail/ManualSearchTerms.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <optional>

namespace kestrova {

class HttpFetch;
class IcecatService;
struct HttpResult;

// One manual search: the catalogue, then up to six DuckDuckGo pages, then up to three Google
// pages, one request at a time, each stage reported by a progress text. A failed request counts as
// one that found nothing. Destroying the search abandons its request in flight.
class ManualSearch : public QObject {
    Q_OBJECT

public:
    ManualSearch(IcecatService &service, ManualSearchTerms terms, QObject *parent = nullptr);

    void start();

signals:
    // Plain texts, shown as they are.
    void statusChanged(const QString &text);
    // No address when no source gave an acceptable one.
    void finished(const std::optional<QUrl> &url);

private:
    using Handler = void (ManualSearch::*)(const HttpResult &);

    void ask(HttpFetch *fetch, Handler handler);
    void catalogueAnswered(const HttpResult &result);
    void askDuckDuckGo();
    void duckDuckGoAnswered(const HttpResult &result);
    void duckDuckGoDone();
    void askGoogle();
    void googleAnswered(const HttpResult &result);
    void addLinks(const QList<QUrl> &links);
    void end(const std::optional<QUrl> &url);

    IcecatService &m_service;
    ManualSearchTerms m_terms;
    QStringList m_duckDuckGoQueries;
    QStringList m_googleQueries;
    qsizetype m_next = 0;
    ManualCandidates m_candidates;
};

} // namespace kestrova
