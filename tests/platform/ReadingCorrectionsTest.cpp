/*
 * Tests the corrections applied to recognized words: per-word steps that mend characters, page
 * steps that read doubtful words again or look for print no word covers, and leaving a step out.
 * FakePage answers every reread with fixed words and counts rereads and searches, so each test can
 * tell which steps touched the page. ReadingCorrections starts with all steps and is narrowed with
 * without(). order(), name() and named() map steps to names and back.
 */
#include "corrections/ReadingCorrections.h"
#include "corrections/DoubtfulShortWords.h"
#include "corrections/PageRereader.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

using Step = ReadingCorrections::Step;

constexpr int letterHeight = 30;

// A page whose parts read again as `alone`, and whose print no word covers is `missed`.
class FakePage final : public PageRereader {
public:
    // Each reread returns these words moved onto the box asked for, so a doubtful word comes back
    // as a sure '1' in its own place.
    QList<RecognizedWord> alone{{QStringLiteral("1"), QRect(0, 0, 10, letterHeight), 95}};
    QList<QRect> missed;
    int rereads = 0;
    int lookedForMissedPrint = 0;

    std::optional<QList<RecognizedWord>> readAlone(const QRect &print, int, int) override
    {
        ++rereads;
        QList<RecognizedWord> read = alone;
        for (RecognizedWord &word : read)
            word.box = print;
        return read;
    }

    // Hands back the boxes in missed whatever words it is given, and counts the call.
    QList<QRect> unreadPrint(const QList<RecognizedWord> &) override
    {
        ++lookedForMissedPrint;
        return missed;
    }
};

// A row of `count` lone quantities read as doubtfully as a photo's, under a word read surely.
QList<RecognizedWord> lonelyQuantities(int count)
{
    // The header is read at 92. Each quantity is read as 'if' at 41, 40 pixels below the one
    // before, so only the quantities are treated as doubtful.
    QList<RecognizedWord> words{{QStringLiteral("Désignation"), QRect(200, 0, 200, letterHeight), 92}};
    for (int i = 0; i < count; ++i)
        words.append({QStringLiteral("if"), QRect(20, 40 * (i + 1), 12, letterHeight), 41});
    return words;
}

// "19:90" as a blurred photo's characters: the colon hangs at the digits' foot.
QList<RecognizedWord> amountWithHangingColon()
{
    // Digits are 18 by 28 at y 500 with a 21-pixel advance. The colon is 5 by 9 at y 523, so its
    // foot at 532 lies below the digits' foot at 528, where a comma would sit.
    QList<RecognizedWord> characters;
    int x = 100;
    for (const QChar c : QStringLiteral("19:90")) {
        const bool colon = c == QLatin1Char(':');
        characters.append({QString(c), colon ? QRect(x, 523, 5, 9) : QRect(x, 500, 18, 28), 90});
        x += colon ? 8 : 21;
    }
    return characters;
}

} // namespace

struct DoubtfulPage {
    int doubtful;
    int rereads;
};

class DoubtfulShortWordsOnAPage : public ::testing::TestWithParam<DoubtfulPage> {};

// Each reread is a reading of its own: a page of grain read as hundreds of doubtful specks
// would take longer than the page itself. Up to the cap every one is read again and kept
// when read surely; past it none is.
TEST_P(DoubtfulShortWordsOnAPage, AreReadAgainUpToTheCapAndLeftAsReadPastIt)
{
    FakePage page;
    QList<RecognizedWord> words = lonelyQuantities(GetParam().doubtful);
    const QList<RecognizedWord> read = words;
    DoubtfulShortWords::reread(words, page);
    EXPECT_EQ(page.rereads, GetParam().rereads);
    EXPECT_EQ(words.first().text, read.first().text);
    for (qsizetype i = 1; i < words.size(); ++i)
        EXPECT_EQ(words[i].text, GetParam().rereads > 0 ? QStringLiteral("1") : read[i].text);
}

// One word more than mostRereads means zero rereads, not reading up to the cap.
INSTANTIATE_TEST_SUITE_P(Counts, DoubtfulShortWordsOnAPage,
                         ::testing::Values(DoubtfulPage{3, 3},
                                           DoubtfulPage{DoubtfulShortWords::mostRereads,
                                                        DoubtfulShortWords::mostRereads},
                                           DoubtfulPage{DoubtfulShortWords::mostRereads + 1, 0}));

TEST(ReadingCorrections, NameEachStepOnce)
{
    QStringList names;
    for (const Step step : ReadingCorrections::order()) {
        const QString name = ReadingCorrections::name(step);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        // Each name maps back to its own step, and a name that no step has gives nullopt.
        EXPECT_EQ(ReadingCorrections::named(name), step) << name.toStdString();
        names.append(name);
    }
    EXPECT_EQ(ReadingCorrections::named(QStringLiteral("spelling")), std::nullopt);
}

struct WordCase {
    const char *name;
    Step step;
    QString read;
    QList<RecognizedWord> characters;
    const char *corrected;
};

class CorrectedWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(CorrectedWord, IsMendedByItsStepAndLeftAsReadWithoutIt)
{
    const WordCase &sample = GetParam();
    const ReadingCorrections all;
    // Characters are given only to words whose text asks for them, and the code-letter case needs
    // none.
    ASSERT_TRUE(all.needsCharacters(sample.read) || sample.characters.isEmpty());
    EXPECT_EQ(all.word(sample.read, sample.characters), QString::fromUtf8(sample.corrected));
    const ReadingCorrections fewer = all.without(sample.step);
    EXPECT_FALSE(fewer.runs(sample.step));
    // Without its step, the word comes back exactly as read.
    EXPECT_EQ(fewer.word(sample.read, sample.characters), sample.read);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CorrectedWord,
    ::testing::Values(WordCase{"DecimalComma", Step::DecimalCommas, QStringLiteral("19:90"),
                               amountWithHangingColon(), "19,90"},
                      WordCase{
                          "CodeLetter", Step::CodeLetters, QStringLiteral("MT]73ZM/A"), {}, "MTJ73ZM/A"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadingCorrections, ReadThePageAgainOnlyWithTheirSteps)
{
    FakePage page;
    page.missed = {QRect(20, 400, 12, letterHeight)};
    QList<RecognizedWord> words = lonelyQuantities(2);
    ReadingCorrections().page(words, page);
    // Two doubtful quantities and one missed box make three rereads, and the missed box adds a
    // fourth word to the three.
    EXPECT_EQ(page.rereads, 3);
    EXPECT_EQ(page.lookedForMissedPrint, 1);
    EXPECT_EQ(words.size(), 4);

    FakePage untouched;
    QList<RecognizedWord> asRead = lonelyQuantities(2);
    ReadingCorrections().without(Step::DoubtfulShortWords).without(Step::MissedWords).page(asRead, untouched);
    EXPECT_EQ(untouched.rereads, 0);
    EXPECT_EQ(untouched.lookedForMissedPrint, 0);
    // With both page steps left out, the page is never read again or searched, and the three words
    // stay as they are.
    EXPECT_EQ(asRead.size(), 3);
}
