#include "detail/PDFExportService.h"

#include "ui/Typography.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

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

// PDF readers do not draw the colour emoji font's bitmap glyphs, so emoji go onto the page as
// pictures rendered from that font at print resolution.
constexpr double kPictureScale = 300.0 / 72.0;

QFont emojiFont(const QFont &textFont)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(textFont.pixelSize());
    return font;
}

bool isEmoji(const QString &cluster, const QFontMetricsF &emojiMetrics)
{
    const char32_t first = cluster.toUcs4().value(0);
    const bool emojiPresentation =
        first >= 0x1F000 || cluster.contains(QChar(0xFE0F)) || (first >= 0x2600 && first <= 0x27BF);
    return emojiPresentation && emojiMetrics.inFontUcs4(first);
}

// One grapheme cluster as a picture the size of its glyph box, baseline at `ascent`.
QImage emojiPicture(const QString &cluster, const QFont &font, const QFontMetricsF &metrics)
{
    QFont large(font);
    large.setPixelSize(qRound(font.pixelSize() * kPictureScale));
    const QSizeF size(metrics.horizontalAdvance(cluster), metrics.ascent() + metrics.descent());
    QImage picture((size * kPictureScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(large);
    painter.drawText(QPointF(0, metrics.ascent() * kPictureScale), cluster);
    return picture;
}

// The interface font gives characters beside digits and capitals contextual forms ("(47",
// "05:45", "3x4", "A-B") whose glyphs have no character of their own in the font's table. The
// PDF writer names the characters of the text layer from that table alone, so copying, search
// and screen readers would lose them or read others. A run of letters or of digits is shaped
// whole; any other character is shaped alone, where it keeps its plain form and its own glyph.
enum class RunKind { letters, digits, alone };

RunKind kindOf(const QString &cluster)
{
    const QChar first = cluster.at(0);
    if (first.isLetter())
        return RunKind::letters;
    if (first.isDigit())
        return RunKind::digits;
    return RunKind::alone;
}

// Draws one line from `origin` (on its baseline): text runs as text, emoji as pictures.
void drawLine(QPainter &painter, const QString &line, QPointF origin)
{
    const QFont textFont = painter.font();
    const QFontMetricsF textMetrics(textFont, painter.device());
    const QFont emoji = emojiFont(textFont);
    const QFontMetricsF emojiMetrics(emoji, painter.device());
    QString run;
    RunKind runKind = RunKind::alone;
    const auto flush = [&] {
        painter.drawText(origin, run);
        origin.rx() += textMetrics.horizontalAdvance(run);
        run.clear();
    };
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end != -1; end = clusters.toNextBoundary()) {
        const QString cluster = line.mid(start, end - start);
        start = end;
        if (!isEmoji(cluster, emojiMetrics)) {
            const RunKind kind = kindOf(cluster);
            if (!run.isEmpty() && (kind != runKind || kind == RunKind::alone))
                flush();
            run += cluster;
            runKind = kind;
            continue;
        }
        flush();
        const double width = emojiMetrics.horizontalAdvance(cluster);
        const QRectF box(origin.x(), origin.y() - emojiMetrics.ascent(), width,
                         emojiMetrics.ascent() + emojiMetrics.descent());
        painter.drawImage(box, emojiPicture(cluster, emoji, emojiMetrics));
        origin.rx() += width;
    }
    flush();
}

// `paragraph` broken into lines of at most `width`, a word too long for one line broken anywhere;
// no more than `maxLines` and one more.
QStringList wrapped(const QString &paragraph, const QFont &font, QPaintDevice *device, double width,
                    qsizetype maxLines)
{
    if (paragraph.isEmpty())
        return {QString()};
    QStringList lines;
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() <= maxLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The lines of `text` that fit between its x and the texts' right edge, so that no long word
// (a reference, an address) runs off the page. Notes wrap down to the footer, a name or a store
// onto a few lines. What does not fit ends in an ellipsis, and shortened notes say so.
QStringList fittedLines(const CertificateText &text, const QFontMetricsF &metrics, const QFont &font,
                        QPaintDevice *device)
{
    const double width = CertificateLayout::textRight - text.x;
    const bool toFooter = text.maxLines == 0;
    const qsizetype maxLines =
        toFooter ? qsizetype((text.y - CertificateLayout::wrapBottom) / metrics.lineSpacing()) + 1
                 : text.maxLines;
    QStringList lines;
    for (const QString &paragraph : text.text.split(u'\n')) {
        lines << wrapped(paragraph, font, device, width, maxLines);
        if (lines.size() > maxLines) {
            // The last line that fits says the notes go on elsewhere.
            const bool saysShortened = toFooter && maxLines > 1;
            lines.resize(saysShortened ? maxLines - 1 : maxLines);
            lines.last() = metrics.elidedText(lines.last() + QChar(0x2026), Qt::ElideRight, width);
            if (saysShortened)
                lines << CertificateLayout::shortenedNoteText();
            break;
        }
    }
    return lines;
}

QStringList fittedLines(const CertificateText &text, QPaintDevice *device)
{
    const QFont font = fontFor(text.style);
    return fittedLines(text, QFontMetricsF(font, device), font, device);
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
    for (const QString &line : fittedLines(text, metrics, font, painter.device())) {
        drawLine(painter, line, QPointF(text.x, baseline));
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
        writer.setPageLayout(
            QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF band = CertificateLayout::band();
        painter.fillRect(
            QRectF(band.x(), CertificateLayout::pageHeight - band.bottom(), band.width(), band.height()),
            CertificateLayout::bandColor());
        // A name or a store on several lines moves the rows below it down.
        const auto extraHeight = [&writer](const CertificateText &text) {
            if (text.maxLines <= 1)
                return 0.0;
            const double lines = double(fittedLines(text, &writer).size());
            return (lines - 1) * QFontMetricsF(fontFor(text.style), &writer).lineSpacing();
        };
        for (const CertificateText &text :
             CertificateLayout::flowed(CertificateLayout::texts(content), extraHeight))
            drawText(painter, text);
        painter.end();
    }
    return bytes;
}

} // namespace kestrova
