/*
 * Tests three parts of the manual lookup: the query texts ManualSearchTerms builds from a
 * warranty's name, brand and reference; the ManualCandidates list, which keeps scored addresses
 * and picks the best; and IcecatResponse, which decodes a catalogue reply into a manual address.
 * The terms come through a fixture helper that fills a warranty and hands its three fields to
 * ManualSearchTerms::of. Catalogue replies are a table of JSON bodies, each paired with the manual
 * address expected from it.
 */
#include "DetailSamples.h"

#include "platform/manuals/IcecatResponse.h"
#include "platform/manuals/ManualCandidates.h"
#include "platform/manuals/ManualSearchTerms.h"

#include <cctype>

namespace kestrova::test {
namespace {

class ManualTermsTest : public DetailTest {
protected:
    // The name is fixed and brand and reference vary. A missing value (nullopt) and an empty
    // string are both passed through as given, because later tests expect them to behave
    // differently.
    ManualSearchTerms terms(const std::optional<QString> &brand, const std::optional<QString> &reference)
    {
        WarrantyPtr warranty = expiringIn(100);
        warranty->setName(QStringLiteral("Lave-linge Série 6"));
        warranty->setBrand(brand);
        warranty->setProductReference(reference);
        // Only these three fields reach the terms, so any warranty from expiringIn serves.
        return ManualSearchTerms::of(warranty->name(), warranty->brand(), warranty->productReference());
    }
};

// The order within each list is checked. DuckDuckGo asks with the quoted reference first and ends
// with the name. The web search text joins brand, reference and name, then "notice filetype:pdf".
TEST_F(ManualTermsTest, QueriesInsertBrandReferenceAndNameInOrder)
{
    const ManualSearchTerms t = terms(QStringLiteral("Bosch"), QStringLiteral("WAN28"));
    EXPECT_EQ(t.duckDuckGoQueries(),
              QStringList({QStringLiteral("\"WAN28\" \"guide de l'utilisateur\" pdf"),
                           QStringLiteral("\"WAN28\" \"user guide\" pdf"),
                           QStringLiteral("Bosch \"WAN28\" notice mode emploi pdf"),
                           QStringLiteral("Bosch WAN28 guide utilisateur pdf"),
                           QString::fromUtf8("Bosch Lave-linge Série 6 notice d'utilisation pdf"),
                           QString::fromUtf8("Bosch Lave-linge Série 6 user guide manual pdf")}));
    EXPECT_EQ(t.googleQueries(),
              QStringList({QString::fromUtf8("Bosch Lave-linge Série 6 user guide filetype:pdf"),
                           QString::fromUtf8("Bosch Lave-linge Série 6 notice filetype:pdf"),
                           QStringLiteral("Bosch WAN28 user guide filetype:pdf")}));
    EXPECT_EQ(t.webSearchText(), QString::fromUtf8("Bosch WAN28 Lave-linge Série 6 notice filetype:pdf"));
}

// Both a missing and an empty reference make the name stand in as the reference. The web search
// text still uses the empty reference, which leaves two spaces between "Bosch" and the name.
TEST_F(ManualTermsTest, WithoutReferenceTheNameStandsInExceptInTheWebSearch)
{
    for (const std::optional<QString> &reference :
         {std::optional<QString>(), std::optional<QString>(QString())}) {
        const ManualSearchTerms t = terms(QStringLiteral("Bosch"), reference);
        EXPECT_EQ(t.reference, t.name);
        EXPECT_EQ(t.webSearchText(), QString::fromUtf8("Bosch  Lave-linge Série 6 notice filetype:pdf"));
    }
}

// A missing brand is replaced by the name, so the web text starts with the name twice. An empty
// brand is kept empty, so queries that begin with the brand begin with a space.
TEST_F(ManualTermsTest, WithoutBrandTheNameIsTheBrandButAnEmptyBrandStays)
{
    const ManualSearchTerms noBrand = terms(std::nullopt, QStringLiteral("WAN28"));
    EXPECT_EQ(noBrand.brand, noBrand.name);
    EXPECT_EQ(noBrand.webSearchText(),
              QString::fromUtf8("Lave-linge Série 6 WAN28 Lave-linge Série 6 notice filetype:pdf"));
    const ManualSearchTerms emptyBrand = terms(QString(), QStringLiteral("WAN28"));
    EXPECT_EQ(emptyBrand.brand, QString());
    EXPECT_EQ(emptyBrand.duckDuckGoQueries()[2], QStringLiteral(" \"WAN28\" notice mode emploi pdf"));
    EXPECT_EQ(emptyBrand.googleQueries()[0],
              QString::fromUtf8(" Lave-linge Série 6 user guide filetype:pdf"));
}

// A brand of "%2" and a reference of "%1" come out unchanged. Inserted values are therefore never
// read again as placeholders.
TEST_F(ManualTermsTest, PlaceholdersInTermsAreInsertedVerbatim)
{
    const ManualSearchTerms t = terms(QStringLiteral("%2"), QStringLiteral("%1"));
    EXPECT_EQ(t.duckDuckGoQueries()[3], QStringLiteral("%2 %1 guide utilisateur pdf"));
}

// Scores of 15, 35 and 35 are kept and -1 and -100 are dropped, leaving 3. Of the two 35s, best is
// the one added first. anyScoreAbove is strict: true for 34, false for 35.
TEST(ManualCandidateList, FirstOfTheHighestScoresWinsAndNegativesAreDropped)
{
    ManualCandidates candidates;
    EXPECT_FALSE(candidates.best());
    candidates.add(QUrl(QStringLiteral("https://a.example/1.pdf")), 15);
    candidates.add(QUrl(QStringLiteral("https://b.example/2.pdf")), 35);
    candidates.add(QUrl(QStringLiteral("https://c.example/3.pdf")), 35);
    candidates.add(QUrl(QStringLiteral("https://d.example/x")), -1);
    candidates.add(QUrl(QStringLiteral("https://e.example/y.pdf")), -100);
    EXPECT_EQ(candidates.candidates().size(), 3);
    EXPECT_EQ(candidates.best()->url, QUrl(QStringLiteral("https://b.example/2.pdf")));
    EXPECT_TRUE(candidates.anyScoreAbove(34));
    EXPECT_FALSE(candidates.anyScoreAbove(35));
}

// Zero is the lowest score kept, so the drop applies only below it.
TEST(ManualCandidateList, ZeroIsKept)
{
    ManualCandidates candidates;
    candidates.add(QUrl(QStringLiteral("https://a.example/")), 0);
    ASSERT_TRUE(candidates.best());
    EXPECT_EQ(candidates.best()->score, 0);
}

struct CatalogueCase {
    const char *what;
    const char *json;
    // Compared as a QUrl, so an empty text means no manual is expected.
    const char *manual; // empty: none
};

class CatalogueReply : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueReply, GivesTheFirstPdfDocument)
{
    const std::optional<IcecatResponse> response = IcecatResponse::decode(QByteArray(GetParam().json));
    // A failed decode and a reply without a manual both become an empty QUrl, so both match an
    // empty expectation.
    const std::optional<QUrl> manual = response ? response->manualURL() : std::nullopt;
    EXPECT_EQ(manual.value_or(QUrl()), QUrl(QString::fromUtf8(GetParam().manual)));
}

// The first PDF in MultimediaObjects decides, and its content type matches regardless of case
// ("application/PDF"). A null or file address on that first PDF gives no manual, even when a later
// entry has a usable one. A status other than the integer 200, wrongly typed fields, or a body
// that is not JSON all give none.
INSTANTIATE_TEST_SUITE_P(
    Replies, CatalogueReply,
    ::testing::Values(
        CatalogueCase{
            "pdf", R"({"msg":"OK","StatusCode":200,"data":{"GeneralInfo":{"Title":"x"},"MultimediaObjects":[
            {"ContentType":"video/mp4","URL":"https://objects.icecat.biz/v.mp4"},
            {"ContentType":"application/PDF","URL":"https://objects.icecat.biz/objects/manual.pdf"},
            {"ContentType":"application/pdf","URL":"https://objects.icecat.biz/objects/other.pdf"}]}})",
            "https://objects.icecat.biz/objects/manual.pdf"},
        CatalogueCase{"first pdf without url decides", R"({"StatusCode":200,"data":{"MultimediaObjects":[
            {"ContentType":"application/pdf","URL":null},
            {"ContentType":"application/pdf","URL":"https://objects.icecat.biz/other.pdf"}]}})",
                      ""},
        CatalogueCase{"first pdf with local address", R"({"StatusCode":200,"data":{"MultimediaObjects":[
            {"ContentType":"application/pdf","URL":"file:///etc/passwd"}]}})",
                      ""},
        CatalogueCase{"status not 200", R"({"StatusCode":4,"data":{"MultimediaObjects":[
            {"ContentType":"application/pdf","URL":"https://objects.icecat.biz/a.pdf"}]}})",
                      ""},
        CatalogueCase{"no data", R"({"StatusCode":200})", ""},
        CatalogueCase{"null media", R"({"StatusCode":200,"data":{"MultimediaObjects":null}})", ""},
        CatalogueCase{"status as text", R"({"StatusCode":"200","data":{}})", ""},
        CatalogueCase{"status missing", R"({"data":{"MultimediaObjects":[]}})", ""},
        CatalogueCase{"media of wrong type", R"({"StatusCode":200,"data":{"MultimediaObjects":{"a":1}}})",
                      ""},
        CatalogueCase{"url of wrong type", R"({"StatusCode":200,"data":{"MultimediaObjects":[
            {"ContentType":"application/pdf","URL":7}]}})",
                      ""},
        CatalogueCase{"not json", "<html>Service unavailable</html>", ""},
        CatalogueCase{"fractional status", R"({"StatusCode":200.5})", ""}),
    [](const auto &info) {
        // Test names take only letters, digits and underscores, so every other character becomes
        // "_", e.g. "status not 200" becomes "status_not_200".
        std::string name = info.param.what;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(CatalogueReplyDecoding, IntegralStatusAndIgnoredKeysDecode)
{
    // 200.0 is integral and decodes as 200, and unknown keys are ignored. A data value that is a
    // string makes the whole decode fail.
    const auto response = IcecatResponse::decode(R"({"StatusCode":200.0,"Unknown":[1,2]})");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_FALSE(IcecatResponse::decode(R"({"StatusCode":200,"data":"none"})"));
}

} // namespace
} // namespace kestrova::test
