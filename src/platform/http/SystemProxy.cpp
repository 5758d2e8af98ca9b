#include "platform/http/SystemProxy.h"

#include <QNetworkProxyFactory>

namespace kestrova {

std::optional<SystemProxy> SystemProxy::forAddress(const QUrl &url)
{
    // Qt reads the environment and, through libproxy, the desktop's own proxy settings.
    for (const QNetworkProxy &proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        QByteArray scheme;
        if (proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy)
            scheme = "http://";
        else if (proxy.type() == QNetworkProxy::Socks5Proxy)
            // The proxy resolves the name, as a browser behind it would.
            scheme = "socks5h://";
        else if (proxy.type() == QNetworkProxy::NoProxy)
            return std::nullopt;
        else
            continue;
        QUrl address;
        address.setHost(proxy.hostName());
        address.setPort(proxy.port());
        return SystemProxy{scheme + address.authority(QUrl::FullyEncoded).toLatin1(), proxy.user().toUtf8(),
                           proxy.password().toUtf8()};
    }
    return std::nullopt;
}

} // namespace kestrova
