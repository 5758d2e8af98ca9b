#pragma once

#include "ReceiptSamples.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>

namespace kestrova::samples {

inline QByteArray streamObject(const QByteArray &dictionary, const QByteArray &content)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "\nendstream";
}

// One page whose content calls a form object that calls the next one ten times, `levels`
// deep: ten to the `levels` tiny drawings (and words, with `withText`) in a few kilobytes.
inline QByteArray nestedFormPdf(int levels = 6, bool withText = false)
{
    const QByteArray font = "/Font << /F1 3 0 R >>";
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /X1 6 0 R >> " +
            font + " >> /Contents 5 0 R >>",
        streamObject({}, "/X1 Do"),
    };
    for (int level = 1; level <= levels; ++level) {
        const QByteArray next = "/X" + QByteArray::number(level + 1);
        const QByteArray resources = "/Resources << /XObject << " + next + " " +
                                     QByteArray::number(objects.size() + 2) + " 0 R >> " + font + " >>";
        objects.append(streamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842] " + resources,
                                    (next + " Do\n").repeated(10)));
    }
    const QByteArray leaf = withText ? "0 0 1 1 re f\nBT /F1 1 Tf 10 10 Td (garantie) Tj ET" : "0 0 1 1 re f";
    objects.append(streamObject(
        "/Type /XObject /Subtype /Form /BBox [0 0 595 842] /Resources << " + font + " >>", leaf));
    return handWrittenPdf(objects);
}

// One page 4 points wide and 14,400 high, a few hundred bytes: harmless drawn small, billions of
// pixels fitted to a window's width.
inline QByteArray tallNarrowPagePdf()
{
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 4 14400] /Contents 4 0 R >>",
                           streamObject({}, "0 0 4 14400 re f")});
}

// A till receipt 80 mm wide and 1.13 m long, with a black band 20 points high across each end and
// across its middle.
inline QByteArray longReceiptPdf()
{
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 227 3200] /Contents 4 0 R >>",
                           streamObject({}, "0 0 227 20 re f\n0 1590 227 20 re f\n0 3180 227 20 re f")});
}

// `pages` pages of one small square each, all drawn by the same content stream: about a hundred
// bytes a page.
inline QByteArray manyPagePdf(int pages)
{
    QByteArray kids;
    kids.reserve(pages * 10);
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}, streamObject({}, "10 10 50 50 re f")};
    objects.reserve(pages + 3);
    for (int page = 0; page < pages; ++page) {
        kids += QByteArray::number(page + 4) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents 3 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return handWrittenPdf(objects);
}

// One page of each size, in points, each with a square of ink over its lower left quarter.
inline QByteArray pagesOfSizesPdf(const QList<QSizeF> &sizes)
{
    QByteArray kids;
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
    for (const QSizeF &size : sizes) {
        const QByteArray width = QByteArray::number(size.width());
        const QByteArray height = QByteArray::number(size.height());
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height +
                       "] /Contents " + QByteArray::number(objects.size() + 2) + " 0 R >>");
        objects.append(streamObject({}, "0 0 " + QByteArray::number(size.width() / 2) + " " +
                                            QByteArray::number(size.height() / 2) + " re f"));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(sizes.size()) + " >>";
    return handWrittenPdf(objects);
}

} // namespace kestrova::samples
