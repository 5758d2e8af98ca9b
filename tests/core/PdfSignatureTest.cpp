/*
 * Checks hasPdfSignature on a table of byte arrays. It holds only for data that starts with an
 * uppercase "%PDF" followed by at least one more byte. The empty array, the four bytes alone,
 * lowercase, a leading space and other formats all give false.
 */
#include "core/PdfSignature.h"

#include <gtest/gtest.h>

using namespace kestrova;

struct SignatureCase {
    const char *name;
    QByteArray bytes;
    bool isPdf;
};
class PdfSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(PdfSignature, NeedsTheFourBytesAndMore)
{
    EXPECT_EQ(hasPdfSignature(GetParam().bytes), GetParam().isPdf);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PdfSignature,
    ::testing::Values(SignatureCase{"Empty", QByteArray(), false},
                      SignatureCase{"SignatureAlone", QByteArray("%PDF"), false},
                      SignatureCase{"SignatureAndOneByte", QByteArray("%PDF-"), true},
                      SignatureCase{"Header", QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"), true},
                      SignatureCase{"LowerCase", QByteArray("%pdf-1.4"), false},
                      SignatureCase{"SignatureNotAtStart", QByteArray(" %PDF-1.4"), false},
                      SignatureCase{"Jpeg", QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10), false}),
    [](const auto &info) { return std::string(info.param.name); });
