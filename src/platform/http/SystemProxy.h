#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace kestrova {

// The proxy the user set for an address, in the environment or the desktop's settings, as
// libcurl names it.
struct SystemProxy {
    // "http://host:port" or "socks5h://host:port".
    QByteArray address;
    QByteArray user;
    QByteArray password;

    // None when the address is reached directly.
    static std::optional<SystemProxy> forAddress(const QUrl &url);
};

} // namespace kestrova
