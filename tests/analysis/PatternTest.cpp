/*
 * Checks the regex wrapper Pattern. It confirms that every registered constant and every pattern
 * the knowledge base generates compiles, and that default and named options give Unicode line
 * anchors, classes, case folding and word boundaries. It also covers concurrent first use, the
 * removal of a destroyed pattern from the constant list, and an invalid pattern matching nothing.
 * A parameterised suite compares Pattern::withAtomicAmounts against the written pattern by listing
 * every global match with its start and captures.
 */
#include "analysis/Pattern.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace kestrova;

TEST(Pattern, EveryConstantOfTheEngineCompiles)
{
    // The rule files register their constants when the library is loaded.
    ASSERT_FALSE(Pattern::constants().isEmpty());
    for (const Pattern *pattern : Pattern::constants())
        EXPECT_TRUE(pattern->isValid())
            << pattern->source().toStdString() << ": " << pattern->errorString().toStdString();
}

TEST(Pattern, EveryPatternTheKnowledgeBaseGeneratesCompiles)
{
    const auto generated = WarrantyKnowledgeBase::generatedPatterns();
    // The expected size is written as a sum of three figures, so any generated pattern added or
    // removed must be reflected here; each entry pairs a source with whether it compiled.
    EXPECT_EQ(generated.size(), 5 + 81 + 47);
    for (const auto &[source, valid] : generated)
        EXPECT_TRUE(valid) << source.toStdString();
}

TEST(Pattern, LineAnchorsSeeEveryLineBreakCharacter)
{
    const Pattern lineEnd("^b$", Pattern::AnchorsMatchLines);
    // "^b$" matches only when ^ sees the break before b and $ the break after it, so each of the
    // seven characters must count as a line break for both anchors; the failure message prints the
    // code unit.
    for (const char16_t lineBreak : {u'\n', u'\r', u'\u0085', u'\u2028', u'\u2029', u'\v', u'\f'}) {
        const QString text =
            QStringLiteral("a") + QChar(lineBreak) + QStringLiteral("b") + QChar(lineBreak) + "c";
        EXPECT_TRUE(lineEnd.matches(text)) << int(lineBreak);
    }
}

TEST(Pattern, UnicodeClassesAndCaseFolding)
{
    // With no extra option, \s must cover the no-break space and \h the narrow no-break space, and
    // case-insensitive matching must fold É to é.
    EXPECT_TRUE(Pattern("^\\s$").matches(QStringLiteral("\u00A0")));
    EXPECT_TRUE(Pattern("^\\h$").matches(QStringLiteral("\u202F")));
    EXPECT_TRUE(Pattern("\\bété\\b", Pattern::CaseInsensitive).matches(QString::fromUtf8("UN ÉTÉ CHAUD")));
    EXPECT_FALSE(Pattern("\\btel\\b").matches(QString::fromUtf8("étel"))); // é is a word character
}

// Patterns compile at their first use, which parsing threads may reach together.
TEST(Pattern, ThreadsMeetingAPatternFirstAllFindWithIt)
{
    const Pattern total(QStringLiteral("total\\h+([0-9]+,[0-9]{2})"), Pattern::CaseInsensitive, false);
    std::vector<std::future<QString>> found;
    // std::launch::async starts a thread per task, so the eight calls can reach the first
    // compilation together; the lambda holds total by reference, which stays valid because every
    // future is read before total leaves scope.
    for (int thread = 0; thread < 8; ++thread)
        found.push_back(std::async(
            std::launch::async, [&total] { return total.match(QStringLiteral("TOTAL 12,50")).captured(1); }));
    for (std::future<QString> &amount : found)
        EXPECT_EQ(amount.get(), QStringLiteral("12,50"));
}

// Compiling every constant ahead must not reach one that is gone.
TEST(Pattern, AConstantLeavesTheListWhenItGoes)
{
    const qsizetype before = Pattern::constants().size();
    {
        const Pattern local("^local$");
        EXPECT_EQ(Pattern::constants().size(), before + 1);
    }
    EXPECT_EQ(Pattern::constants().size(), before);
    Pattern::compileConstants();
}

TEST(Pattern, APatternThatDoesNotCompileFindsNothing)
{
    const Pattern broken(QStringLiteral("([a-"), Pattern::NoOptions, false);
    EXPECT_FALSE(broken.isValid());
    // An invalid pattern matches nothing, not even its own source text.
    EXPECT_FALSE(broken.matches(QStringLiteral("([a-")));
}

// The atomic integer part of amounts must find exactly what the written pattern finds.
struct AtomicCase {
    const char *pattern;
    const char *subject;
};

class AtomicAmounts : public ::testing::TestWithParam<AtomicCase> {};

TEST_P(AtomicAmounts, FindTheSameMatchesAsTheWrittenPattern)
{
    const QString source = QString::fromUtf8(GetParam().pattern);
    const QString subject = QString::fromUtf8(GetParam().subject);
    const QRegularExpression written(source, QRegularExpression::UseUnicodePropertiesOption |
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression atomic(Pattern::withAtomicAmounts(source),
                                    QRegularExpression::UseUnicodePropertiesOption |
                                        QRegularExpression::CaseInsensitiveOption);
    // If withAtomicAmounts returned the source unchanged, the comparison below would be equal
    // without testing anything.
    ASSERT_NE(written.pattern(), atomic.pattern());
    QStringList expected, actual;
    // Each match is recorded as start:captures joined by |, e.g. 0:1 234,56|1 234,56 for the first
    // kAmountTail subject, so the lists must agree on match count, positions and every group.
    for (auto it = written.globalMatch(subject); it.hasNext();) {
        const auto m = it.next();
        expected << QString::number(m.capturedStart()) + u':' + m.capturedTexts().join(u'|');
    }
    for (auto it = atomic.globalMatch(subject); it.hasNext();) {
        const auto m = it.next();
        actual << QString::number(m.capturedStart()) + u':' + m.capturedTexts().join(u'|');
    }
    EXPECT_EQ(actual, expected);
}

namespace {
// The three tails differ after the repeated thousands group: two decimals with no digit after
// them, an optional separator and any digits before a euro sign, or \d{2} before the euro sign.
constexpr const char *kAmountTail = "([0-9]+(?:\\h?[0-9]{3})*[,.][0-9]{2})(?![0-9])";
constexpr const char *kOpenTail = "total\\s*:?\\s*([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)\\s*(?:€|eur)";
constexpr const char *kEuroTail = "([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s*(?:€|eur)";
} // namespace

// Subjects mix plain, no-break and narrow no-break spaces with digit runs that the optional
// \h?[0-9]{3} groups can split in several ways, such as 12 345 6,78 or a long run of zeros.
INSTANTIATE_TEST_SUITE_P(
    Subjects, AtomicAmounts,
    ::testing::Values(AtomicCase{kAmountTail, "1 234,56 et 12.345,67 puis 1234567,89"},
                      AtomicCase{kAmountTail, "12 345 6,78 1 2345,00 100,00000,00"},
                      AtomicCase{kAmountTail, "1\u00A0299,00 1\u202F299,00 99 999,99"},
                      AtomicCase{kOpenTail, "total 1 299 € total 12 3456 eur total 1 2 €"},
                      AtomicCase{kOpenTail, "total : 12 345,6x € total 5 000 €"},
                      AtomicCase{kEuroTail, "1 234,56 € 12 345 6,78 € 1 234 5678,90 eur"},
                      AtomicCase{kEuroTail, "000000000000000000000000000000,00€ 9 999 999 999,99 eur"}));
