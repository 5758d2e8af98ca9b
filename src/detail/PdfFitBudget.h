#pragma once

#include <QSizeF>

#include <optional>

namespace kestrova {

// The pixel size at which the PDF view draws a page fitted to its width, and whether that stays
// within the pixel budget of every page drawing (QtPdfFile::maxRenderPixels). The view draws each
// page whole: a page 4 points wide and 14,400 high, fitted to 600 pixels, would be over two
// billion pixels.
class PdfFitBudget {
public:
    struct Screen {
        // Width available to a page, in logical pixels.
        int width = 0;
        // Logical pixels per point.
        qreal resolution = 96.0 / 72.0;
        qreal devicePixelRatio = 1.0;
    };

    // Device pixels of the page drawn fitted to the width; none when the page has no usable size.
    static std::optional<double> fittedPixels(QSizeF pagePoints, const Screen &screen);
    static bool fits(QSizeF pagePoints, const Screen &screen);
};

} // namespace kestrova
