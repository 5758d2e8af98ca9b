#pragma once

#include "platform/pdf/PdfWorker.h"

#include <QString>

namespace kestrova {

// What the PDF worker's checks of a document from outside let the viewer show. The first page is
// checked alone, so that it is on screen as soon as it is drawn; the rest is checked after it and
// adds the pages it drew. A document of which nothing can be shown is unreadable, and said so.
class PdfPageCheck {
public:
    // The pages the first check draws.
    static constexpr int firstPages = 1;

    void firstChecked(const PdfWorker::Outcome &outcome);
    void restChecked(const PdfWorker::Outcome &outcome);

    bool isUnreadable() const { return m_unreadable; }
    // The pages that may be shown so far.
    int shownPages() const { return m_shownPages; }
    bool isRestToCheck() const { return m_restToCheck; }
    // What is said under `shownPages` pages once the rest is known, when they are not every page;
    // empty otherwise.
    QString note(int shownPages) const;

private:
    bool m_unreadable = false;
    bool m_restToCheck = false;
    int m_shownPages = 0;
    int m_pageCount = 0;
};

} // namespace kestrova
