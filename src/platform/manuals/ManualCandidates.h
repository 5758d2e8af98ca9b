#pragma once

#include <QList>
#include <QUrl>

#include <optional>

namespace kestrova {

// The scored links of one search, in the order found; an address found twice stands twice.
class ManualCandidates final {
public:
    struct Candidate {
        QUrl url;
        int score;
    };

    // Keeps the link when its score is 0 or more.
    void add(const QUrl &url, int score);
    bool isEmpty() const { return m_candidates.isEmpty(); }
    const QList<Candidate> &candidates() const { return m_candidates; }

    // The first of the highest-scored candidates: a later one wins only with a strictly higher score.
    std::optional<Candidate> best() const;
    bool anyScoreAbove(int threshold) const;

private:
    QList<Candidate> m_candidates;
};

} // namespace kestrova
