#pragma once

#include "platform/BackgroundWork.h"
#include "platform/http/HttpFetch.h"
#include "platform/manuals/ManualFinderSettings.h"

#include <QObject>

namespace kestrova {

class ManualSearch;
struct ManualSearchTerms;

// Finds the address of a product's manual (catalogue first, then two engines' result pages)
// and downloads it. Holds nothing between calls; each search and download belongs to the
// object that asked for it, and goes when that object goes. The searches read replies on
// threads of the service, which it joins when it goes.
class IcecatService : public QObject {
    Q_OBJECT

public:
    explicit IcecatService(ManualFinderSettings settings = {}, QObject *parent = nullptr);

    const ManualFinderSettings &settings() const { return m_settings; }

    // Not started: connect first, then start().
    ManualSearch *findManualURL(const ManualSearchTerms &terms, QObject *owner);
    // The body whatever the status; only network failures and time-outs fail.
    HttpFetch *fetchData(const QUrl &url, QObject *owner);

    HttpFetch *searchIcecat(const QString &brand, const QString &productCode, QObject *owner);
    HttpFetch *searchDuckDuckGo(const QString &query, QObject *owner);
    HttpFetch *searchGoogle(const QString &query, QObject *owner);

    // The endpoint with its query replaced by the items, each key and value fully percent-encoded,
    // so that "&", "=", "+" or "#" in a product name stay part of its value.
    static QUrl withQuery(QUrl endpoint, const QList<QPair<QString, QString>> &items);

    // Where the searches read their replies.
    QThreadPool *replyReading() { return &m_replyReading; }

private:
    HttpFetch::Options options(std::chrono::milliseconds timeout, std::chrono::milliseconds deadline,
                               qint64 maxBytes) const;
    HttpFetch *resultPage(const QUrl &endpoint, const QString &query, const QString &userAgent,
                          const QString &accept, const QString &acceptLanguage, QObject *owner);

    ManualFinderSettings m_settings;
    JoinedThreadPool m_replyReading{2};
};

} // namespace kestrova
