#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace kestrova::test {

// A PDF of the given number of A4 pages, each with a line of text.
inline QByteArray makePdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(200, 200, QStringLiteral("Page %1").arg(page + 1));
    }
    painter.end();
    return buffer.data();
}

inline QByteArray encodeImage(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

inline QByteArray makePng(int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodeImage(image, "PNG");
}

// A till receipt photographed whole, 200 × 2400 pixels: white, its first `headingRows` rows black
// where the store's name is printed.
inline QByteArray longReceiptPng(int headingRows)
{
    QImage receipt(200, 2400, QImage::Format_RGB32);
    receipt.fill(Qt::white);
    QPainter(&receipt).fillRect(0, 0, receipt.width(), headingRows, Qt::black);
    return encodeImage(receipt, "PNG");
}

} // namespace kestrova::test
