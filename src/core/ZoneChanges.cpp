#include "core/ZoneChanges.h"

#include <QDateTime>

#include <algorithm>

namespace kestrova {

namespace {

// Wider than any gap between an offset and another, so the margin holds whatever the offset.
constexpr qint64 kMarginMs = 2LL * 24 * 60 * 60 * 1000;

} // namespace

ZoneChanges::ZoneChanges(const QTimeZone &zone, qint64 fromWallMs, qint64 toWallMs)
    : m_fromWallMs(fromWallMs)
    , m_toWallMs(toWallMs)
{
    if (!zone.isValid())
        return;
    if (!zone.hasTransitions()) {
        // A fixed offset (UTC or a plain offset) never changes.
        m_known = !zone.hasDaylightTime();
        return;
    }
    m_known = true;
    const auto from = QDateTime::fromMSecsSinceEpoch(fromWallMs - 2 * kMarginMs, QTimeZone::utc());
    const auto to = QDateTime::fromMSecsSinceEpoch(toWallMs + 2 * kMarginMs, QTimeZone::utc());
    for (const auto &change : zone.transitions(from, to))
        m_changesMs.push_back(change.atUtc.toMSecsSinceEpoch());
    std::sort(m_changesMs.begin(), m_changesMs.end());
}

bool ZoneChanges::steadyAround(qint64 wallMs) const
{
    if (!m_known || wallMs < m_fromWallMs || wallMs > m_toWallMs)
        return false;
    const auto next = std::lower_bound(m_changesMs.cbegin(), m_changesMs.cend(), wallMs - kMarginMs);
    return next == m_changesMs.cend() || *next > wallMs + kMarginMs;
}

} // namespace kestrova
