#include "corrections/CodeZeros.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

constexpr int digitWidth = 16;
constexpr int capitalWidth = 21;

// The characters of `read` as the engine boxes them: digits `digitWidth` wide, the O's
// `oWidth`, other capitals `capitalWidth`.
QList<RecognizedWord> characters(const char *read, int oWidth)
{
    QList<RecognizedWord> boxed;
    int x = 100;
    for (const QChar c : QString::fromLatin1(read)) {
        const int width = c.isDigit() ? digitWidth : c == QLatin1Char('O') ? oWidth : capitalWidth;
        boxed.append({QString(c), QRect(x, 500, width, 25), 90});
        x += width + 3;
    }
    return boxed;
}

struct ZeroCase {
    const char *name;
    const char *read;
    int oWidth;
    const char *word;
};

} // namespace

class CodeCharacters : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(CodeCharacters, AreZerosWhereNearerTheDigitsInWidth)
{
    QList<RecognizedWord> read = characters(GetParam().read, GetParam().oWidth);
    if (CodeZeros::mayHoldOne(joinedText(read)))
        CodeZeros::mend(read);
    EXPECT_EQ(joinedText(read), QString::fromLatin1(GetParam().word));
}

// As a photo's "MTP03ZD/A" was boxed: the zero 18 pixels wide beside a digit of 16, among
// capitals of 21.
INSTANTIATE_TEST_SUITE_P(Words, CodeCharacters,
                         ::testing::Values(ZeroCase{"ZeroBeforeADigit", "MTPO3ZD/A", 18, "MTP03ZD/A"},
                                           ZeroCase{"ZeroAfterADigit", "WGG244OFR", 17, "WGG2440FR"},
                                           ZeroCase{"LetterOAsWideAsACapital", "MTPO3ZD/A", 22, "MTPO3ZD/A"},
                                           ZeroCase{"LetterOBesideLetters", "OLED55C3", 16, "OLED55C3"},
                                           ZeroCase{"NoCode", "Pro3O", 16, "Pro3O"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A monospaced face prints capitals and digits alike: an O's width tells nothing.
TEST(CodeCharacters, StayLettersInAMonospacedFace)
{
    QList<RecognizedWord> read;
    int x = 100;
    for (const QChar c : QStringLiteral("MTPO3ZD")) {
        read.append({QString(c), QRect(x, 500, 16, 25), 90});
        x += 19;
    }
    ASSERT_TRUE(CodeZeros::mayHoldOne(QStringLiteral("MTPO3ZD")));
    CodeZeros::mend(read);
    EXPECT_EQ(joinedText(read), QStringLiteral("MTPO3ZD"));
}
