#pragma once

#include <QList>
#include <QRect>
#include <QSizeF>

namespace kestrova {

// Where the PDF view puts its pages: one column, each page fitted to the width, with a margin
// around and between them, in logical pixels from the column's top.
class PdfPageLayout {
public:
    static constexpr int margin = 6;
    // A sliver of a page fitted to the width would make the column longer than a scroll bar can
    // count: a page is never laid out taller than this, and is drawn narrower instead.
    static constexpr int maxPageHeight = 1 << 20;

    PdfPageLayout() = default;
    // `width`: the column's width, margins included. A page without a usable size takes no room.
    PdfPageLayout(const QList<QSizeF> &pagePoints, int width);

    int pageCount() const { return int(m_pages.size()); }
    QRect pageRect(int page) const { return m_pages.at(page); }
    int height() const { return m_height; }
    // The pages that meet the rows from `top` to `bottom` (excluded), as [first, last + 1).
    std::pair<int, int> pagesBetween(int top, int bottom) const;

private:
    QList<QRect> m_pages;
    int m_height = 0;
};

} // namespace kestrova
