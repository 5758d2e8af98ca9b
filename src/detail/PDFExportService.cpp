#include "detail/PDFExportService.h"

#include "ui/Typography.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kestrova {

namespace {

QFont fontFor(CertificateTextStyle style)
{
    QFont font(Typography::family());
    // At 72 dpi one device pixel is one point.
    font.setPixelSize(CertificateLayout::pointSize(style));
    if (CertificateLayout::isBold(style))
        font.setWeight(QFont::Bold);
    else if (CertificateLayout::isMedium(style))
        font.setWeight(QFont::Medium);
    return font;
}

// The page's y axis points up and texts stand on the bottom of their line box; Qt's points
// down and draws from the baseline.
void drawText(QPainter &painter, const CertificateText &text)
{
    const QFont font = fontFor(text.style);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.setPen(text.color);
    double baseline = CertificateLayout::pageHeight - text.y - metrics.descent();
    // Line breaks in notes go on below the first line rather than being drawn as boxes.
    for (const QString &line : text.text.split(u'\n')) {
        painter.drawText(QPointF(text.x, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace

std::optional<QByteArray> PDFExportService::generateCertificatePDF(const CertificateContent &content) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QString());
        const QPageSize page(QSizeF(CertificateLayout::pageWidth, CertificateLayout::pageHeight),
                             QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF band = CertificateLayout::band();
        painter.fillRect(QRectF(band.x(), CertificateLayout::pageHeight - band.bottom(), band.width(), band.height()),
                         CertificateLayout::bandColor());
        for (const CertificateText &text : CertificateLayout::texts(content))
            drawText(painter, text);
        painter.end();
    }
    return bytes;
}

} // namespace kestrova
