/*
 * Finds the runs of inked rows and columns. It keeps the horizontal span from the first to the
 * last inked column and groups row runs into bands that are stacked one after another. The
 * constructor fixes the bands; isWorthStacking, stackedHeight and pageBox only read them, and
 * pageBox maps a box from the stack back onto the page.
 */
#include "platform/ocr/InkBands.h"

#include <algorithm>

namespace kestrova {

namespace {

struct Run {
    int first = 0;
    int end = 0; // one past the last
};

// Maximal runs of true values, in order; an empty or all-false vector gives none.
std::vector<Run> inkedRuns(const std::vector<bool> &inked)
{
    std::vector<Run> runs;
    const int count = int(inked.size());
    for (int at = 0; at < count;) {
        if (!inked[size_t(at)]) {
            ++at;
            continue;
        }
        Run run{at, at};
        while (run.end < count && inked[size_t(run.end)])
            ++run.end;
        runs.push_back(run);
        at = run.end;
    }
    return runs;
}

} // namespace

InkBands::InkBands(const std::vector<bool> &inkedRows, const std::vector<bool> &inkedColumns, int keptGap)
    : m_pageWidth(int(inkedColumns.size()))
    , m_pageHeight(int(inkedRows.size()))
{
    const std::vector<Run> columns = inkedRuns(inkedColumns);
    const std::vector<Run> rows = inkedRuns(inkedRows);
    if (columns.empty() || rows.empty())
        return;
    const int margin = keptGap / 2;
    m_left = std::max(0, columns.front().first - margin);
    m_width = std::min(m_pageWidth, columns.back().end + margin) - m_left;

    int stackedTop = 0;
    for (size_t at = 0; at < rows.size();) {
        // Runs closer than the kept gap stay together with their gap.
        size_t last = at;
        // With keptGap 20 (margin 10), runs [100,140), [150,190) and [300,340) give bands 90–200
        // and 290–350 on the page, stacked at 0 and 110.
        while (last + 1 < rows.size() && rows[last + 1].first - rows[last].end <= keptGap)
            ++last;
        const int top = std::max(0, rows[at].first - margin);
        const int bottom = std::min(m_pageHeight, rows[last].end + margin);
        // Because grouped runs lie more than keptGap apart and the margins add to at most keptGap,
        // bands never overlap on the page.
        m_bands.push_back({top, bottom - top, stackedTop});
        stackedTop += bottom - top;
        at = last + 1;
    }
}

bool InkBands::isWorthStacking() const
{
    // Below a tenth saved, copying the page costs about what reading the blank would.
    const qint64 pageArea = qint64(m_pageWidth) * m_pageHeight;
    const qint64 stackArea = qint64(m_width) * stackedHeight();
    return stackArea * 10 < pageArea * 9;
}

int InkBands::stackedHeight() const
{
    return m_bands.empty() ? 0 : m_bands.back().stackedTop + m_bands.back().height;
}

QRect InkBands::pageBox(const QRect &stackedBox) const
{
    if (m_bands.empty())
        return stackedBox;
    // The band is chosen by the box's vertical centre; a centre past the last band maps through
    // the last band.
    const int middle = stackedBox.center().y();
    const auto band = std::find_if(m_bands.begin(), m_bands.end(), [middle](const Band &candidate) {
        return middle < candidate.stackedTop + candidate.height;
    });
    const Band &holder = band == m_bands.end() ? m_bands.back() : *band;
    // In the example above, a box centred at 130 on the stack falls in the second band and moves
    // down by 290 − 110 = 180.
    return stackedBox.translated(m_left, holder.top - holder.stackedTop);
}

} // namespace kestrova
