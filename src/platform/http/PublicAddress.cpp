/*
 * Classifies an IP address as public or not against fixed tables of non-public IPv4 and IPv6
 * ranges, and compares two URLs by origin. An IPv6 address that embeds an IPv4 one is unwrapped
 * first and judged only by the IPv4 table, so a private IPv4 address cannot pass in IPv6 form.
 */
#include "platform/http/PublicAddress.h"

#include <QHostAddress>
#include <QUrl>

#include <array>

namespace kestrova {

namespace {

struct Range {
    const char *network;
    int prefix;
};

constexpr std::array<Range, 12> nonPublicV4{{
    {"0.0.0.0", 8},      // this network
    {"10.0.0.0", 8},     // private
    {"100.64.0.0", 10},  // shared address space (carrier-grade NAT)
    {"127.0.0.0", 8},    // loopback
    {"169.254.0.0", 16}, // link-local
    {"172.16.0.0", 12},  // private
    {"192.0.0.0", 24},   // protocol assignments
    {"192.0.2.0", 24},   // documentation
    {"192.168.0.0", 16}, // private
    {"198.18.0.0", 15},  // benchmarking
    {"224.0.0.0", 4},    // multicast
    {"240.0.0.0", 4},    // reserved, broadcast
}};

constexpr std::array<Range, 7> nonPublicV6{{
    {"::", 128},        // unspecified
    {"::1", 128},       // loopback
    {"100::", 64},      // discard
    {"2001:db8::", 32}, // documentation
    {"fc00::", 7},      // unique local
    {"fe80::", 10},     // link-local
    {"ff00::", 8},      // multicast
}};

// True when the address lies in any listed network; each entry's text is parsed anew on every
// call, and the scan stops at the first match.
template <std::size_t N> bool inAny(const QHostAddress &address, const std::array<Range, N> &ranges)
{
    for (const Range &range : ranges) {
        if (address.isInSubnet(QHostAddress(QString::fromLatin1(range.network)), range.prefix))
            return true;
    }
    return false;
}

// IPv4 carried in IPv6: mapped (::ffff:a.b.c.d), NAT64 (64:ff9b::a.b.c.d) and 6to4 (2002:aabb:ccdd::).
std::optional<QHostAddress> carriedIPv4(const QHostAddress &address)
{
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    const auto v4 = [&](int at) {
        return QHostAddress(quint32(bytes[at]) << 24 | quint32(bytes[at + 1]) << 16 |
                            quint32(bytes[at + 2]) << 8 | quint32(bytes[at + 3]));
    };
    if (address.isInSubnet(QHostAddress(QStringLiteral("::ffff:0:0")), 96) ||
        address.isInSubnet(QHostAddress(QStringLiteral("64:ff9b::")), 96))
        return v4(12);
    if (address.isInSubnet(QHostAddress(QStringLiteral("2002::")), 16))
        return v4(2);
    return std::nullopt;
}

} // namespace

bool isPublicAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return !inAny(address, nonPublicV4);
    // Checked before the IPv6 table, so an embedded address is judged by its IPv4 form alone; the
    // unwrapped address is IPv4, so the recursion ends after one step.
    if (const std::optional<QHostAddress> v4 = carriedIPv4(address))
        return isPublicAddress(*v4);
    return !inAny(address, nonPublicV6);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const auto defaultPort = [](const QUrl &url) { return url.scheme().toLower() == u"https" ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

} // namespace kestrova
