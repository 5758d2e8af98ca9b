#pragma once

#include <QRect>

namespace kestrova {

// Adaptive columns of the card grid: as many columns of at least 280 points as fit, sharing
// the width, each at most 350; a row narrower than the width is centred.
class GridLayout {
public:
    static constexpr int kMinColumnWidth = 280;
    static constexpr int kMaxColumnWidth = 350;
    static constexpr int kSpacing = 16;
    static constexpr int kHorizontalPadding = 32;

    GridLayout(int viewportWidth, int itemHeight);

    int columns() const { return m_columns; }
    int columnWidth() const { return m_columnWidth; }
    int rowHeight() const { return m_itemHeight; }
    // Top-left origin of the grid inside the viewport (before scrolling).
    int left() const { return m_left; }

    QRect itemRect(int index) const;
    int contentHeight(int count) const;
    // Index of the item under point in content coordinates, or -1 when between items.
    int indexAt(QPoint point, int count) const;
    // First and last index whose row meets the band [top, bottom] in content coordinates.
    std::pair<int, int> visibleRange(int top, int bottom, int count) const;

private:
    int m_itemHeight;
    int m_columns;
    int m_columnWidth;
    int m_left;
};

} // namespace kestrova
