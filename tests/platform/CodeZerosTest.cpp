#include "corrections/CodeZeros.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

constexpr int digitWidth = 16;
constexpr int capitalWidth = 21;

// The characters of `read` as the engine boxes them: digits `digitWidth` wide, the O's
// `oWidth`, other capitals `capitalWidth`. Two characters in brackets are one printed glyph, a
// digit's width, that the engine read twice, as a scan's "WGG244Z0OFR" was boxed: the first
// character over its left part, the second from a little further to its right edge and beyond.
QList<RecognizedWord> characters(const char *read, int oWidth)
{
    QList<RecognizedWord> boxed;
    int x = 100;
    const QString text = QString::fromLatin1(read);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('[')) {
            boxed.append({QString(text[i + 1]), QRect(x, 500, digitWidth * 2 / 3, 25), 90});
            boxed.append({QString(text[i + 2]), QRect(x + 3, 500, digitWidth, 25), 90});
            x += digitWidth + 3 + 3;
            i += 3;
            continue;
        }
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

// One printed character read as both a zero and an O, side by side, is read once, as the zero;
// printed zeros and O's, each a glyph of its own, stay as many as they are.
INSTANTIATE_TEST_SUITE_P(ReadTwice, CodeCharacters,
                         ::testing::Values(ZeroCase{"ZeroThenO", "MTP[0O]3ZD/A", 22, "MTP03ZD/A"},
                                           ZeroCase{"OThenZero", "MTP[O0]3ZD/A", 22, "MTP03ZD/A"},
                                           ZeroCase{"BetweenLetters", "WGG244Z[0O]FR", 22, "WGG244Z0FR"},
                                           ZeroCase{"AtTheEnd", "REF12[O0]", 22, "REF120"},
                                           ZeroCase{"TwoPrintedZeros", "WGG2400FR", 22, "WGG2400FR"},
                                           ZeroCase{"PrintedZeroThenO", "AB0O12", 22, "AB0O12"},
                                           ZeroCase{"PrintedOThenZero", "ABO012", 22, "ABO012"},
                                           ZeroCase{"TwoPrintedOs", "OO12X", 22, "OO12X"},
                                           ZeroCase{"Hundred", "REF100", 22, "REF100"}),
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
