/*
 * Checks the link rules used to find appliance manuals: both tables of search-result patterns,
 * extraction of result addresses from DuckDuckGo and Google pages, a time bound on very large
 * hostile pages, and the score given to each candidate address. Pages are assembled with the
 * builders from ManualPages.h, so each test states only the result markup it cares about. Expected
 * lists are compared in full and in order, so extra, missing or reordered addresses all fail. The
 * parameterized suites turn each case description into its test name.
 */
#include "ManualPages.h"

#include "platform/manuals/ManualLinkRules.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Sends each literal through QUrl in the given order, so expected addresses are parsed the same
// way as the extracted ones before QList equality compares them.
QList<QUrl> urls(std::initializer_list<const char *> addresses)
{
    QList<QUrl> list;
    for (const char *address : addresses)
        list << QUrl(QString::fromUtf8(address));
    return list;
}

TEST(ManualLinkPatterns, EveryPatternCompilesWithOneGroup)
{
    // Each pattern in both tables must compile and have exactly one capture group; the test fails
    // on zero or on two groups.
    for (const QStringList *table :
         {&ManualLinkRules::duckDuckGoLinkPatterns(), &ManualLinkRules::googleLinkPatterns()})
        for (const QString &pattern : *table) {
            const QRegularExpression expression(pattern);
            EXPECT_TRUE(expression.isValid()) << pattern.toStdString();
            EXPECT_EQ(expression.captureCount(), 1) << pattern.toStdString();
        }
}

TEST(ManualLinkExtraction, DuckDuckGoRedirectTargetsAreDecodedInPageOrder)
{
    const QString page = duckDuckGoPage(
        duckDuckGoResult(
            QStringLiteral("https%3A%2F%2Fwww.manualslib.com%2Fmanual%2F1234%2FBosch%2DWAN28.html"),
            QStringLiteral("Bosch WAN28 Manuals | ManualsLib")) +
        duckDuckGoResult(
            QStringLiteral("https%3A%2F%2Fmedia3.bosch-home.com%2FDocuments%2Fnotice%2FWAN28%20fr.pdf"),
            QStringLiteral("Notice d'utilisation WAN28")));
    // The uddg values are percent-decoded into plain addresses, and they keep the order in which
    // they appear on the page.
    EXPECT_EQ(ManualLinkRules::extractDuckDuckGoLinks(page),
              urls({"https://www.manualslib.com/manual/1234/Bosch-WAN28.html",
                    "https://media3.bosch-home.com/Documents/notice/WAN28%20fr.pdf"}));
}

TEST(ManualLinkExtraction, AnAddressMatchedByBothPatternsComesOnceAtItsFirstPlace)
{
    const QString page = duckDuckGoPage(
        QStringLiteral("<a href=\"https://example.org/first.pdf\">direct</a>") +
        duckDuckGoResult(QStringLiteral("https%3A%2F%2Fexample.org%2Fsecond.pdf"), QStringLiteral("Second")) +
        QStringLiteral("<a href=\"https://example.org/second.pdf\">same again</a>"));
    // The redirect result comes first even though the direct link to first.pdf appears earlier in
    // the page, and second.pdf is listed only once, at its redirect position.
    EXPECT_EQ(ManualLinkRules::extractDuckDuckGoLinks(page),
              urls({"https://example.org/second.pdf", "https://example.org/first.pdf"}));
}

TEST(ManualLinkExtraction, GoogleTakesPdfRedirectTargetsThenDirectPdfLinks)
{
    const QString page = googlePage(
        googleResult(QStringLiteral("https://www.samsung.com/fr/support/"), QStringLiteral("Support")) +
        googleResult(QStringLiteral("https://downloadcenter.samsung.com/content/UM/QE55_FR.pdf"),
                     QStringLiteral("Manuel QE55")) +
        QStringLiteral("<a href=\"HTTPS://cdn.example.com/Guide.PDF?v=2\">PDF</a>"));
    // The support page is dropped because it is not a PDF. The direct link's upper-case scheme and
    // extension, and its query string, do not stop it from matching.
    EXPECT_EQ(ManualLinkRules::extractGoogleLinks(page),
              urls({"https://downloadcenter.samsung.com/content/UM/QE55_FR.pdf",
                    "https://cdn.example.com/Guide.PDF?v=2"}));
}

// Pages as large as the finder accepts, shaped to make the patterns work hardest, are read at once:
// the reading happens on the interface thread.
// A quadratic reading takes minutes; a saturated machine stretches the linear one to a few
// seconds, and the sanitizers slow it about tenfold. The bounds sit between.
#ifdef KESTROVA_SANITIZED_BUILD
constexpr qint64 kHostilePageMs = 120000;
#else
// Wall-clock limit in milliseconds for extracting one page with both extractors.
constexpr qint64 kHostilePageMs = 15000;
#endif

TEST(ManualLinkExtraction, LargeHostilePagesAreReadQuickly)
{
    // 4 * 1024 * 1024 = 4194304 UTF-16 units; the loops below stop only at or past this, so the
    // last two pages end slightly longer.
    const qsizetype size = 4 * 1024 * 1024;
    const QString unclosed = QStringLiteral("href=\"https://") + QString(size, u'a');
    QString repeated;
    while (repeated.size() < size)
        repeated += QStringLiteral("href=\"https://a.pdf uddg=https%zz ");
    QString distinct;
    for (int i = 0; distinct.size() < size; ++i)
        distinct += QStringLiteral("<a href=\"https://e.org/%1.pdf\">x</a>").arg(i);
    for (const QString &page : {unclosed, repeated, distinct}) {
        QElapsedTimer timer;
        timer.start();
        // The results are discarded; only the time taken by the two calls together is checked.
        ManualLinkRules::extractDuckDuckGoLinks(page);
        ManualLinkRules::extractGoogleLinks(page);
        EXPECT_LT(timer.elapsed(), kHostilePageMs);
    }
}

// One extraction case: what is its description and its test name, page is the raw markup, and
// expected lists the addresses in order.
struct ExtractionCase {
    const char *what;
    const char *page;
    std::vector<const char *> expected;
};

class DuckDuckGoExtraction : public ::testing::TestWithParam<ExtractionCase> {};

TEST_P(DuckDuckGoExtraction, FindsExactlyTheWebAddresses)
{
    QList<QUrl> expected;
    for (const char *address : GetParam().expected)
        expected << QUrl(QString::fromUtf8(address));
    EXPECT_EQ(ManualLinkRules::extractDuckDuckGoLinks(QString::fromUtf8(GetParam().page)), expected);
}

// Besides the commented case, these cover rejection of a file target both before and after
// decoding, rejection of a non-HTTP direct link, and an upper-case key and scheme being accepted.
INSTANTIATE_TEST_SUITE_P(
    Pages, DuckDuckGoExtraction,
    ::testing::Values(
        ExtractionCase{"empty page", "", {}},
        ExtractionCase{
            "no result", "<html><body><div class=\"no-results\">Aucun résultat.</div></body></html>", {}},
        // A malformed escape keeps the captured text as it is; it then parses leniently.
        ExtractionCase{
            "malformed escape", "uddg=https://example.org/a%zz.pdf&amp;", {"https://example.org/a%25zz.pdf"}},
        ExtractionCase{
            "uddg stops at quote", "uddg=https%3A%2F%2Fexample.org%2Fx.pdf'>", {"https://example.org/x.pdf"}},
        ExtractionCase{"file target", "uddg=httpfile%3A%2F%2F%2Fetc%2Fpasswd&", {}},
        ExtractionCase{"other scheme after decoding", "uddg=https%3Afile%3A%2F%2F%2Fetc%2Fpasswd&", {}},
        ExtractionCase{"direct link needs http", "<a href=\"ftp://example.org/a.pdf\">x</a>", {}},
        ExtractionCase{
            "case-insensitive", "UDDG=HTTPS%3A%2F%2FExample.org%2FA.pdf&", {"https://example.org/A.pdf"}}),
    [](const auto &info) {
        // Google Test names may hold only letters, digits and underscores, so "uddg stops at
        // quote" becomes "uddg_stops_at_quote". Descriptions must stay unique after this
        // replacement.
        QString name = QString::fromUtf8(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

// An expected exact integer score for an address, brand and reference; brand and reference may be
// empty.
struct ScoreCase {
    const char *what;
    const char *url;
    const char *brand;
    const char *reference;
    int score;
};

class ManualLinkScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ManualLinkScore, RatesTheLink)
{
    const ScoreCase &c = GetParam();
    EXPECT_EQ(ManualLinkRules::scoreCandidate(QUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.brand),
                                              QString::fromUtf8(c.reference)),
              c.score);
}

// The table implies these weights: PDF 15, trusted host or its subdomain 8, reference 20, one
// manual word 5, brand in the host 10. An excluded word or a regulator domain gives -100 even on a
// trusted host. For example, "everything" scores 8 + 15 + 20 + 5 + 10 = 58. References ignore
// case, dashes, slashes and spaces but not underscores, and a brand found only in the path adds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Links, ManualLinkScore,
    ::testing::Values(
        ScoreCase{"excluded word on trusted pdf", "https://www.manualslib.com/investor/WAN28.pdf", "bosch",
                  "WAN28", -100},
        ScoreCase{"regulator domain", "https://www.sec.gov/Archives/manual.pdf", "bosch", "WAN28", -100},
        ScoreCase{"untrusted page", "https://www.bosch-home.fr/notice-WAN28", "bosch", "WAN28", -1},
        ScoreCase{"trusted page alone", "https://www.manua.ls/brand/x", "bosch", "WAN28", 8},
        ScoreCase{"trusted page with reference and word", "https://www.manua.ls/notice/WAN28", "bosch",
                  "WAN28", 33},
        ScoreCase{"untrusted full pdf", "https://media.bosch-home.com/manual/WAN28.pdf", "Bosch", "WAN28",
                  50},
        ScoreCase{"everything", "https://support.lg.com/bosch/WAN28-manual.pdf", "lg", "WAN28", 58},
        ScoreCase{"plain pdf", "https://example.org/file.pdf", "bosch", "WAN28", 15},
        ScoreCase{"reference with dashes in address", "https://example.org/ab-123x.pdf", "", "AB-12/3 X", 35},
        ScoreCase{"reference upper case in address", "https://example.org/AB123X.pdf", "", "AB-12/3 X", 35},
        ScoreCase{"reference with underscore", "https://example.org/ab_123x.pdf", "", "AB-12/3 X", 15},
        ScoreCase{"reference of separators only", "https://example.org/a-/.pdf", "", " /-", 15},
        ScoreCase{"brand only in path", "https://example.org/bosch/file.pdf", "Bosch", "", 15},
        ScoreCase{"empty brand", "https://example.org/file.pdf", "", "", 15},
        ScoreCase{"manual word inside a longer word", "https://example.org/supported.pdf", "", "", 20},
        ScoreCase{"helpdesk", "https://helpdesk.example.org/file.pdf", "", "", 20},
        ScoreCase{"subdomain of trusted host", "https://fr.manua.ls/x", "", "", 8},
        ScoreCase{"two manual words count once", "https://example.org/notice-manual-guide.pdf", "", "", 20}),
    [](const auto &info) {
        // Same naming as the extraction suite.
        QString name = QString::fromUtf8(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

} // namespace
} // namespace kestrova::test
