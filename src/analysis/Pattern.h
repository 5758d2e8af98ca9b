#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <mutex>

namespace kestrova {

// One regular expression of the receipt engine. Every pattern gets Unicode semantics
// (\b \w \d \s, no-break spaces included), line anchors that see every line-break
// character, and a match limit so that hostile text cannot stall a parse.
// A pattern that does not compile finds nothing: the rule using it is skipped. A pattern is
// compiled at its first use, not when the program starts.
class Pattern {
public:
    enum Option { NoOptions = 0, CaseInsensitive = 1, AnchorsMatchLines = 2 };

    // Constants of the engine are declared with this constructor; they are registered
    // so that one test can compile them all.
    Pattern(const char *source, int options = NoOptions);
    // A pattern built at run time from table entries; not registered.
    Pattern(const QString &source, int options, bool registered);

    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;
    ~Pattern();

    QRegularExpressionMatch match(const QString &subject, qsizetype from = 0) const;
    QRegularExpressionMatchIterator globalMatch(const QString &subject) const;
    bool matches(const QString &subject) const { return match(subject).hasMatch(); }

    bool isValid() const { return regex().isValid(); }
    QString errorString() const { return regex().errorString(); }
    const QString &source() const { return m_source; }

    // Every constant pattern declared so far, in declaration order within a file.
    static const QList<const Pattern *> &constants();
    // Compiles them all now, so that the first document parsed does not wait for them.
    static void compileConstants();

    // The integer part of an amount, `[0-9]+(?:\h?[0-9]{3})*`, made atomic: a shorter split of
    // the digits can never be followed by the decimal separator where a longer one was not, so
    // results are unchanged while long runs of digits stop costing exponential time.
    static QString withAtomicAmounts(const QString &source);

    // Escapes a table entry for literal use inside a pattern.
    static QString escaped(const QString &literal) { return QRegularExpression::escape(literal); }

private:
    const QRegularExpression &regex() const;

    QString m_source;
    int m_options;
    bool m_registered;
    mutable std::once_flag m_compiled;
    mutable QRegularExpression m_regex;
};

} // namespace kestrova
