#pragma once

#include "platform/http/HttpFetch.h"
#include "platform/manuals/ManualCandidates.h"
#include "platform/manuals/ManualSearchTerms.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QUrl>

#include <optional>

namespace kestrova {

class IcecatService;

// One manual search: the catalogue, then up to six DuckDuckGo pages, then up to three Google
// pages, one request at a time, each stage reported by a progress text. A failed request counts as
// one that found nothing. Replies are read on the service's threads. Destroying the search abandons its
// request in flight, and a reading still under way is dropped.
class ManualSearch : public QObject {
    Q_OBJECT

public:
    ManualSearch(IcecatService &service, ManualSearchTerms terms, QObject *parent = nullptr);

    void start();
    // No lookup got any reply: the network, or every service, was out of reach. Read once
    // finished() has come.
    bool nothingAnswered() const { return !m_answered; }

signals:
    // Plain texts, shown as they are.
    void statusChanged(const QString &text);
    // No address when no source gave an acceptable one.
    void finished(const std::optional<QUrl> &url);

private:
    enum class Stage { catalogue, duckDuckGo, google };

    void ask(HttpFetch *fetch);
    void answered(const HttpResult &result);
    void catalogueRead(const std::optional<QUrl> &manual);
    void pageRead(const QList<ManualCandidates::Candidate> &links);
    void askDuckDuckGo();
    void duckDuckGoDone();
    void askGoogle();
    void end(const std::optional<QUrl> &url);

    IcecatService &m_service;
    ManualSearchTerms m_terms;
    QStringList m_duckDuckGoQueries;
    QStringList m_googleQueries;
    Stage m_stage = Stage::catalogue;
    qsizetype m_next = 0;
    ManualCandidates m_candidates;
    bool m_answered = false;
    QFutureWatcher<std::optional<QUrl>> m_catalogueReading;
    QFutureWatcher<QList<ManualCandidates::Candidate>> m_pageReading;
};

} // namespace kestrova
