/*
 * Caches one collation key per warranty record, keyed by its address. A key is rebuilt when the
 * record's name changes. beginPass drops every key when the locale changes and starts afresh once
 * the map grows too large.
 */
#include "core/NameSortKeys.h"

namespace kestrova {

namespace {
// Records that are gone leave entries behind; past this many, start afresh.
constexpr std::size_t kMaxEntries = 100000;
} // namespace

void NameSortKeys::beginPass()
{
    // Keys built by another locale's collation do not compare with new ones.
    if (!m_collation || QLocale() != m_locale) {
        m_locale = QLocale();
        m_collation = std::make_unique<Collation>(m_locale);
        m_entries.clear();
    }
    // The map is cleared only here, so views handed out earlier in a pass stay usable.
    if (m_entries.size() > kMaxEntries)
        m_entries.clear();
}

QByteArrayView NameSortKeys::keyFor(const Warranty &warranty)
{
    auto it = m_entries.find(&warranty);
    if (it == m_entries.end())
        it =
            m_entries.emplace(&warranty, Entry{warranty.name(), m_collation->sortKey(warranty.name())}).first;
    else if (it->second.name != warranty.name())
        it->second = Entry{warranty.name(), m_collation->sortKey(warranty.name())};
    return it->second.key;
}

} // namespace kestrova
