#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace kestrova {

// An opened PDF document. Used by one thread at a time.
class PdfFile {
public:
    virtual ~PdfFile() = default;
    virtual int pageCount() const = 0;
    // The page's own text with "\n" line ends; empty when it has none.
    virtual QString pageText(int page) const = 0;
    // The page drawn on white at `scale` times its size in points, kept within a pixel budget;
    // a null image when the page cannot be drawn.
    virtual QImage renderPage(int page, qreal scale) const = 0;
};

} // namespace kestrova
