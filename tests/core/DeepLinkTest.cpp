/*
 * Checks DeepLink::parse on link text. A link parses only with the lower-case kestrova scheme. The
 * host keeps the case it was written in, and the value is only the first path component,
 * percent-decoded. Query and fragment are dropped. Without an authority, the host is empty and the
 * first path component becomes the value. Bad text, other schemes and bare paths give no link. A
 * second test allows isAddAction only for host action with value add, compared case-sensitively.
 */
#include "core/DeepLink.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

struct LinkCase {
    const char *label;
    const char *text;
    bool isLink;
    const char *host;
    const char *value;
};
class DeepLinkParse : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DeepLinkParse, TakesHostAndValueAsWritten)
{
    const auto link = DeepLink::parse(QString::fromUtf8(GetParam().text));
    // ASSERT stops the test when the parse outcome is wrong, so the field checks below never read
    // an absent link.
    ASSERT_EQ(link.has_value(), GetParam().isLink);
    // Rows that rightly give no link end here with nothing more to compare.
    if (!link)
        return;
    EXPECT_EQ(link->host, QString::fromUtf8(GetParam().host));
    EXPECT_EQ(link->value, QString::fromUtf8(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkParse,
    ::testing::Values(
        LinkCase{"FilterValue", "kestrova://filter/expiringSoon", true, "filter", "expiringSoon"},
        LinkCase{"NoPath", "kestrova://filter", true, "filter", ""},
        LinkCase{"LoneSlash", "kestrova://filter/", true, "filter", ""},
        LinkCase{"CapitalValue", "kestrova://filter/Active", true, "filter", "Active"},
        // QUrl would lower-case this host; the comparison must still see it as written.
        LinkCase{"CapitalHost", "kestrova://FILTER/expired", true, "FILTER", "expired"},
        LinkCase{"SecondComponentOnly", "kestrova://filter/expired/more", true, "filter", "expired"},
        LinkCase{"QueryDropped", "kestrova://action/add?x=1#top", true, "action", "add"},
        LinkCase{"EncodedValue", "kestrova://filter/expir%C3%A9", true, "filter", "expiré"},
        LinkCase{"NoAuthority", "kestrova:/filter/expired", true, "", "filter"},
        LinkCase{"CapitalScheme", "Kestrova://filter/expired", false, "", ""},
        LinkCase{"OtherScheme", "https://filter/expired", false, "", ""},
        LinkCase{"NoScheme", "/filter/expired", false, "", ""},
        LinkCase{"Invalid", "kestrova://fil ter/expired", false, "", ""}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(DeepLink, OnlyTheAddValueOfTheActionHostAdds)
{
    EXPECT_TRUE(DeepLink::parse(QStringLiteral("kestrova://action/add"))->isAddAction());
    EXPECT_FALSE(DeepLink::parse(QStringLiteral("kestrova://action/new"))->isAddAction());
    // A link with no path has an empty value, so it is not the add action.
    EXPECT_FALSE(DeepLink::parse(QStringLiteral("kestrova://action"))->isAddAction());
    // The host is compared as written, so ACTION does not match action.
    EXPECT_FALSE(DeepLink::parse(QStringLiteral("kestrova://ACTION/add"))->isAddAction());
}

} // namespace
