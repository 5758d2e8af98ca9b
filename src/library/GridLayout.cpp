/*
 * Lays out the card grid as equal columns: the constructor fixes the column count, width and left
 * offset once from the viewport width. The other methods then map between item indices and content
 * coordinates. Rows follow each other at a stride of item height plus spacing.
 */
#include "library/GridLayout.h"

#include <algorithm>

namespace kestrova {

GridLayout::GridLayout(int viewportWidth, int itemHeight)
    : m_itemHeight(itemHeight)
{
    const int available = std::max(0, viewportWidth - 2 * kHorizontalPadding);
    // Example: viewport 1000 gives available 936 and 952 / 296 = 3 columns, each (936 - 32) / 3 =
    // 301 wide, and left 32. Below one minimum width it keeps one column narrower than 280.
    m_columns = std::max(1, (available + kSpacing) / (kMinColumnWidth + kSpacing));
    const int shared = (available - (m_columns - 1) * kSpacing) / m_columns;
    m_columnWidth = std::max(1, std::min(shared, kMaxColumnWidth));
    const int used = m_columns * m_columnWidth + (m_columns - 1) * kSpacing;
    // A leftover that does not divide evenly, or a width clamped at the maximum, is split on both
    // sides.
    m_left = kHorizontalPadding + std::max(0, (available - used) / 2);
}

QRect GridLayout::itemRect(int index) const
{
    const int row = index / m_columns;
    const int column = index % m_columns;
    return {m_left + column * (m_columnWidth + kSpacing), row * (m_itemHeight + kSpacing), m_columnWidth,
            m_itemHeight};
}

int GridLayout::contentHeight(int count) const
{
    if (count <= 0)
        return 0;
    const int rows = (count + m_columns - 1) / m_columns;
    return rows * m_itemHeight + (rows - 1) * kSpacing;
}

int GridLayout::indexAt(QPoint point, int count) const
{
    // Points left of the grid or above it are rejected first, so the divisions below only see
    // non-negative offsets.
    if (point.y() < 0 || point.x() < m_left)
        return -1;
    const int row = point.y() / (m_itemHeight + kSpacing);
    const int column = (point.x() - m_left) / (m_columnWidth + kSpacing);
    if (column >= m_columns)
        return -1;
    const int index = row * m_columns + column;
    // The rectangle test rejects points that fall in the spacing between cards.
    if (index >= count || !itemRect(index).contains(point))
        return -1;
    return index;
}

std::pair<int, int> GridLayout::visibleRange(int top, int bottom, int count) const
{
    // {0, -1} lets a loop from first to last run no times.
    if (count <= 0 || bottom < top)
        return {0, -1};
    const int stride = m_itemHeight + kSpacing;
    const int firstRow = std::max(0, top / stride);
    const int lastRow = std::max(0, bottom / stride);
    const int first = firstRow * m_columns;
    // Whole rows are returned: the last row is rounded up to its final column, then cut to the
    // last real item.
    const int last = std::min(count - 1, (lastRow + 1) * m_columns - 1);
    return {first, last};
}

} // namespace kestrova
