#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace kestrova {

class PageRereader;

// The corrections made to what the engine read of printed receipts, one ordered pipeline: first
// the characters of a word as the engine boxed them, then the word's text, then the page's words,
// reading parts of the page again. Each step can be left out, to measure what it earns.
class ReadingCorrections {
public:
    enum class Step {
        DecimalCommas, // a colon hanging at the digits' foot is a comma
        CodeZeros,     // an O as narrow as a code's digits is a zero, a zero read twice is one
        DigitGroups,   // an amount's thousands and a rate's sign keep their printed space
        CodeLetters,   // a bracket inside a reference code is a hooked J
        DoubtfulShortWords,
        MissedWords,
    };

    // Every step, in the order they run.
    static std::span<const Step> order();
    static QString name(Step step);
    static std::optional<Step> named(const QString &name);

    ReadingCorrections without(Step step) const;
    bool runs(Step step) const;

    // Whether a step needs the characters of the word the engine read as `read`.
    bool needsCharacters(const QString &read) const;
    // The word the engine read as `read` once corrected; `characters` are its characters when
    // needsCharacters() asked for them, else none.
    QString word(const QString &read, QList<RecognizedWord> characters) const;
    // The page's words once corrected, `page` reading parts of it again.
    void page(QList<RecognizedWord> &words, PageRereader &page) const;

private:
    QList<Step> m_left;
};

} // namespace kestrova
