#include "platform/http/HttpFetch.h"

#include "platform/http/CurlTransfer.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kestrova {

namespace {

std::chrono::milliseconds bounded(std::chrono::milliseconds value)
{
    return std::clamp(value, HttpFetch::minTimeout, HttpFetch::maxTimeout);
}

// The threads transfers run on: a server that holds one holds only its own. Quitting ends every
// transfer still running, each within about a second.
class TransferThreads {
public:
    TransferThreads() { m_pool.setMaxThreadCount(16); }
    ~TransferThreads()
    {
        CurlTransfer::abortAll();
        m_pool.waitForDone();
    }
    QThreadPool *pool() { return &m_pool; }

private:
    QThreadPool m_pool;
};

Q_GLOBAL_STATIC(TransferThreads, transferThreads)

} // namespace

HttpFetch::HttpFetch(QUrl url, Options options, QObject *parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_options(std::move(options))
{
    m_options.timeout = bounded(m_options.timeout);
    m_options.deadline = bounded(m_options.deadline);
    connect(&m_watcher, &QFutureWatcher<HttpResult>::finished, this, [this] {
        m_transfer.reset();
        emit finished(m_watcher.result());
    });
}

HttpFetch::~HttpFetch()
{
    // The worker holds the transfer too and ends on its own; its result is never read.
    if (m_transfer)
        m_transfer->abort();
}

bool HttpFetch::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void HttpFetch::start()
{
    if (!isWebAddress(m_url)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit finished(HttpFailure{HttpFailure::Kind::connection,
                                          QString::fromUtf8("L’adresse n’est pas une adresse web.")});
            },
            Qt::QueuedConnection);
        return;
    }
    m_transfer = std::make_shared<CurlTransfer>(m_url, m_options);
    m_watcher.setFuture(
        QtConcurrent::run(transferThreads()->pool(), [transfer = m_transfer] { return transfer->run(); }));
}

} // namespace kestrova
