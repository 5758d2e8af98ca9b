#pragma once

#include <QTimeZone>

#include <vector>

namespace kestrova {

// Where a zone's offset changes over a stretch of time, read once. Away from those instants
// wall-clock arithmetic gives what the zone's own date arithmetic gives, at a fraction of its cost.
class ZoneChanges {
public:
    // The stretch is given in wall-clock milliseconds since the epoch.
    ZoneChanges(const QTimeZone &zone, qint64 fromWallMs, qint64 toWallMs);

    // Whether the offset stays the same for two days on either side of the wall-clock time, which
    // lies within the stretch.
    bool steadyAround(qint64 wallMs) const;

private:
    // Without the zone's rules nothing is known to be steady.
    bool m_known = false;
    qint64 m_fromWallMs = 0;
    qint64 m_toWallMs = 0;
    std::vector<qint64> m_changesMs;
};

} // namespace kestrova
