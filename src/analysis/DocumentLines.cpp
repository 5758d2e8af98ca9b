/*
 * Splits the text once and records each line's start offset, so a position maps to its line by
 * binary search.
 */
#include "analysis/DocumentLines.h"

#include "analysis/TextConventions.h"

#include <algorithm>

namespace kestrova {

DocumentLines::DocumentLines(const QString &text)
    : m_text(text)
    , m_lines(TextConventions::splitLines(text))
{
    m_starts.reserve(m_lines.size());
    qsizetype start = 0;
    for (const QString &line : m_lines) {
        m_starts.append(start);
        start += line.size() + 1;
    }
}

qsizetype DocumentLines::lineAt(qsizetype position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::distance(m_starts.begin(), after) - 1;
}

} // namespace kestrova
