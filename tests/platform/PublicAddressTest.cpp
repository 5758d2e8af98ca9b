/*
 * Checks which addresses count as public and how two URLs are compared by origin. isPublicAddress
 * runs over a table of addresses. Each address is parsed first, so a typo in the table cannot pass
 * as a rejected address. sameOrigin is checked against one base service URL, with one part changed
 * at a time.
 */
#include "platform/http/PublicAddress.h"

#include <QHostAddress>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

struct AddressCase {
    const char *address;
    bool isPublic;
};

class PublicAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PublicAddresses, AreTheOnlyOnesAPageMayLeadTo)
{
    const QHostAddress address(QString::fromLatin1(GetParam().address));
    ASSERT_FALSE(address.isNull()) << GetParam().address;
    EXPECT_EQ(isPublicAddress(address), GetParam().isPublic) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PublicAddresses,
    ::testing::Values(AddressCase{"93.184.216.34", true}, AddressCase{"8.8.8.8", true},
                      AddressCase{"172.32.0.1", true}, AddressCase{"2606:4700::6810:85e5", true},
                      AddressCase{"::ffff:93.184.216.34", true}, AddressCase{"127.0.0.1", false},
                      AddressCase{"127.255.255.254", false}, AddressCase{"0.0.0.0", false},
                      AddressCase{"10.1.2.3", false}, AddressCase{"172.16.0.1", false},
                      AddressCase{"172.31.255.255", false}, AddressCase{"192.168.1.1", false},
                      AddressCase{"169.254.169.254", false}, AddressCase{"100.64.0.1", false},
                      AddressCase{"224.0.0.251", false}, AddressCase{"255.255.255.255", false},
                      AddressCase{"::1", false}, AddressCase{"::", false}, AddressCase{"fe80::1", false},
                      AddressCase{"fd12:3456::1", false}, AddressCase{"ff02::1", false},
                      AddressCase{"::ffff:127.0.0.1", false}, AddressCase{"::ffff:192.168.0.10", false},
                      AddressCase{"64:ff9b::a00:1", false}, AddressCase{"2002:c0a8:0101::1", false}));

// The host matches whatever its case, and an explicit 443 equals the https default. A changed
// scheme, another port or the parent domain each make a different origin.
TEST(SameOrigin, ComparesSchemeHostAndPortWithTheSchemesDefault)
{
    const QUrl service(QStringLiteral("https://live.icecat.biz/api"));
    EXPECT_TRUE(sameOrigin(service, QUrl(QStringLiteral("https://LIVE.icecat.biz:443/objects/a.pdf"))));
    EXPECT_FALSE(sameOrigin(service, QUrl(QStringLiteral("http://live.icecat.biz/api"))));
    EXPECT_FALSE(sameOrigin(service, QUrl(QStringLiteral("https://live.icecat.biz:8443/api"))));
    EXPECT_FALSE(sameOrigin(service, QUrl(QStringLiteral("https://icecat.biz/api"))));
}

} // namespace
