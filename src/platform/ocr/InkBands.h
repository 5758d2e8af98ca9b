#pragma once

#include <QRect>

#include <vector>

namespace kestrova {

// The parts of a page that hold print. Reading time grows with the paper the engine is given,
// blank or not, and a scanned invoice is often half blank: the print is cut out in bands and
// stacked on fresh paper, wide blank gaps narrowed, and the words found on the stack are put
// back where they lie on the page.
class InkBands {
public:
    struct Band {
        int top = 0; // on the page
        int height = 0;
        int stackedTop = 0;
    };

    // Which rows and columns of the page hold print; blank gaps wider than `keptGap` shrink to
    // it, and the print keeps half of it as margin.
    InkBands(const std::vector<bool> &inkedRows, const std::vector<bool> &inkedColumns, int keptGap);

    bool isBlank() const { return m_bands.empty(); }
    // Whether the stack is worth making: it leaves out a good part of the page.
    bool isWorthStacking() const;
    const std::vector<Band> &bands() const { return m_bands; }
    int left() const { return m_left; }
    int width() const { return m_width; }
    int stackedHeight() const;

    // Where a box found on the stack lies on the page.
    QRect pageBox(const QRect &stackedBox) const;

private:
    std::vector<Band> m_bands;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_left = 0;
    int m_width = 0;
};

} // namespace kestrova
