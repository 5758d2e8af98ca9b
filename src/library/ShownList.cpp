#include "library/ShownList.h"

#include <QTimer>

namespace kestrova {

ShownList::ShownList(const WarrantyViewModel &viewModel, const Clock &clock, qsizetype inlineLimit,
                     QThreadPool *pool)
    : m_viewModel(viewModel)
    , m_clock(clock)
    , m_inlineLimit(inlineLimit)
    , m_rows(std::make_shared<const WarrantyViewModel::Rows>())
    , m_pool(pool ? pool : &m_thread)
{
}

ShownList::~ShownList() = default;

void ShownList::setWarranties(const WarrantyList &warranties)
{
    m_warranties = warranties;
    copyRows();
    refresh();
}

void ShownList::copyRows()
{
    m_rowsZone = m_clock.timeZone();
    m_rows =
        std::make_shared<const WarrantyViewModel::Rows>(WarrantyViewModel::rowsOf(m_warranties, m_rowsZone));
}

Moment ShownList::now() const
{
    return Moment(m_clock.now(), m_rowsZone);
}

void ShownList::refresh()
{
    // The rows keep each expiry in the zone they were copied in.
    if (m_clock.timeZone() != m_rowsZone)
        copyRows();
    const quint64 asked = ++m_asked;
    if (qsizetype(m_rows->size()) <= m_inlineLimit) {
        answer(asked, WarrantyViewModel::shown(*m_rows, m_viewModel.query(), now()));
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
            return WarrantyViewModel::shown(*rows, query, moment);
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
