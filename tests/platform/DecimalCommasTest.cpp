#include "corrections/DecimalCommas.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

constexpr int digitTop = 500;
constexpr int digitHeight = 28;

// The characters of `printed` as the engine boxes them, a colon's box from `colonTop` to
// `colonBottom`, every other character a digit's.
QList<RecognizedWord> characters(const char *printed, int colonTop, int colonBottom)
{
    QList<RecognizedWord> boxed;
    int x = 100;
    for (const QChar c : QString::fromLatin1(printed)) {
        const bool colon = c == QLatin1Char(':');
        const QRect box = colon ? QRect(QPoint(x, colonTop), QPoint(x + 4, colonBottom))
                                : QRect(x, digitTop, 18, digitHeight);
        boxed.append({QString(c), box, 90});
        x += box.width() + 3;
    }
    return boxed;
}

struct ColonCase {
    const char *name;
    const char *read;
    int colonTop;
    int colonBottom;
    const char *word;
};

} // namespace

class ColonCharacters : public ::testing::TestWithParam<ColonCase> {};

TEST_P(ColonCharacters, AreCommasOnlyWhereTheyHangAtTheDigitsFoot)
{
    QList<RecognizedWord> read = characters(GetParam().read, GetParam().colonTop, GetParam().colonBottom);
    ASSERT_TRUE(DecimalCommas::mayHoldOne(joinedText(read)));
    DecimalCommas::mend(read);
    EXPECT_EQ(joinedText(read), QString::fromLatin1(GetParam().word));
}

// As a photo's "19,90" and "16:04" were boxed: the comma from the baseline down, the colon from
// half the digits' height to their foot.
INSTANTIATE_TEST_SUITE_P(
    Words, ColonCharacters,
    ::testing::Values(ColonCase{"AmountsComma", "19:90", digitTop + 23, digitTop + 31, "19,90"},
                      ColonCase{"RatesComma", "5:5", digitTop + 25, digitTop + 34, "5,5"},
                      ColonCase{"TimesColon", "16:04", digitTop + 9, digitTop + 27, "16:04"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColonCharacters, NeedDigitsOnBothSides)
{
    EXPECT_FALSE(DecimalCommas::mayHoldOne(QStringLiteral("Total:")));
    EXPECT_FALSE(DecimalCommas::mayHoldOne(QStringLiteral(":90")));
    QList<RecognizedWord> read = characters("19:", digitTop + 23, digitTop + 31);
    DecimalCommas::mend(read);
    EXPECT_EQ(joinedText(read), QStringLiteral("19:"));
}
