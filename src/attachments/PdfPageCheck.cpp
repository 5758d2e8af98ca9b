#include "attachments/PdfPageCheck.h"

#include <algorithm>

namespace kestrova {

void PdfPageCheck::firstChecked(const PdfWorker::Outcome &outcome)
{
    m_unreadable = !outcome || !outcome->opened || outcome->checkedPages < 1;
    m_pageCount = m_unreadable ? 0 : outcome->pageCount;
    m_shownPages = m_unreadable ? 0 : outcome->checkedPages;
    m_restToCheck = m_shownPages < m_pageCount;
}

void PdfPageCheck::restChecked(const PdfWorker::Outcome &outcome)
{
    m_restToCheck = false;
    // A page that fails, or a worker stopped at its limits, ends what is shown before it: the
    // pages already drawn stay.
    if (outcome)
        m_shownPages = std::clamp(outcome->checkedPages, m_shownPages, m_pageCount);
}

QString PdfPageCheck::note(int shownPages) const
{
    if (m_restToCheck || shownPages < 1 || shownPages >= m_pageCount)
        return {};
    return shownPages == 1 ? QStringLiteral("Seule la première page est affichée.")
                           : QStringLiteral("Seules les %1 premières pages sont affichées.").arg(shownPages);
}

} // namespace kestrova
