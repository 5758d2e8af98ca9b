#pragma once

#include "core/WarrantyViewModel.h"
#include "platform/BackgroundWork.h"

#include <QLocale>
#include <QObject>

#include <memory>

namespace kestrova {

// The cards the window shows and the library's counts, worked out from the records and the view
// model's filters, search and sort. A large library is picked and ordered on a thread of its
// own, so that neither a keystroke nor a sort holds the interface thread for a time that grows
// with the library; a result made stale by a later change is dropped, and the latest change is
// always worked out.
class ShownList final : public QObject {
    Q_OBJECT

public:
    // Up to this many records the pass takes well under a millisecond: answered within the call.
    static constexpr qsizetype kInlineLimit = 1000;

    // The passes run on `pool` when given, otherwise on a thread of the list's own.
    ShownList(const WarrantyViewModel &viewModel, const Clock &clock, qsizetype inlineLimit = kInlineLimit,
              QThreadPool *pool = nullptr);
    ~ShownList() override;

    // The records to pick from, after every change of the store, edits included; works the list
    // out again.
    void setWarranties(const WarrantyList &warranties);
    // Works the list out again for the view model's filters, search and sort as they stand.
    void refresh();
    // Whether what shownChanged last gave is the list for the latest records and view model.
    bool isCurrent() const { return m_answered == m_asked; }

signals:
    void shownChanged(const kestrova::WarrantyViewModel::Shown &shown);

private:
    void copyRows();
    bool rowsFitTheClockAndLocale() const;
    // Brings the rows in step with the records: a change of the store inserts, removes or moves
    // a few, and only those and the records edited since get a row of their own again.
    void followRecords();
    Moment now() const;
    void startNext();
    void answer(quint64 asked, const WarrantyViewModel::Shown &shown);

    const WarrantyViewModel &m_viewModel;
    const Clock &m_clock;
    const qsizetype m_inlineLimit;
    WarrantyList m_warranties;
    // In the records' order. Shared with the pass under way, which reads it while the records
    // change here.
    WarrantyViewModel::Rows m_rows;
    // The rows keep each expiry in this zone and each name's collation key in this locale.
    QTimeZone m_rowsZone;
    QLocale m_rowsLocale;
    // Warranty::fieldChangeCount() when the rows last took the records' edits.
    quint64 m_fieldChangesSeen = 0;
    quint64 m_asked = 0;
    quint64 m_answered = 0;
    bool m_running = false;
    bool m_startPosted = false;
    JoinedThreadPool m_thread{1};
    QThreadPool *m_pool;
};

} // namespace kestrova
