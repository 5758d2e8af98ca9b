#include "library/ShownList.h"

#include <QTimer>

#include <utility>

namespace kestrova {

ShownList::ShownList(const WarrantyViewModel &viewModel, const Clock &clock, qsizetype inlineLimit,
                     QThreadPool *pool)
    : m_viewModel(viewModel)
    , m_clock(clock)
    , m_inlineLimit(inlineLimit)
    , m_pool(pool ? pool : &m_thread)
{
}

ShownList::~ShownList() = default;

void ShownList::setWarranties(const WarrantyList &warranties)
{
    m_warranties = warranties;
    // Rows of another zone or locale are all made again by refresh().
    if (rowsFitTheClockAndLocale())
        followRecords();
    refresh();
}

void ShownList::copyRows()
{
    m_rowsZone = m_clock.timeZone();
    m_rowsLocale = QLocale();
    m_rows = WarrantyViewModel::rowsOf(m_warranties, m_rowsZone);
    m_fieldChangesSeen = Warranty::fieldChangeCount();
}

bool ShownList::rowsFitTheClockAndLocale() const
{
    return m_clock.timeZone() == m_rowsZone && QLocale() == m_rowsLocale;
}

void ShownList::followRecords()
{
    const WarrantyViewModel::Rows &rows = std::as_const(m_rows);
    const qsizetype count = m_warranties.size();
    const qsizetype before = rows.size();
    const auto same = [&](qsizetype row, qsizetype record) {
        return rows.at(row).warranty == m_warranties.at(record);
    };
    qsizetype head = 0;
    while (head < count && head < before && same(head, head))
        ++head;
    qsizetype tail = 0;
    while (tail < count - head && tail < before - head && same(before - 1 - tail, count - 1 - tail))
        ++tail;
    // What lies between the unchanged ends is made again, from the fields a record keeps when it
    // only moved.
    const qsizetype added = count - tail - head;
    if (const qsizetype removed = before - tail - head; removed > 0)
        m_rows.remove(head, removed);
    if (added > 0)
        m_rows.insert(head, added, {});
    const auto makeRows = [&](qsizetype from, qsizetype to, bool onlyEdited) {
        for (qsizetype i = from; i < to; ++i) {
            if (!onlyEdited || !m_warranties.at(i)->keeps(rows.at(i).fields.get()))
                m_rows[i] = WarrantyViewModel::rowOf(m_warranties.at(i), m_rowsZone);
        }
    };
    makeRows(head, head + added, false);
    // At either end, a record edited since gets new fields; when none was, none is looked at.
    const quint64 fieldChanges = Warranty::fieldChangeCount();
    if (std::exchange(m_fieldChangesSeen, fieldChanges) == fieldChanges)
        return;
    makeRows(0, head, true);
    makeRows(head + added, count, true);
}

Moment ShownList::now() const
{
    return Moment(m_clock.now(), m_rowsZone);
}

void ShownList::refresh()
{
    if (!rowsFitTheClockAndLocale())
        copyRows();
    const quint64 asked = ++m_asked;
    if (m_rows.size() <= m_inlineLimit) {
        answer(asked, WarrantyViewModel::shown(m_rows, m_viewModel.query(), now()));
        return;
    }
    // Posted: changes made in one turn of the event loop are worked out once, after the last.
    if (!m_running && !m_startPosted) {
        m_startPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_startPosted = false;
            startNext();
        });
    }
}

void ShownList::startNext()
{
    if (m_running || isCurrent())
        return;
    m_running = true;
    const quint64 asked = m_asked;
    runInBackground<WarrantyViewModel::Shown>(
        m_pool, this,
        [rows = m_rows, query = m_viewModel.query(), moment = now()] {
            return WarrantyViewModel::shown(rows, query, moment);
        },
        [this, asked](const WarrantyViewModel::Shown &shown) {
            m_running = false;
            answer(asked, shown);
            startNext();
        });
}

void ShownList::answer(quint64 asked, const WarrantyViewModel::Shown &shown)
{
    // A later change asked for another list: this one would show what is no longer so.
    if (asked != m_asked)
        return;
    m_answered = asked;
    emit shownChanged(shown);
}

} // namespace kestrova
