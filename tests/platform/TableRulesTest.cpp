/*
 * Tests TableRules::erase on 8-bit Leptonica pages built here: each test paints black rectangles
 * on white paper (or leaves a page all black), calls erase with the paper value, then checks the
 * count it returns and samples single pixels. Rule pixels must come back as the paper value while
 * letter pixels stay 0. The cases cover a boxed table of blocky letters, thin-stroke letters among
 * grain specks, a page whose only tall mark is no rule, and an all-black negative.
 */
#include "platform/ocr/TableRules.h"

#include "platform/ocr/LeptonicaPointers.h"

#include <leptonica/allheaders.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Letters are 14 by 24 pixels, so the 36-pixel mark in the no-rules test stands 12 pixels taller
// than them.
constexpr int letterWidth = 14;
constexpr int letterHeight = 24;

// Fills the rectangle with 0, black on these pages; the box is destroyed after each fill.
void ink(Pix *page, int x, int y, int width, int height)
{
    Box *area = boxCreate(x, y, width, height);
    pixSetInRectArbitrary(page, area, 0);
    boxDestroy(&area);
}

int at(Pix *page, int x, int y)
{
    l_uint32 value = 0;
    pixGetPixel(page, x, y, &value);
    return int(value);
}

// Rows of blocky letters in a table boxed by rules, on white paper.
PixPointer ruledTable()
{
    // pixSetAll sets every bit, so each pixel of this 8-bit page starts at 255, white paper.
    PixPointer page(pixCreate(900, 600, 8));
    pixSetAll(page.get());
    // Six rows 70 apart from y 80, so the last row sits at y 430, which the final check samples.
    for (int row = 0; row < 6; ++row) {
        const int y = 80 + row * 70;
        // Twelve letters 18 apart from x 60 end at 264; the right column starts at 500, leaving
        // the rule at 470 between them.
        for (int letter = 0; letter < 12; ++letter)
            ink(page.get(), 60 + letter * (letterWidth + 4), y, letterWidth, letterHeight);
        for (int letter = 0; letter < 6; ++letter)
            ink(page.get(), 500 + letter * (letterWidth + 4), y, letterWidth, letterHeight);
    }
    // Rules are 3 pixels thick; the verticals run from y 60 to 500, so they meet the top and
    // bottom rules at the corners.
    ink(page.get(), 40, 60, 3, 440);  // left side
    ink(page.get(), 470, 60, 3, 440); // between the columns
    ink(page.get(), 40, 60, 800, 3);  // top
    ink(page.get(), 40, 497, 800, 3); // bottom
    return page;
}

} // namespace

TEST(TableRules, WhitensTheRulesAndKeepsTheLetters)
{
    const PixPointer page = ruledTable();
    // One sample inside each rule's band: left at x 41, middle at x 471, top at y 61, bottom at y
    // 498.
    EXPECT_EQ(TableRules::erase(page.get(), 255), 4);
    EXPECT_EQ(at(page.get(), 41, 300), 255);
    EXPECT_EQ(at(page.get(), 471, 300), 255);
    EXPECT_EQ(at(page.get(), 400, 61), 255);
    EXPECT_EQ(at(page.get(), 400, 498), 255);
    // Centres of the first letter (67, 92) and of the last row's first right-hand letter (507,
    // 442).
    EXPECT_EQ(at(page.get(), 60 + letterWidth / 2, 80 + letterHeight / 2), 0);
    EXPECT_EQ(at(page.get(), 500 + letterWidth / 2, 430 + letterHeight / 2), 0);
}

// A photo's paper: letters drawn as thin strokes, as print is at that size, and many more specks
// of grain than letters.
TEST(TableRules, KeepsTheStrokesOfLettersAmongAPhotosGrain)
{
    PixPointer page(pixCreate(900, 600, 8));
    pixSetAll(page.get());
    // Each letter is an H of 3-pixel strokes: two uprights and a crossbar at half height.
    constexpr int stroke = 3;
    for (int row = 0; row < 4; ++row) {
        for (int letter = 0; letter < 20; ++letter) {
            const int x = 60 + letter * (letterWidth + 6);
            const int y = 80 + row * 70;
            ink(page.get(), x, y, stroke, letterHeight);
            ink(page.get(), x + letterWidth - stroke, y, stroke, letterHeight);
            ink(page.get(), x, y + letterHeight / 2, letterWidth, stroke);
        }
    }
    ink(page.get(), 40, 60, 800, 3);
    ink(page.get(), 40, 360, 800, 3);
    // A fixed seed makes the 400 specks the same on each run; all fall in y 400 to 579, below the
    // letters.
    unsigned seed = 7;
    for (int speck = 0; speck < 400; ++speck) {
        seed = seed * 1103515245u + 12345u;
        ink(page.get(), int(seed >> 8) % 880, 400 + int(seed >> 20) % 180, 3, 3);
    }
    // Only the two long rules count, none of the strokes or specks.
    EXPECT_EQ(TableRules::erase(page.get(), 255), 2);
    EXPECT_EQ(at(page.get(), 400, 61), 255);
    // (61, 86) lies in the first letter's left upright; (72, 296) lies in the right upright (x 71
    // to 73) of the fourth row's first letter.
    EXPECT_EQ(at(page.get(), 61, 80 + letterHeight / 4), 0);
    EXPECT_EQ(at(page.get(), 60 + letterWidth - 2, 290 + letterHeight / 4), 0);
}

TEST(TableRules, LeavesAPageWithoutRulesAlone)
{
    PixPointer page(pixCreate(600, 300, 8));
    pixSetAll(page.get());
    for (int letter = 0; letter < 20; ++letter)
        ink(page.get(), 40 + letter * 20, 100, letterWidth, letterHeight);
    // A tall mark among the letters, as an «l» or a «|» of the text is, is no rule.
    ink(page.get(), 460, 94, 3, letterHeight + 12);
    // Zero rules, and the tall mark's pixel at (461, 110) stays black.
    EXPECT_EQ(TableRules::erase(page.get(), 255), 0);
    EXPECT_EQ(at(page.get(), 461, 110), 0);
}

TEST(TableRules, LeavesANegativeAlone)
{
    // pixClearAll sets every pixel to 0, which here is the paper value passed to erase, so the
    // page holds nothing else.
    PixPointer page(pixCreate(300, 300, 8));
    pixClearAll(page.get());
    EXPECT_EQ(TableRules::erase(page.get(), 0), 0);
}
