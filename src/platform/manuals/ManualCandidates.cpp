/*
 * Collects scored links, dropping negative scores, and answers by a linear scan in insertion order
 * which link scored highest and whether any beats a threshold.
 */
#include "platform/manuals/ManualCandidates.h"

namespace kestrova {

void ManualCandidates::add(const QUrl &url, int score)
{
    // Negative scores, which scoreCandidate gives to excluded or unrelated links, are never
    // stored.
    if (score >= 0)
        m_candidates.append({url, score});
}

std::optional<ManualCandidates::Candidate> ManualCandidates::best() const
{
    std::optional<Candidate> best;
    for (const Candidate &candidate : m_candidates)
        if (!best || candidate.score > best->score)
            best = candidate;
    return best;
}

bool ManualCandidates::anyScoreAbove(int threshold) const
{
    for (const Candidate &candidate : m_candidates)
        if (candidate.score > threshold)
            return true;
    return false;
}

} // namespace kestrova
