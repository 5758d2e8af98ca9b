#include "analysis/Pattern.h"

#include <mutex>

namespace kestrova {

namespace {

// Bounds the work of one match attempt; real receipts stay far below it.
constexpr auto kLimits = "(*LIMIT_MATCH=100000)(*LIMIT_DEPTH=10000)";
// ^ $ and . treat CR, LF, CRLF, VT, FF, NEL, LS and PS as line breaks, as ICU does.
constexpr auto kLineBreaks = "(*ANY)";

QList<const Pattern *> &registry()
{
    static QList<const Pattern *> patterns;
    return patterns;
}

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

QRegularExpression compile(const QString &source, int options)
{
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (options & Pattern::CaseInsensitive)
        flags |= QRegularExpression::CaseInsensitiveOption;
    if (options & Pattern::AnchorsMatchLines)
        flags |= QRegularExpression::MultilineOption;
    QRegularExpression regex(
        QLatin1String(kLimits) + QLatin1String(kLineBreaks) + Pattern::withAtomicAmounts(source), flags);
    regex.optimize();
    return regex;
}

} // namespace

Pattern::Pattern(const char *source, int options)
    : Pattern(QString::fromUtf8(source), options, true)
{
}

Pattern::Pattern(const QString &source, int options, bool registered)
    : m_source(source)
    , m_regex(compile(source, options))
{
    if (registered) {
        std::lock_guard lock(registryMutex());
        registry().append(this);
    }
}

QRegularExpressionMatch Pattern::match(const QString &subject, qsizetype from) const
{
    return m_regex.match(subject, from);
}

QRegularExpressionMatchIterator Pattern::globalMatch(const QString &subject) const
{
    return m_regex.globalMatch(subject);
}

QString Pattern::withAtomicAmounts(const QString &source)
{
    static const QString integerPart = QStringLiteral("[0-9]+(?:\\h?[0-9]{3})*");
    static const QString atomic = QStringLiteral("(?>") + integerPart + QStringLiteral(")");
    return QString(source).replace(integerPart, atomic);
}

const QList<const Pattern *> &Pattern::constants()
{
    std::lock_guard lock(registryMutex());
    return registry();
}

} // namespace kestrova
