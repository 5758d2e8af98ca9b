#include "platform/ocr/MissedInk.h"

#include "platform/ocr/LeptonicaPointers.h"

#include <leptonica/allheaders.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

constexpr int letterWidth = 14;
constexpr int letterHeight = 24;

void ink(Pix *page, const QRect &area)
{
    Box *box = boxCreate(area.x(), area.y(), area.width(), area.height());
    pixSetInRectArbitrary(page, box, 0);
    boxDestroy(&box);
}

// A word of blocky letters at (x, y), inked on the page, as the engine would report it.
RecognizedWord inked(Pix *page, int x, int y, int letters)
{
    for (int letter = 0; letter < letters; ++letter)
        ink(page, QRect(x + letter * (letterWidth + 4), y, letterWidth, letterHeight));
    return {QStringLiteral("word"), QRect(x, y, letters * (letterWidth + 4) - 4, letterHeight), 90};
}

PixPointer paper()
{
    PixPointer page(pixCreate(1200, 800, 8));
    pixSetAll(page.get());
    return page;
}

} // namespace

// The engine read the designations and the prices of three rows, not the quantity "1" between
// them, nor the rate "20 %" of the first row.
TEST(MissedInk, FindsTheLoneCellsOfATableThatNoWordCovers)
{
    const PixPointer page = paper();
    QList<RecognizedWord> read;
    for (int row = 0; row < 3; ++row) {
        const int y = 100 + row * 50;
        read.append(inked(page.get(), 60, y, 10));
        inked(page.get(), 700, y, 1);
        read.append(inked(page.get(), 900, y, 6));
    }
    inked(page.get(), 500, 100, 2);
    inked(page.get(), 500 + 2 * (letterWidth + 4) + 8, 100, 1); // "%" a space after "20"
    const QList<QRect> missed = MissedInk::words(page.get(), 255, read);
    EXPECT_EQ(missed, (QList<QRect>{QRect(500, 100, 3 * (letterWidth + 4) + 4, letterHeight),
                                    QRect(700, 100, letterWidth, letterHeight),
                                    QRect(700, 150, letterWidth, letterHeight),
                                    QRect(700, 200, letterWidth, letterHeight)}));
}

struct StrayCase {
    const char *name;
    QRect mark;
};

class StrayInk : public ::testing::TestWithParam<StrayCase> {};

// What lies beside the print or between its rows is a photo's grain or the paper's edge; a dot
// is too small to be read alone.
TEST_P(StrayInk, IsNotTakenForPrint)
{
    const PixPointer page = paper();
    const QList<RecognizedWord> read = {inked(page.get(), 60, 100, 10), inked(page.get(), 900, 100, 6),
                                        inked(page.get(), 60, 150, 10), inked(page.get(), 900, 150, 6)};
    ink(page.get(), GetParam().mark);
    EXPECT_TRUE(MissedInk::words(page.get(), 255, read).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Marks, StrayInk,
                         ::testing::Values(StrayCase{"LeftOfThePrint", QRect(20, 100, 14, 24)},
                                           StrayCase{"RightOfThePrint", QRect(1100, 150, 14, 24)},
                                           StrayCase{"BetweenTheRows", QRect(600, 400, 14, 24)},
                                           StrayCase{"ADot", QRect(600, 110, 5, 5)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MissedInk, GivesUpOnAPageOfGrain)
{
    const PixPointer page = paper();
    QList<RecognizedWord> read;
    for (int y = 100; y < 300; y += 50) {
        read += {inked(page.get(), 60, y, 2), inked(page.get(), 1100, y, 2)};
        for (int x = 120; x < 1080; x += 40)
            ink(page.get(), QRect(x, y, 8, 24));
    }
    EXPECT_TRUE(MissedInk::words(page.get(), 255, read).isEmpty());
}
