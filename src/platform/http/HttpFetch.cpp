#include "platform/http/HttpFetch.h"

#include "platform/http/PublicAddress.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace kestrova {

namespace {

// What the network thread reads ahead of this one.
constexpr qint64 kReadBatch = 16 * 1024;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors in these ranges come with an HTTP status: the reply is there, its status says the rest.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QString tooLarge(qint64 maxBytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    const QString size = maxBytes >= mebibyte ? QStringLiteral("%1 Mo").arg(maxBytes / mebibyte)
                                              : QStringLiteral("%1 Ko").arg(maxBytes / 1024);
    return QString::fromUtf8("Le fichier reçu dépasse %1.").arg(size);
}

QString expired()
{
    return QString::fromUtf8("La requête a expiré.");
}

QString describe(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return QString::fromUtf8("Un serveur avec le nom d’hôte indiqué est introuvable.");
    case QNetworkReply::ConnectionRefusedError:
        return QString::fromUtf8("Impossible de se connecter au serveur.");
    case QNetworkReply::RemoteHostClosedError:
        return QString::fromUtf8("La connexion réseau a été perdue.");
    case QNetworkReply::TimeoutError:
        return expired();
    case QNetworkReply::SslHandshakeFailedError:
        return QString::fromUtf8("Une erreur SSL s’est produite et aucune connexion sécurisée avec le "
                                 "serveur ne peut être établie.");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QString::fromUtf8("La connexion Internet semble être désactivée.");
    default:
        return QString::fromUtf8("Une erreur réseau s’est produite.");
    }
}

std::chrono::milliseconds bounded(std::chrono::milliseconds value)
{
    return std::clamp(value, HttpFetch::minTimeout, HttpFetch::maxTimeout);
}

} // namespace

HttpFetch::HttpFetch(QNetworkAccessManager &network, QUrl url, Options options, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_url(std::move(url))
    , m_options(std::move(options))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(bounded(m_options.timeout));
    connect(&m_idle, &QTimer::timeout, this, [this] { fail(expired()); });
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(bounded(m_options.deadline));
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(expired()); });
}

HttpFetch::~HttpFetch()
{
    m_done = true;
    dropReply();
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
            this, [this] { fail(QString::fromUtf8("L’adresse n’est pas une adresse web.")); },
            Qt::QueuedConnection);
        return;
    }
    m_deadline.start();
    go(m_url);
}

bool HttpFetch::isTrusted(const QUrl &url) const
{
    return std::any_of(m_options.trustedOrigins.cbegin(), m_options.trustedOrigins.cend(),
                       [&](const QUrl &origin) { return sameOrigin(origin, url); });
}

void HttpFetch::go(const QUrl &url)
{
    if (!m_options.publicOnly || isTrusted(url)) {
        send(url);
        return;
    }
    // Qt's connection finds the host in the lookup cache this fills, so it reaches what was checked.
    m_idle.start();
    QHostInfo::lookupHost(url.host(), this, [this, url](const QHostInfo &info) {
        if (m_done)
            return;
        const QList<QHostAddress> addresses = info.addresses();
        if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
            fail(QString::fromUtf8("Un serveur avec le nom d’hôte indiqué est introuvable."));
            return;
        }
        if (!std::all_of(addresses.cbegin(), addresses.cend(), isPublicAddress)) {
            fail(QString::fromUtf8("L’adresse mène à cet ordinateur ou à un réseau privé."));
            return;
        }
        send(url);
    });
}

void HttpFetch::send(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, so that each target's scheme is checked first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : m_options.headers)
        request.setRawHeader(name, value);
    m_body.clear();
    m_reply = m_options.postBody ? m_network.post(request, *m_options.postBody) : m_network.get(request);
    // Without a bound, Qt's network thread parses a reply for as long as bytes keep coming: a
    // page streamed without end keeps it in one loop, where this reply's abort, and every later
    // request of the manager, wait forever. Bounded, it hands each batch over and waits for it
    // to be read, so the deadline and the size cap are heard.
    m_reply->setReadBufferSize(kReadBatch);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpFetch::readBody);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_idle.start();
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_options.maxBytes)
            fail(tooLarge(m_options.maxBytes));
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpFetch::onFinished);
    m_idle.start();
}

void HttpFetch::readBody()
{
    if (!m_reply)
        return;
    m_idle.start();
    m_body += m_reply->readAll();
    if (m_body.size() > m_options.maxBytes)
        fail(tooLarge(m_options.maxBytes));
}

void HttpFetch::onFinished()
{
    if (m_done || !m_reply)
        return;
    readBody();
    if (m_done)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error != QNetworkReply::NoError && !(statusAttribute.isValid() && isStatusError(error))) {
        fail(describe(error));
        return;
    }
    const int status = statusAttribute.toInt();
    const QByteArray location = m_reply->rawHeader("Location");
    if (isRedirect(status) && !location.isEmpty()) {
        const QUrl target = m_reply->url().resolved(QUrl::fromEncoded(location));
        if (!isWebAddress(target)) {
            fail(QString::fromUtf8("La redirection mène à une adresse qui n’est pas une adresse web."));
            return;
        }
        if (++m_redirects > m_options.maxRedirects) {
            fail(QString::fromUtf8("Trop de redirections."));
            return;
        }
        dropReply();
        go(target);
        return;
    }
    finish(HttpReply{status, m_body});
}

void HttpFetch::fail(const QString &description)
{
    if (!m_done)
        finish(Failure{description});
}

void HttpFetch::finish(HttpResult result)
{
    m_done = true;
    m_idle.stop();
    m_deadline.stop();
    m_body.clear();
    dropReply();
    emit finished(result);
}

void HttpFetch::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

} // namespace kestrova
