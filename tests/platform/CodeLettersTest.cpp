/*
 * Checks CodeLetters::mended on single words. A ']', ')' or '}' inside a capital-letter code such
 * as a part number becomes J. It is kept where the word opens a matching bracket, holds only
 * digits, ends on it, is that character alone, or is written in small letters.
 */
#include "corrections/CodeLetters.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// One read word: a case name used as the test name, the text as read, and the text mended must
// return.
struct CodeCase {
    const char *name;
    const char *read;
    const char *word;
};

} // namespace

class CodeWords : public ::testing::TestWithParam<CodeCase> {};

// "4]21-X" is mended although a digit stands on each side, so the capital X in the word is enough;
// "12)34" has no letter and stays.
TEST_P(CodeWords, TakeABracketInsideACodeForItsJ)
{
    EXPECT_EQ(CodeLetters::mended(QString::fromUtf8(GetParam().read)), QString::fromUtf8(GetParam().word));
}

INSTANTIATE_TEST_SUITE_P(
    Words, CodeWords,
    ::testing::Values(CodeCase{"PartNumber", "MT]73ZM/A", "MTJ73ZM/A"},
                      CodeCase{"ReadAsParenthesis", "MT)73ZM/A", "MTJ73ZM/A"},
                      CodeCase{"ReadAsBrace", "MT}73ZM/A", "MTJ73ZM/A"},
                      CodeCase{"OpenedParenthesis", "(A1)B", "(A1)B"},
                      CodeCase{"DigitsOnly", "12)34", "12)34"}, CodeCase{"BetweenDigits", "4]21-X", "4J21-X"},
                      CodeCase{"OpenedBracket", "[A1]B", "[A1]B"}, CodeCase{"ClosingAWord", "MT73]", "MT73]"},
                      CodeCase{"Alone", "]", "]"}, CodeCase{"WordOfSmallLetters", "ab]cd", "ab]cd"},
                      CodeCase{"CodeWithoutBracket", "MTP03ZD/A", "MTP03ZD/A"}),
    [](const auto &info) { return std::string(info.param.name); });
