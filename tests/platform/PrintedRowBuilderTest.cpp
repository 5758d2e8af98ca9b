#include "platform/ocr/PrintedRowBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrova;

namespace {

constexpr int wordHeight = 30;

// A word printed at (x, y) on a page tilted by `slope`: its box moves down as it goes right.
RecognizedWord printed(const char *text, int x, int y, double slope = 0)
{
    const int width = int(std::strlen(text)) * 18;
    const int fall = int(std::lround(slope * (x + width / 2.0)));
    return {QString::fromUtf8(text), QRect(x, y + fall, width, wordHeight), 90};
}

QString joined(const QList<RecognizedWord> &words)
{
    return PrintedRowBuilder::rows(words).join(QLatin1Char('\n'));
}

} // namespace

TEST(PrintedRowBuilder, PutsTheCellsOfATableRowReadAsSeparateBlocksBackOnOneLine)
{
    // The engine gives the quantity column, then the designations, then the amounts.
    const QList<RecognizedWord> words = {
        printed("1", 100, 500),       printed("2", 100, 560),      printed("Lave-linge", 200, 500),
        printed("Bosch", 400, 500),   printed("Câble", 200, 560),  printed("HDMI", 320, 560),
        printed("649,00", 1800, 500), printed("19,90", 1800, 560),
    };
    EXPECT_EQ(joined(words), QStringLiteral("1 Lave-linge Bosch 649,00\n2 Câble HDMI 19,90"));
}

TEST(PrintedRowBuilder, ReadsRowsTopToBottomAndWordsLeftToRightWhateverTheEngineOrder)
{
    const QList<RecognizedWord> words = {
        printed("668,90", 1500, 300), printed("Merci", 100, 400),    printed("TOTAL", 100, 300),
        printed("AUCHAN", 100, 100),  printed("VILLEBON", 300, 100),
    };
    EXPECT_EQ(joined(words), QStringLiteral("AUCHAN VILLEBON\nTOTAL 668,90\nMerci"));
}

struct TiltCase {
    const char *name;
    double slope;
};

class TiltedPage : public ::testing::TestWithParam<TiltCase> {};

// A photo straightened as a whole keeps a little tilt: across a wide invoice a row falls by
// more than its own height, and yet its label and its amount stay together, and rows as close
// as printed ones do not merge.
TEST_P(TiltedPage, KeepsEachRowWholeAcrossTheWidth)
{
    const double slope = GetParam().slope;
    QList<RecognizedWord> words;
    const char *rows[][4] = {{"Perceuse", "Makita", "20 %", "129,90"},
                             {"Sous-total", "129,90", nullptr, nullptr},
                             {"Net", "à", "payer", "129,90"}};
    int y = 400;
    for (const auto &row : rows) {
        int x = 150;
        for (const char *text : row) {
            if (text)
                words.append(printed(text, x, y, slope));
            x += x < 500 ? 200 : 900;
        }
        y += 45; // a line's leading: 15 pixels between one row's boxes and the next
    }
    EXPECT_EQ(joined(words),
              QStringLiteral("Perceuse Makita 20 % 129,90\nSous-total 129,90\nNet à payer 129,90"));
}

INSTANTIATE_TEST_SUITE_P(Slopes, TiltedPage,
                         ::testing::Values(TiltCase{"Level", 0}, TiltCase{"FallingTwoDegrees", 0.035},
                                           TiltCase{"RisingTwoDegrees", -0.035},
                                           TiltCase{"FallingFourDegrees", 0.07}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PrintedRowBuilder, FindsThePageTiltFromNeighbouringWords)
{
    const QList<RecognizedWord> words = {printed("Garantie", 100, 200, 0.03), printed("2", 270, 200, 0.03),
                                         printed("ans", 320, 200, 0.03), printed("TOTAL", 100, 400, 0.03),
                                         printed("TTC", 220, 400, 0.03)};
    EXPECT_NEAR(PrintedRowBuilder::pageSlope(words), 0.03, 0.01);
}

TEST(PrintedRowBuilder, LeavesOutBlankWordsAndGivesNoRowForNoWords)
{
    EXPECT_TRUE(PrintedRowBuilder::rows({}).isEmpty());
    const QList<RecognizedWord> words = {printed("Total", 100, 100),
                                         {QStringLiteral(" "), QRect(300, 100, 20, 30), 5},
                                         printed("12,50", 500, 100)};
    EXPECT_EQ(joined(words), QStringLiteral("Total 12,50"));
}

struct ColumnGapCase {
    const char *name;
    int priceX;
    const char *row;
};

class QuantityColumn : public ::testing::TestWithParam<ColumnGapCase> {};

// A quantity standing in its own column is kept apart from the price in the next one, so that
// it is not read as the price's thousands group; digit groups printed together stay together.
TEST_P(QuantityColumn, IsSetApartFromThePriceOnlyAcrossAColumnGap)
{
    const QList<RecognizedWord> words = {printed("Lave-vaisselle", 100, 500), printed("1", 600, 500),
                                         printed("807,50", GetParam().priceX, 500)};
    EXPECT_EQ(joined(words), QString::fromUtf8(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(Gaps, QuantityColumn,
                         ::testing::Values(ColumnGapCase{"ColumnApart", 700, "Lave-vaisselle 1  807,50"},
                                           ColumnGapCase{"ThousandsSpace", 628, "Lave-vaisselle 1 807,50"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PrintedRowBuilder, KeepsSingleSpacesBetweenColumnsOfWords)
{
    const QList<RecognizedWord> words = {printed("Total", 100, 500), printed("TTC", 300, 500),
                                         printed("1", 600, 500), printed("Lave", 700, 500)};
    EXPECT_EQ(joined(words), QStringLiteral("Total TTC 1 Lave"));
}

// A header set tight above the first row: the quantity below overlaps the header's words by
// half. The engine read them as two lines of one block, and two rows they stay.
TEST(PrintedRowBuilder, NeverJoinsATableHeaderToTheRowBelowIt)
{
    const auto onLine = [](RecognizedWord word, int line) {
        word.block = 0;
        word.line = line;
        return word;
    };
    const QList<RecognizedWord> words = {
        onLine(printed("Qté", 100, 500), 0), onLine(printed("Désignation", 200, 500), 0),
        onLine(printed("1", 100, 514), 1), onLine(printed("Lave-linge", 200, 514), 1)};
    EXPECT_EQ(joined(words), QString::fromUtf8("Qté Désignation\n1 Lave-linge"));
}

namespace {

// A word on line `line` of block `block` of the engine's layout.
RecognizedWord inLine(RecognizedWord word, int block, int line)
{
    word.block = block;
    word.line = line;
    return word;
}

struct TableCase {
    const char *name;
    QList<RecognizedWord> words;
    const char *rows;
};

} // namespace

class PrintedTable : public ::testing::TestWithParam<TableCase> {};

// How the engine hands back the cells of a table, and the rows they were printed in.
TEST_P(PrintedTable, ComesBackRowByRow)
{
    const QString rows = joined(GetParam().words);
    EXPECT_EQ(rows, QString::fromUtf8(GetParam().rows)) << rows.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PrintedTable,
    ::testing::Values(
        // The quantities 1, 1, 2 of a narrow column, read as one word "EN" down the three rows
        // with an "H" beside it on the same line: followed, it drew the rows below into the first.
        TableCase{"LoneQuantitiesReadAsOneTallWord",
                  {inLine(printed("Lave-linge", 100, 600), 0, 0),
                   inLine(printed("Ordinateur", 100, 660), 0, 1), inLine(printed("Livre", 100, 720), 1, 2),
                   inLine({QStringLiteral("EN"), QRect(1522, 600, 14, 150), 38}, 2, 3),
                   inLine({QStringLiteral("H"), QRect(1511, 655, 34, 35), 26}, 2, 3),
                   inLine(printed("499,00", 1800, 600), 3, 4), inLine(printed("799,99", 1800, 660), 3, 5),
                   inLine(printed("25,00", 1800, 720), 3, 6)},
                  "Lave-linge 499,00\nOrdinateur 799,99\nLivre 25,00"},
        // The VAT rates and the prices are blocks of their own, read after the designations.
        TableCase{"RatesAndPricesInBlocksOfTheirOwn",
                  {inLine(printed("Enceinte", 100, 600), 0, 0), inLine(printed("JBL", 280, 600), 0, 0),
                   inLine(printed("Tablette", 100, 660), 0, 1), inLine(printed("20 %", 1300, 600), 1, 2),
                   inLine(printed("20 %", 1300, 660), 1, 3), inLine(printed("179,99", 1900, 600), 2, 4),
                   inLine(printed("899,00", 1900, 660), 2, 5)},
                  "Enceinte JBL 20 % 179,99\nTablette 20 % 899,00"},
        // A thousands group set off by a space is one amount, right-aligned or not.
        TableCase{"DigitGroupsSetOffByASpace",
                  {printed("Aspirateur", 100, 600), printed("2", 1700, 600), printed("190,00", 1727, 600)},
                  "Aspirateur 2 190,00"},
        // On a monospaced till ticket the space is as wide as a digit, and still no column.
        TableCase{"MonospacedDigitGroups",
                  {printed("TOTAL", 100, 600),
                   {QStringLiteral("1"), QRect(1600, 600, 14, 30), 90},
                   {QStringLiteral("198,99"), QRect(1646, 600, 110, 30), 90}},
                  "TOTAL 1 198,99"},
        // A heading twice as tall as the rest, beside two lines of address, stays a word.
        TableCase{"TallHeadingBesideTwoLines",
                  {{QStringLiteral("Boulanger"), QRect(100, 100, 370, 75), 96},
                   printed("12", 600, 100),
                   printed("rue", 660, 100),
                   printed("Paris", 600, 145),
                   printed("Total", 100, 400),
                   printed("12,50", 600, 400)},
                  "Boulanger 12 rue\nParis\nTotal 12,50"}),
    [](const auto &info) { return std::string(info.param.name); });
