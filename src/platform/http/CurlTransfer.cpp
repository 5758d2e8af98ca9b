/*
 * Runs one HTTP request with libcurl on the calling thread, following redirects itself so that
 * each hop is checked again. run() sets one overall deadline and calls fetch() per hop. fetch()
 * builds a fresh easy handle, applies the system proxy, headers and limits, and registers static
 * callbacks that receive this object. The callbacks collect the body and Location, enforce the
 * header and body limits, detect idleness and aborts, and refuse sockets to non-public addresses
 * unless the origin is trusted or a proxy is in use. describe() turns a stop reason recorded by a
 * callback into the French message returned.
 */
#include "platform/http/CurlTransfer.h"

#include "platform/http/PublicAddress.h"
#include "platform/http/SystemProxy.h"

#include <QHostAddress>
#include <QHostInfo>

#include <algorithm>
#include <memory>
#include <mutex>

#include <sys/socket.h>

namespace kestrova {

namespace {

// A reply's head is a few dozen short lines; a server sending more, or longer, is not answering.
constexpr int kMaxHeaderLines = 100;
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

// Set by abortAll() and never cleared, so every transfer in the process stops, whether running or
// not yet started.
std::atomic<bool> g_closing{false};

void initialiseOnce()
{
    static std::once_flag once;
    // Runs curl_global_init once for the process, whichever thread starts the first transfer.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isRedirect(int status)
{
    // Only these statuses are followed, and only with a Location; any other status, 300 and 304
    // included, is returned as the reply.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString tooLarge(qint64 maxBytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    // Example: 10 MiB gives "10 Mo" and 500 KiB gives "500 Ko"; the division truncates, so 1.5 MiB
    // shows as "1 Mo".
    const QString size = maxBytes >= mebibyte ? QStringLiteral("%1 Mo").arg(maxBytes / mebibyte)
                                              : QStringLiteral("%1 Ko").arg(maxBytes / 1024);
    return QString::fromUtf8("Le fichier reçu dépasse %1.").arg(size);
}

QString expired()
{
    return QString::fromUtf8("La requête a expiré.");
}

QString networkError()
{
    return QString::fromUtf8("Une erreur réseau s’est produite.");
}

QString refusedAddress()
{
    return QString::fromUtf8("L’adresse mène à cet ordinateur ou à un réseau privé.");
}

// Behind a proxy the host asked for is judged as it resolves here. A name that does not resolve
// here is the proxy's to find: proxies are often the only way out to the web's names.
bool isPublicHost(const QString &host)
{
    const QHostAddress literal(host);
    // A literal address is judged directly, without a lookup.
    if (!literal.isNull())
        return isPublicAddress(literal);
    const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
    // std::all_of is true on an empty list, which is how a name that does not resolve here passes.
    return std::all_of(addresses.cbegin(), addresses.cend(), isPublicAddress);
}

long millisecondsUntil(CurlTransfer::Clock::time_point deadline)
{
    using namespace std::chrono;
    // Negative once the deadline has passed; fetch() treats zero or less as expired.
    return long(duration_cast<milliseconds>(deadline - CurlTransfer::Clock::now()).count());
}

// These deleters let unique_ptr free the easy handle and the header list on every return path of
// fetch().
struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

CurlTransfer::CurlTransfer(QUrl url, HttpFetch::Options options)
    : m_url(std::move(url))
    , m_options(std::move(options))
{
}

bool CurlTransfer::aborted() const
{
    return m_aborted || g_closing;
}

void CurlTransfer::abortAll()
{
    g_closing = true;
}

HttpResult CurlTransfer::run()
{
    // Abandoned while it waited for a thread: nothing is sent.
    if (aborted())
        return HttpFailure{HttpFailure::Kind::connection, networkError()};
    initialiseOnce();
    // The deadline counts from the first byte sent, not from a wait for a free thread.
    m_deadline = Clock::now() + m_options.deadline;
    QUrl url = m_url;
    // Example with maxRedirects 2: hops 0 and 1 may redirect, and a redirect from hop 2 fails with
    // "Trop de redirections".
    for (int redirects = 0;; ++redirects) {
        const Result<Hop, HttpFailure> hop = fetch(url);
        if (!hop)
            return hop.error();
        // m_body holds only the last hop's body, because fetch() clears it for each hop.
        if (!isRedirect(hop->status) || hop->location.isEmpty())
            return HttpReply{hop->status, m_body};
        // A relative Location resolves against the URL of the hop that sent it.
        const QUrl target = url.resolved(QUrl::fromEncoded(hop->location));
        // Checked before the count, so a non-web target is reported as such even at the limit.
        if (!HttpFetch::isWebAddress(target))
            return HttpFailure{
                HttpFailure::Kind::connection,
                QString::fromUtf8("La redirection mène à une adresse qui n’est pas une adresse web.")};
        if (redirects >= m_options.maxRedirects)
            return HttpFailure{HttpFailure::Kind::connection, QString::fromUtf8("Trop de redirections.")};
        url = target;
    }
}

Result<CurlTransfer::Hop, HttpFailure> CurlTransfer::fetch(const QUrl &url)
{
    const long remaining = millisecondsUntil(m_deadline);
    if (remaining <= 0)
        return HttpFailure{HttpFailure::Kind::connection, expired()};
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        return HttpFailure{HttpFailure::Kind::connection, networkError()};
    // Trust is decided per hop, so a redirect to another origin loses it.
    m_trusted = !m_options.publicOnly ||
                std::any_of(m_options.trustedOrigins.cbegin(), m_options.trustedOrigins.cend(),
                            [&](const QUrl &origin) { return sameOrigin(origin, url); });
    // The user's proxy as configured; libcurl's own reading of the environment is replaced.
    const std::optional<SystemProxy> proxy = SystemProxy::forAddress(url);
    m_proxied = proxy.has_value();
    // Through a proxy the socket callback only sees the proxy, so the host is judged here, by
    // name, before connecting.
    if (m_proxied && !m_trusted && !isPublicHost(url.host()))
        return HttpFailure{HttpFailure::Kind::connection, refusedAddress()};
    // Reset because one object serves every hop of run(), and the callbacks read these fields.
    m_refused = false;
    m_stop = Stop::None;
    m_headerLines = 0;
    m_headerBytes = 0;
    m_sent = 0;
    m_hop = {};
    m_body.clear();
    touch();

    // The headers outlive the transfer that reads them.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    const auto addHeader = [&headers](const QByteArray &line) {
        // curl_slist_append returns the head of the list, which goes back into the owning pointer.
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    };
    // Servers that do not know the interim answer would keep a posted body waiting a second.
    addHeader("Expect:");
    for (const auto &[name, value] : m_options.headers)
        addHeader(name + ": " + value);

    CURL *handle = easy.get();
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are left to run(), so each target passes the web-address, origin and
    // public-address checks.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, as transfers may run on several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // An empty string asks for every encoding libcurl supports, and the body arrives decoded.
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // An empty string disables proxies, including those libcurl would otherwise read from the
    // environment.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy ? proxy->address.constData() : "");
    // An empty list also overrides any no_proxy setting from the environment.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
    if (proxy && !proxy->user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxy->user.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxy->password.constData());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // The whole hop may use only what is left of run()'s deadline, and the connect limit reuses
    // the idle timeout.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, remaining);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.timeout.count()));
    // Stops early when the server announces a larger size; onBody enforces the limit on what
    // actually arrives.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_options.maxBytes));
    if (m_options.postBody) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_options.postBody->size()));
        // COPYPOSTFIELDS makes libcurl copy the body, so the options' buffer need not outlive this
        // call.
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, m_options.postBody->constData());
    }
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // Progress reporting must be on for onProgress to be called at all.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);

    // Blocks until the hop ends; the callbacks run on this thread in between.
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK)
        return describe(code);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    m_hop.status = int(status);
    return m_hop;
}

HttpFailure CurlTransfer::describe(int code) const
{
    // A size stop wins over whatever write error libcurl reports for the refused chunk.
    if (m_stop == Stop::TooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {HttpFailure::Kind::tooLarge, tooLarge(m_options.maxBytes)};
    // A header-limit stop has no message of its own and takes the one for libcurl's code.
    return {HttpFailure::Kind::connection, m_stop == Stop::Idle ? expired() : connectionFailure(code)};
}

QString CurlTransfer::connectionFailure(int code) const
{
    switch (CURLcode(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QString::fromUtf8("Un serveur avec le nom d’hôte indiqué est introuvable.");
    case CURLE_COULDNT_CONNECT:
        // m_refused marks a socket that onOpenSocket refused, which libcurl reports only as a
        // failed connect.
        return m_refused ? refusedAddress() : QString::fromUtf8("Impossible de se connecter au serveur.");
    case CURLE_OPERATION_TIMEDOUT:
        return expired();
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return QString::fromUtf8("Une erreur SSL s’est produite et aucune connexion sécurisée avec le "
                                 "serveur ne peut être établie.");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QString::fromUtf8("La connexion réseau a été perdue.");
    default:
        return networkError();
    }
}

void CurlTransfer::stopping(Stop reason)
{
    // The first reason wins, so later callbacks that fail as libcurl winds down cannot overwrite
    // it.
    if (m_stop == Stop::None)
        m_stop = reason;
}

size_t CurlTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto &transfer = *static_cast<CurlTransfer *>(self);
    const size_t length = size * count;
    transfer.touch();
    transfer.m_headerBytes += qsizetype(length);
    // Returning fewer bytes than given makes libcurl abort the hop with a write error.
    if (transfer.aborted())
        return 0;
    // Lines of interim heads count too, so one hop gets at most 100 lines and 64 KiB of head in
    // all.
    if (++transfer.m_headerLines > kMaxHeaderLines || transfer.m_headerBytes > kMaxHeaderBytes) {
        transfer.stopping(Stop::HeadersTooLong);
        return 0;
    }
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    // An interim answer's head comes before the real one.
    if (line.startsWith("HTTP/"))
        transfer.m_hop.location.clear();
    const qsizetype colon = line.indexOf(':');
    // Example: "LOCATION:  /next " gives "/next"; the name matches in any case.
    if (colon > 0 && line.left(colon).trimmed().compare("location", Qt::CaseInsensitive) == 0)
        transfer.m_hop.location = line.mid(colon + 1).trimmed();
    return length;
}

size_t CurlTransfer::onBody(char *data, size_t size, size_t count, void *self)
{
    auto &transfer = *static_cast<CurlTransfer *>(self);
    const size_t length = size * count;
    transfer.touch();
    if (transfer.aborted())
        return 0;
    // Example: with maxBytes 1000 and 900 bytes held, a 200-byte chunk would make 1100, so the hop
    // stops and none of that chunk is kept.
    if (transfer.m_body.size() + qint64(length) > transfer.m_options.maxBytes) {
        transfer.stopping(Stop::TooLarge);
        return 0;
    }
    transfer.m_body.append(data, qsizetype(length));
    return length;
}

// Called at least once a second, even while nothing comes.
int CurlTransfer::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    auto &transfer = *static_cast<CurlTransfer *>(self);
    // Only a change in bytes sent counts as activity here, since received data already counts in
    // onHeader and onBody.
    if (sent != transfer.m_sent) {
        transfer.m_sent = sent;
        transfer.touch();
    }
    if (transfer.aborted())
        return 1;
    // Example: with a 30 s timeout and no activity for 31 s, the next progress call stops the hop
    // as Idle.
    if (CurlTransfer::Clock::now() - transfer.m_lastActivity <= transfer.m_options.timeout)
        return 0;
    transfer.stopping(Stop::Idle);
    return 1;
}

// The address actually connected to is checked, whatever the name resolved to before. Behind a
// proxy, every socket is the proxy's, which the user chose.
curl_socket_t CurlTransfer::onOpenSocket(void *self, curlsocktype, curl_sockaddr *address)
{
    auto &transfer = *static_cast<CurlTransfer *>(self);
    // Returning CURL_SOCKET_BAD makes libcurl fail the connection without any byte sent to that
    // address.
    if (!transfer.m_trusted && !transfer.m_proxied && !isPublicAddress(QHostAddress(&address->addr))) {
        transfer.m_refused = true;
        return CURL_SOCKET_BAD;
    }
    // SOCK_CLOEXEC keeps the socket out of programs this process later starts with exec.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

} // namespace kestrova
