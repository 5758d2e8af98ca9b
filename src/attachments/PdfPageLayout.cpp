/*
 * Lays out PDF pages in one column: each page's size in points is fitted to the width inside the
 * margins, capped at maxPageHeight, centred, and stacked below the previous page. pagesBetween
 * then finds the pages in a range of rows by binary search, which relies on the page tops only
 * growing down the list.
 */
#include "attachments/PdfPageLayout.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

QSize fitted(QSizeF points, int width)
{
    // Sizes that are not finite or not positive, and widths under 1, give an empty size; the
    // constructor places such a page without advancing `top`.
    if (!std::isfinite(points.width()) || !std::isfinite(points.height()) || points.width() <= 0 ||
        points.height() <= 0 || width < 1)
        return QSize(0, 0);
    const double aspect = points.height() / points.width();
    // The width is capped so that the height stays within maxPageHeight. For example, a 1×10000
    // point sliver at width 800 has aspect 10000 and gets width min(800, 104.8576), about 105; its
    // height is then clamped to 1048576.
    const double fittedWidth = std::min<double>(width, PdfPageLayout::maxPageHeight / aspect);
    return QSize(std::max(1, int(std::lround(fittedWidth))),
                 std::clamp(int(std::lround(fittedWidth * aspect)), 1, PdfPageLayout::maxPageHeight));
}

} // namespace

PdfPageLayout::PdfPageLayout(const QList<QSizeF> &pagePoints, int width)
{
    const int available = std::max(1, width - 2 * margin);
    int top = margin;
    m_pages.reserve(pagePoints.size());
    for (const QSizeF &points : pagePoints) {
        const QSize size = fitted(points, available);
        m_pages.append(QRect(QPoint(margin + (available - size.width()) / 2, top), size));
        if (!size.isEmpty())
            top += size.height() + margin;
    }
    m_height = top;
}

std::pair<int, int> PdfPageLayout::pagesBetween(int top, int bottom) const
{
    const auto first = std::partition_point(m_pages.cbegin(), m_pages.cend(),
                                            [top](const QRect &page) { return page.bottom() < top; });
    const auto last = std::partition_point(first, m_pages.cend(),
                                           [bottom](const QRect &page) { return page.top() < bottom; });
    return {int(first - m_pages.cbegin()), int(last - m_pages.cbegin())};
}

} // namespace kestrova
