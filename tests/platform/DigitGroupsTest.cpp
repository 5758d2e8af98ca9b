/*
 * Checks DigitGroups::spaced. It rebuilds a number's text from character boxes, putting a space
 * back where the gap before a character is wider than the usual one between digits. It does so
 * only where the number reads as an amount with thousands, or as a rate before a percent sign. A
 * digit boxed twice over one print counts once, while equal digits printed side by side all stay.
 */
#include "corrections/DigitGroups.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Every box has the same size and the same usual gap, so a wider gap can come only from `extra`.
constexpr int digitWidth = 16;
constexpr int digitHeight = 24;
constexpr int digitGap = 3;

// The characters of `printed` as the engine boxes them, each `digitGap` from the one before,
// and `extra` pixels more before the character at `widerBefore`.
QList<RecognizedWord> characters(const char *printed, int widerBefore, int extra)
{
    QList<RecognizedWord> boxed;
    int x = 100;
    const QString text = QString::fromUtf8(printed);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A `widerBefore` of −1 never matches, giving a number printed with even gaps throughout.
        if (i == widerBefore)
            x += extra;
        boxed.append({QString(text[i]), QRect(x, 500, digitWidth, digitHeight), 90});
        x += digitWidth + digitGap;
    }
    return boxed;
}

struct GroupCase {
    const char *name;
    const char *read;
    int widerBefore;
    int extra;
    const char *word;
};

} // namespace

class NumberCharacters : public ::testing::TestWithParam<GroupCase> {};

TEST_P(NumberCharacters, KeepTheSpacesPrintedInThem)
{
    const GroupCase &sample = GetParam();
    EXPECT_EQ(DigitGroups::spaced(characters(sample.read, sample.widerBefore, sample.extra)),
              QString::fromUtf8(sample.word));
}

// In "2190,00" with 5 extra before index 1, the gap between '2' and '1' is 8 rather than 3, giving
// "2 190,00". The same gap before index 2 splits no group of three, so the text stays.
// "1250000,00" gets only the one space its boxes show.
INSTANTIATE_TEST_SUITE_P(Words, NumberCharacters,
                         ::testing::Values(GroupCase{"ThinSpace", "2190,00", 1, 5, "2 190,00"},
                                           GroupCase{"Space", "1299,00", 1, 8, "1 299,00"},
                                           GroupCase{"MillionsAndThousands", "1250000,00", 4, 6,
                                                     "1250 000,00"},
                                           GroupCase{"PrintedWithoutSpace", "1190,00", -1, 0, "1190,00"},
                                           GroupCase{"GapInsideAGroup", "1190,00", 2, 6, "1190,00"},
                                           GroupCase{"NotAnAmount", "20250102", 2, 6, "20250102"},
                                           GroupCase{"ThreeDigits", "190,00", 1, 6, "190,00"},
                                           GroupCase{"RateSignSetApart", "20%", 2, 6, "20 %"},
                                           GroupCase{"RateSignPrintedClose", "20%", -1, 0, "20%"},
                                           GroupCase{"OneDigitRate", "5%", 1, 6, "5%"}),
                         [](const auto &info) { return std::string(info.param.name); });

// As the engine boxed "1 797,00" of a scan: the "7" after the space comes twice, the second box
// half over the first.
TEST(NumberCharacters, CountADigitReadTwiceOverOnePrintOnce)
{
    // The '7' after the space starts at 100 + 19 + 14 = 133.
    QList<RecognizedWord> read = characters("1797,00", 1, 14);
    RecognizedWord repeat = read[1];
    // The repeat starts 7 pixels left, at 126, and is 12 wide, ending at 138 over the first box.
    repeat.box = QRect(repeat.box.left() - 7, repeat.box.top(), digitWidth - 4, digitHeight);
    read.insert(1, repeat);
    EXPECT_EQ(DigitGroups::spaced(read), QStringLiteral("1 797,00"));
}

TEST(NumberCharacters, KeepRepeatedDigitsPrintedSideBySide)
{
    // Here the '7's stand 3 pixels apart, their usual gap, so each is a printed digit and none is
    // dropped.
    EXPECT_EQ(DigitGroups::spaced(characters("1777,00", 1, 8)), QStringLiteral("1 777,00"));
    EXPECT_EQ(DigitGroups::spaced(characters("11777,00", 2, 8)), QStringLiteral("11 777,00"));
}
