#pragma once

class QHostAddress;
class QUrl;

namespace kestrova {

// Whether `address` belongs to the public internet: not this machine (loopback, unspecified),
// not a private, shared or link-local network, not multicast or reserved. An IPv4 address written
// in IPv6 form is judged as the IPv4 address it carries.
bool isPublicAddress(const QHostAddress &address);

// Whether two addresses share scheme, host and port (the port defaulted by the scheme).
bool sameOrigin(const QUrl &a, const QUrl &b);

} // namespace kestrova
