/*
 * Checks the plain resale text that vendreText builds from a warranty and the test clock's current
 * time. It covers the order of the lines, which status line appears for expired warranties and for
 * the days left, and how an empty brand, an empty store and multiline notes come out exactly as
 * stored.
 */
#include "DetailSamples.h"

#include "detail/WarrantyDetailContent.h"

namespace kestrova::test {
namespace {

class VendreTextTest : public DetailTest {};

TEST_F(VendreTextTest, BareWarrantyGivesSixLines)
{
    auto warranty = make(QDateTime(QDate(2024, 1, 12), QTime(10, 0), parisZone()), 24);
    // With no store set, the expected text has six lines: product, price, a blank line, status,
    // expiry date and purchase date. No store line appears.
    warranty->setStore(QString());
    EXPECT_EQ(vendreText(*warranty, now()),
              QString::fromUtf8("📦 Lave-linge\nPrix d'achat : 499,99\u00a0€\n\n"
                                "✅ Garantie encore valable : 7 mois\nExpire le : 12 janvier 2026\n"
                                "Acheté le : 12 janvier 2024"));
}

TEST_F(VendreTextTest, ExpiredWarrantyHasNoExpiryLine)
{
    // A negative day count is the expired case, so the status line reads expired and is followed
    // directly by the purchase date.
    const QString text = vendreText(*expiringIn(-3), now());
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n⚠️ Garantie expirée\nAcheté le : ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Expire le : ")));
}

struct RemainingCase {
    const char *name;
    int days;
    const char *text;
};

class VendreRemaining : public DetailTest, public ::testing::WithParamInterface<RemainingCase> {};

TEST_P(VendreRemaining, UsesTheShortRemainingText)
{
    EXPECT_TRUE(vendreText(*expiringIn(GetParam().days), now())
                    .contains(QString::fromUtf8("✅ Garantie encore valable : ") +
                              QString::fromUtf8(GetParam().text) + u'\n'));
}

// A count of 0 or 1 day is given in words, while other counts use the number followed by j, as in
// 12j.
INSTANTIATE_TEST_SUITE_P(Days, VendreRemaining,
                         ::testing::Values(RemainingCase{"Today", 0, "Aujourd'hui"},
                                           RemainingCase{"Tomorrow", 1, "Demain"},
                                           RemainingCase{"Twelve", 12, "12j"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(VendreTextTest, EmptyBrandStoreAndMultilineNotesAsStored)
{
    auto warranty = expiringIn(100);
    warranty->setBrand(QString());
    // The notes hold a literal %1 and a line break, and the expected text keeps both unchanged.
    warranty->setNotes(QStringLiteral("Prix d'achat : %1\nsous garantie"));
    const QString text = vendreText(*warranty, now());
    EXPECT_TRUE(text.contains(QStringLiteral("\nMarque : \nPrix d'achat : ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nChez : Darty\n\nPrix d'achat : %1\nsous garantie")));
    // The last line of the text has no trailing newline.
    EXPECT_FALSE(text.endsWith(u'\n'));
}

} // namespace
} // namespace kestrova::test
