#include "analysis/Pattern.h"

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
    , m_options(options)
    , m_registered(registered)
{
    if (registered) {
        std::lock_guard lock(registryMutex());
        registry().append(this);
    }
}

// A constant declared in a function, as tests do, leaves the list when it goes.
Pattern::~Pattern()
{
    if (m_registered) {
        std::lock_guard lock(registryMutex());
        registry().removeOne(this);
    }
}

// Patterns are shared by the threads that parse: the first to use one compiles it.
const QRegularExpression &Pattern::regex() const
{
    std::call_once(m_compiled, [this] { m_regex = compile(m_source, m_options); });
    return m_regex;
}

QRegularExpressionMatch Pattern::match(const QString &subject, qsizetype from) const
{
    return regex().match(subject, from);
}

QRegularExpressionMatchIterator Pattern::globalMatch(const QString &subject) const
{
    return regex().globalMatch(subject);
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

void Pattern::compileConstants()
{
    for (const Pattern *pattern : constants())
        pattern->regex();
}

} // namespace kestrova
