/*
 * Pins down the text rules that the analysis code relies on: how LineTests folds text into a
 * comparable form and classifies lines (document headers, keyword starts, excluded lines, product
 * names, legal mentions), and how TextConventions rounds, parses numbers, splits lines, counts
 * characters and bounds raw input. Most checks are value-parameterised: a small case struct holds
 * an input and its expected result, one TEST_P passes the converted input to the function under
 * test, and INSTANTIATE_TEST_SUITE_P lists the cases. Literal inputs go through u8 or u8Lines
 * before they reach the code under test.
 */
#include "AnalysisTestSupport.h"

#include "analysis/LineTests.h"
#include "analysis/TextConventions.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

// name labels the generated test, input is raw text, and expected is the comparable form that
// normalizeText must return for it.
struct TextCase {
    const char *name;
    const char *input;
    const char *expected;
};

class NormalizeText : public ::testing::TestWithParam<TextCase> {};

// Folding lowercases, spells the ligature Œ as "oe", turns the typographic apostrophe into ',
// drops accents whether precomposed or combining, maps full-width letters and no-break spaces to
// plain ones, and collapses runs of spaces and line breaks into one space; "Œuvre  d’art\nÉTÉ"
// becomes "oeuvre d'art ete".
TEST_P(NormalizeText, GivesTheComparableForm)
{
    EXPECT_EQ(LineTests::normalizeText(u8(GetParam().input)), u8(GetParam().expected));
}

// The "KeepsOneSpaceAtEachEnd" case shows that folding does not trim: "  TV  " keeps one space on
// each side and gives " tv ".
INSTANTIATE_TEST_SUITE_P(Texts, NormalizeText,
                         ::testing::Values(TextCase{"LigatureApostropheAndLineBreak", "Œuvre  d’art\nÉTÉ",
                                                    "oeuvre d'art ete"},
                                           TextCase{"KeepsOneSpaceAtEachEnd", "  TV  ", " tv "},
                                           TextCase{"NoBreakSpaces", "8\u00A0kg 9\u202Fkg", "8 kg 9 kg"},
                                           TextCase{"FullWidthAndCedilla", "ＴＶ Garçon", "tv garcon"},
                                           TextCase{"DecomposedAccent", "Cafe\u0301", "cafe"}),
                         CaseName());

// Shared by every predicate suite: the input line and whether the predicate should accept it.
struct BoolCase {
    const char *name;
    const char *input;
    bool expected;
};

class DocumentHeaderLine : public ::testing::TestWithParam<BoolCase> {};

// The line is trimmed and compared without case or accents ("  REÇU  " matches), and a header word
// only has to start the line, so "tvaux" is accepted with no word boundary after it.
TEST_P(DocumentHeaderLine, IsAPrefixTest)
{
    EXPECT_EQ(LineTests::isDocumentHeaderLine(u8(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DocumentHeaderLine,
                         ::testing::Values(BoolCase{"Facture", "Facture n° 12", true},
                                           BoolCase{"RecuWithSpaces", "  REÇU  ", true},
                                           BoolCase{"Client", "Client : M. Martin", true},
                                           BoolCase{"Devis", "Devis n° 88", true},
                                           BoolCase{"TvaPrefixInsideWord", "tvaux", true},
                                           BoolCase{"Bakery", "Boulangerie du Centre", false}),
                         CaseName());

// Accents are the only difference a keyword overlooks; it stays a prefix, spaced as written.
class StartsWithKeyword : public ::testing::TestWithParam<BoolCase> {};

// A combining grave accent on "a" matches like the precomposed "à", but the keyword must open the
// line, so "reste net a payer" fails, and a doubled space or a different letter fails too.
TEST_P(StartsWithKeyword, OverlooksAccentsAlone)
{
    EXPECT_EQ(LineTests::startsWithKeyword(u8(GetParam().input), u8Lines({"net à payer", "détail taxes"})),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, StartsWithKeyword,
                         ::testing::Values(BoolCase{"AsWritten", "net à payer 12,00", true},
                                           BoolCase{"AccentsLost", "net a payer 12,00", true},
                                           BoolCase{"AccentsLostEverywhere", "detail taxes", true},
                                           BoolCase{"AccentAdded", "nét a payer", true},
                                           BoolCase{"DecomposedAccent", "net a\u0300 payer", true},
                                           BoolCase{"InsideTheLine", "reste net a payer", false},
                                           BoolCase{"OtherSpacing", "net  a payer", false},
                                           BoolCase{"OtherLetter", "net o payer", false}),
                         CaseName());

class ExcludedLine : public ::testing::TestWithParam<BoolCase> {};

// Keywords are found anywhere in the line, even inside a longer word such as "transport" in "Sac
// de transport", and also through an accent and hyphen as in "Éco-participation".
TEST_P(ExcludedLine, FindsKeywordsInsideWords)
{
    EXPECT_EQ(LineTests::isExcludedLine(u8(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, ExcludedLine,
                         ::testing::Values(BoolCase{"TransportInsideName", "Sac de transport", true},
                                           BoolCase{"EcoParticipation", "Éco-participation", true},
                                           BoolCase{"Vacuum", "Aspirateur balai", false}),
                         CaseName());

class PlausibleProductName : public ::testing::TestWithParam<BoolCase> {};

// The input is trimmed before it is measured, so "\n  Four  \t" passes as four letters; "TV" is
// too short, text without letters fails, a % or € sign fails, and the limit sits at 99 characters,
// which passes while 100 fails.
TEST_P(PlausibleProductName, NeedsLengthLettersAndNoMoney)
{
    EXPECT_EQ(LineTests::isPlausibleProductName(u8(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, PlausibleProductName,
                         ::testing::Values(BoolCase{"TwoCharacters", "TV", false},
                                           BoolCase{"NoLetters", "12345 67", false},
                                           BoolCase{"Percent", "Café 100%", false},
                                           BoolCase{"Euro", "Lampe 12 €", false},
                                           BoolCase{"Screen", "Écran 27 pouces", true},
                                           BoolCase{"TrimmedFirst", "\n  Four  \t", true},
                                           BoolCase{"NinetyNineCharacters",
                                                    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcd"
                                                    "efghijklmnopqrstuvwxyzabcdefghijklmnopqrstu",
                                                    true},
                                           BoolCase{"HundredCharacters",
                                                    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcd"
                                                    "efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv",
                                                    false}),
                         CaseName());

// Digits, spaces and punctuation are dropped, so "iPhone 15 Pro (128 Go)" leaves "iPhoneProGo"; an
// empty input gives an empty result.
TEST(LineTests, LettersOnlyKeepsLettersAndMarks)
{
    EXPECT_EQ(LineTests::lettersOnly(u8("iPhone 15 Pro (128 Go)")), u8("iPhoneProGo"));
    EXPECT_EQ(LineTests::lettersOnly(QString()), QString());
}

// Warranty wording alone is not enough: "moteur" counts as a component word, while "pièces" does
// not.
TEST(LineTests, ComponentWarrantyNeedsAComponentWord)
{
    EXPECT_TRUE(LineTests::mentionsComponentWarranty(u8("Garantie 10 ans sur le moteur")));
    EXPECT_FALSE(LineTests::mentionsComponentWarranty(u8("Garantie 2 ans pièces")));
}

// These counts fix the size of each keyword table, so adding or removing a word means updating the
// matching count here.
TEST(LineTests, KeywordTablesHaveTheirSizes)
{
    EXPECT_EQ(LineTests::documentHeaderWords().size(), 17);
    EXPECT_EQ(LineTests::excludedLineKeywords().size(), 45);
    EXPECT_EQ(LineTests::componentWords().size(), 12);
}

// Has no name field, so its suite is instantiated without CaseName() and gtest numbers the cases.
struct RoundCase {
    double value;
    double expected;
};

class RoundToCents : public ::testing::TestWithParam<RoundCase> {};

// Halves round away from zero on both signs (0.125 gives 0.13 and -0.125 gives -0.13). Neither
// 2.675 nor 1.005 is exact as a double, yet 2.675 gives 2.68 while 1.005 gives 1.0, so the result
// follows the stored binary value and not the decimal text.
TEST_P(RoundToCents, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(TextConventions::roundToCents(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToCents,
                         ::testing::Values(RoundCase{0.125, 0.13}, RoundCase{-0.125, -0.13},
                                           RoundCase{2.675, 2.68}, RoundCase{1.005, 1.0}));

// The whole string must be a C-locale number: a sign and an exponent are accepted, while
// surrounding spaces, a decimal comma, digit grouping, inf, nan, hex, a currency sign or a doubled
// sign all give no value.
TEST(TextConventions, ReadsOnlyWholeCLocaleNumbers)
{
    using TextConventions::readDecimal;
    EXPECT_EQ(readDecimal(u8("1234.56")), 1234.56);
    EXPECT_EQ(readDecimal(u8("+2.5")), 2.5);
    EXPECT_EQ(readDecimal(u8("-1e2")), -100.0);
    // Streaming bad into the assertion names the rejected input when a case fails.
    for (const char *bad : {"", " 12.5", "12.5 ", "12,5", "1 234.56", "inf", "nan", "0x10", "12.5€", "+-1"})
        EXPECT_FALSE(readDecimal(u8(bad)).has_value()) << bad;
    // readInteger gives no value when the number overflows or has a decimal point, even one with a
    // zero fraction such as "4.0".
    EXPECT_EQ(TextConventions::readInteger(u8("-42")), -42);
    EXPECT_FALSE(TextConventions::readInteger(u8("99999999999999999999")).has_value());
    EXPECT_FALSE(TextConventions::readInteger(u8("4.0")).has_value());
}

TEST(TextConventions, SplitsAtEveryLineBreakKeepingEmptyLines)
{
    // CR and LF are separate breaks, which is why an empty line follows "a"; U+2028 and U+0085
    // also break, and two NELs in a row leave an empty line between "c" and "d".
    EXPECT_EQ(TextConventions::splitLines(u8("a\r\nb\u2028c\u0085\u0085d")),
              u8Lines({"a", "", "b", "c", "", "d"}));
    // Empty input still yields one empty line, not an empty list.
    EXPECT_EQ(TextConventions::splitLines(QString()), QStringList{QString()});
}

TEST(TextConventions, CountsUserPerceivedCharacters)
{
    EXPECT_EQ(TextConventions::characterCount(u8("e\u0301te\u0301")), 3);
    EXPECT_EQ(TextConventions::leftCharacters(u8("e\u0301te\u0301"), 2), u8("e\u0301t"));
}

TEST(TextConventions, InputIsCappedAtALineBoundaryAndMadeValid)
{
    const QString loneSurrogate = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    EXPECT_EQ(TextConventions::prepareInput(loneSurrogate), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(TextConventions::prepareInput(u8("Cafe\u0301")), u8("Café"));

    // The input is built from 101-unit lines until it exceeds kMaxInputLength, so the cut has to
    // fall on a line break and leave a trailing newline.
    const QString line = QString(100, u'x') + u'\n';
    QString big;
    while (big.size() <= TextConventions::kMaxInputLength)
        big += line;
    const QString prepared = TextConventions::prepareInput(big);
    EXPECT_LE(prepared.size(), TextConventions::kMaxInputLength);
    EXPECT_TRUE(prepared.endsWith(u'\n'));

    // Capping one overlong line at kMaxLineLength must not swallow the line that follows it.
    const QString longLine = QString(5000, u'y') + QStringLiteral("\nfin");
    const QStringList lines = TextConventions::splitLines(TextConventions::prepareInput(longLine));
    EXPECT_EQ(lines.first().size(), TextConventions::kMaxLineLength);
    EXPECT_EQ(lines.last(), QStringLiteral("fin"));
}

// line is the text to classify, and legal says whether it names the seller's registration.
struct LegalMentionCase {
    const char *name;
    const char *line;
    bool legal;
};

class LegalMentionLine : public ::testing::TestWithParam<LegalMentionCase> {};

// Share capital, SIRET, SIREN, VAT numbers and APE or NAF codes count even when the line carries
// an amount. A VAT rate with its amount, a total, or a product word such as "Capitale" does not.
TEST_P(LegalMentionLine, NamesTheSellersRegistrationNotMoney)
{
    EXPECT_EQ(LineTests::isLegalMentionLine(u8(GetParam().line)), GetParam().legal);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LegalMentionLine,
    ::testing::Values(LegalMentionCase{"ShareCapital", "SARL au capital de 7 622,45 € - RCS Lyon 412 345 678",
                                       true},
                      LegalMentionCase{"CapitalSocial", "Capital social : 10 000,00 EUR", true},
                      LegalMentionCase{"Siret", "SIRET 412 345 678 00027", true},
                      LegalMentionCase{"Siren", "Siren : 412345678", true},
                      LegalMentionCase{"VatNumber", "TVA FR32 412345678", true},
                      LegalMentionCase{"VatIntracom", "N° TVA intracommunautaire : FR 32 412 345 678", true},
                      LegalMentionCase{"ApeCode", "Code APE 4754Z", true},
                      LegalMentionCase{"NafCode", "NAF : 4754Z", true},
                      LegalMentionCase{"VatAmount", "TVA 20 % 108,17", false},
                      LegalMentionCase{"TotalLine", "Total TTC : 649,00 €", false},
                      LegalMentionCase{"ProductLine", "1 Papeterie Capitale A4 12,90", false}),
    CaseName());

// The matching line is blanked rather than removed, so the other lines keep their order and line
// count.
TEST(LineTests, LegalMentionLinesAreEmptiedInPlace)
{
    EXPECT_EQ(LineTests::withoutLegalMentions(u8("Total 59,99\nSAS au capital de 8 000,00 €\nMerci")),
              u8("Total 59,99\n\nMerci"));
}
