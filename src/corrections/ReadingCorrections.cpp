/*
 * Drives every correction from one table whose order is the run order: word() walks it, applying
 * character steps whose test accepts the engine's text and word steps to the running text, and
 * page() applies the page steps. A value holds the steps left out, so a default one runs them all.
 */
#include "corrections/ReadingCorrections.h"

#include "corrections/CodeLetters.h"
#include "corrections/CodeZeros.h"
#include "corrections/DecimalCommas.h"
#include "corrections/DigitGroups.h"
#include "corrections/DoubtfulShortWords.h"
#include "corrections/MissedWords.h"
#include "corrections/PageRereader.h"

#include <algorithm>
#include <array>

namespace kestrova {

namespace {

using Step = ReadingCorrections::Step;

// What a step works on: one slot is set. Steps on characters come first, steps on a page last.
struct Definition {
    Step step;
    const char *name;
    // Set only together with mendCharacters, because word() calls it whenever mendCharacters is
    // set, without checking it for null.
    bool (*wantsCharacters)(const QString &read) = nullptr;
    void (*mendCharacters)(QList<RecognizedWord> &characters) = nullptr;
    QString (*mendWord)(const QString &word) = nullptr;
    void (*mendPage)(QList<RecognizedWord> &words, PageRereader &page) = nullptr;
};

// The digit groups' spaces become characters of their own, so that the word is still its
// characters joined.
void spaceDigitGroups(QList<RecognizedWord> &characters)
{
    const QString spaced = DigitGroups::spaced(characters);
    if (spaced == joinedText(characters))
        return;
    QRect whole;
    for (const RecognizedWord &character : std::as_const(characters))
        whole |= character.box;
    // The whole group becomes one entry, the spaced text over the union of the boxes, so
    // joinedText() still gives the word.
    characters = {{spaced, whole}};
}

void addMissedWords(QList<RecognizedWord> &words, PageRereader &page)
{
    words += MissedWords::found(words, page);
}

const std::array<Definition, 6> &definitions()
{
    static const std::array<Definition, 6> steps{{
        {Step::DecimalCommas, "decimal-commas", DecimalCommas::mayHoldOne, DecimalCommas::mend},
        {Step::CodeZeros, "code-zeros", CodeZeros::mayHoldOne, CodeZeros::mend},
        {Step::DigitGroups, "digit-groups", DigitGroups::mayBeSpaced, spaceDigitGroups},
        {Step::CodeLetters, "code-letters", nullptr, nullptr, CodeLetters::mended},
        {Step::DoubtfulShortWords, "doubtful-short-words", nullptr, nullptr, nullptr,
         DoubtfulShortWords::reread},
        {Step::MissedWords, "missed-words", nullptr, nullptr, nullptr, addMissedWords},
    }};
    return steps;
}

const std::array<Step, 6> &steps()
{
    // Built from the table on first call, so the order always follows the table's.
    static const std::array<Step, 6> ordered = [] {
        std::array<Step, 6> ordered{};
        std::transform(definitions().begin(), definitions().end(), ordered.begin(),
                       [](const Definition &definition) { return definition.step; });
        return ordered;
    }();
    return ordered;
}

} // namespace

std::span<const ReadingCorrections::Step> ReadingCorrections::order()
{
    return steps();
}

QString ReadingCorrections::name(Step step)
{
    // Indexes the table by the enum's value, so each entry must sit at its step's position:
    // DecimalCommas is 0 and comes first.
    return QLatin1String(definitions()[size_t(step)].name);
}

std::optional<ReadingCorrections::Step> ReadingCorrections::named(const QString &name)
{
    for (const Definition &definition : definitions()) {
        if (name == QLatin1String(definition.name))
            return definition.step;
    }
    // An unknown name, or a known one in another case, gives nothing.
    return std::nullopt;
}

ReadingCorrections ReadingCorrections::without(Step step) const
{
    ReadingCorrections fewer = *this;
    // A step left out twice is stored once.
    if (!fewer.m_left.contains(step))
        fewer.m_left.append(step);
    return fewer;
}

bool ReadingCorrections::runs(Step step) const
{
    return !m_left.contains(step);
}

bool ReadingCorrections::needsCharacters(const QString &read) const
{
    return std::any_of(definitions().begin(), definitions().end(), [&](const Definition &definition) {
        // Only character steps carry a test; the others never ask for characters.
        return definition.wantsCharacters && runs(definition.step) && definition.wantsCharacters(read);
    });
}

QString ReadingCorrections::word(const QString &read, QList<RecognizedWord> characters) const
{
    QString text = read;
    for (const Definition &definition : definitions()) {
        if (!runs(definition.step))
            continue;
        // With no characters given, a character step's turn passes and the text from earlier steps
        // stays; its mendWord is null, so the else branch does nothing either.
        if (definition.mendCharacters && !characters.isEmpty() && definition.wantsCharacters(read)) {
            definition.mendCharacters(characters);
            text = joinedText(characters);
        } else if (definition.mendWord) {
            text = definition.mendWord(text);
        }
    }
    return text;
}

void ReadingCorrections::page(QList<RecognizedWord> &words, PageRereader &page) const
{
    for (const Definition &definition : definitions()) {
        // Page steps run in table order, so doubtful short words are reread before missed words
        // are appended, and the appended ones are not reread.
        if (definition.mendPage && runs(definition.step))
            definition.mendPage(words, page);
    }
}

} // namespace kestrova
