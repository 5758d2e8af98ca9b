#pragma once

// Documents drawn by the tests themselves: an invoice as a text PDF, the same page as a
// picture, an image-only PDF, and hand-written PDFs for the odd cases.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTransform>

#include <functional>

namespace kestrova::samples {

inline QByteArray pdfFromPainter(QPageSize pageSize, int pages,
                                 const std::function<void(QPainter &, int)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        draw(painter, page);
    }
    painter.end();
    return bytes;
}

inline void drawInvoice(QPainter &painter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(40, 60, QStringLiteral("FNAC Paris Ternes"));
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(40, 82, QStringLiteral("26 avenue des Ternes, 75017 Paris"));
    painter.drawText(40, 112, QString::fromUtf8("Facture n° FA-2024-0153"));
    painter.drawText(360, 112, QStringLiteral("Date : 14/03/2024"));
    // A shaded table header, as invoices often have.
    painter.fillRect(QRectF(36, 132, 524, 20), QColor(215, 215, 215));
    painter.drawText(40, 146, QString::fromUtf8("Désignation"));
    painter.drawText(380, 146, QString::fromUtf8("Qté"));
    painter.drawText(470, 146, QStringLiteral("Prix TTC"));
    const struct {
        const char *label;
        const char *amount;
    } rows[] = {{"Lave-linge Bosch WAN28209FF", "549,99 €"}, {"Câble HDMI 2 m", "19,90 €"}};
    int y = 172;
    for (const auto &row : rows) {
        painter.drawText(40, y, QString::fromUtf8(row.label));
        painter.drawText(385, y, QStringLiteral("1"));
        painter.drawText(470, y, QString::fromUtf8(row.amount));
        y += 20;
    }
    painter.drawText(40, y + 4, QStringLiteral("Garantie 2 ans incluse"));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(40, y + 34, QStringLiteral("TOTAL TTC"));
    painter.drawText(470, y + 34, QString::fromUtf8("569,89 €"));
}

// One A4 page of invoice, with real text.
inline QByteArray invoicePdf()
{
    return pdfFromPainter(QPageSize(QPageSize::A4), 1, [](QPainter &painter, int) { drawInvoice(painter); });
}

// The invoice's upper part as a picture, `scale` pixels per point.
inline QImage invoiceImage(qreal scale)
{
    QImage image(QSize(595, 300) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawInvoice(painter);
    return image;
}

// Pages that carry only a picture each, as a scanner makes them.
inline QByteArray imageOnlyPdf(const QImage &picture, int pages)
{
    return pdfFromPainter(QPageSize(QPageSize::A4), pages, [&picture](QPainter &painter, int) {
        painter.drawImage(QRectF(0, 0, 595, 595.0 * picture.height() / picture.width()), picture);
    });
}

inline QByteArray encoded(const QImage &image, const char *format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A JPEG whose pixels are stored turned a quarter to the left, with the EXIF orientation
// (6: turn right to show) that sets it upright again.
inline QByteArray jpegStoredSideways(const QImage &upright)
{
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray jpeg = encoded(stored, "JPEG");
    // APP1 "Exif": big-endian TIFF header, one IFD holding Orientation = 6.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray("MM\0*\0\0\0\x08", 8) +
                            QByteArray("\0\x01", 2) + QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) +
                            QByteArray("\0\0\0\0", 4);
    const int length = exif.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(exif);
    jpeg.insert(2, segment); // right after the start-of-image marker
    return jpeg;
}

// A PDF written by hand from its objects, with a correct cross-reference table.
inline QByteArray handWrittenPdf(const QList<QByteArray> &objects, const QByteArray &trailerExtra = {})
{
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

inline QByteArray zeroPagePdf()
{
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// Protected by a user password that nobody here knows.
inline QByteArray encryptedPdf()
{
    const QByteArray key32 = QByteArray(32, '\x5A').toHex().toUpper();
    return handWrittenPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
         "<< /Filter /Standard /V 1 /R 2 /O <" + key32 + "> /U <" + key32 + "> /P -4 >>"},
        "/Encrypt 4 0 R /ID [<0123456789ABCDEF0123456789ABCDEF> <0123456789ABCDEF0123456789ABCDEF>]");
}

inline QByteArray pdfWithMediaBox(const QByteArray &mediaBox)
{
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " >>"});
}

} // namespace kestrova::samples
