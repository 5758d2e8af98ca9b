#pragma once

#include <QSize>

namespace kestrova {

// How the PDF view draws its pages within the pixel budget of every page drawing
// (QtPdfFile::maxRenderPixels), whatever their size: a page is drawn in strips across its width,
// only those that meet the view are kept, and the resolution is lowered only when the view
// itself would hold more than half the budget. A till receipt a metre long, or a page 4 points
// wide and 14,400 high, is thus drawn, never refused.
class PdfFitBudget {
public:
    struct Plan {
        // Device pixels per logical pixel: the screen's ratio, or less on a view too large.
        qreal scale = 1.0;
        // Rows of device pixels in one strip.
        int stripRows = 1;
    };

    // The pixels one strip may hold, and those the drawn strips together may hold.
    static qint64 stripPixels();
    static qint64 heldPixels();

    // `pageWidth`: logical pixels; `view`: the logical size of the area showing the pages.
    static Plan plan(int pageWidth, QSize view, qreal devicePixelRatio);
};

} // namespace kestrova
