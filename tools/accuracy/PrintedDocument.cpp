/*
 * Lays rows out down the page as they are added, then renders them to a PDF or to a raster scan
 * through the single draw routine. truthText lists the same cells in left-to-right order. addRow
 * fixes each row's baseline and gap top from the running m_nextTop, so rows must be added top to
 * bottom, and cutBelowLastRow belongs after the last one. All positions are in points; scan scales
 * the painter so the same coordinates fill an image at the requested dots per inch.
 */
#include "PrintedDocument.h"

#include "support/ReceiptSamples.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>

#include <algorithm>

namespace kestrova {

namespace {

constexpr double pointsPerInch = 72.0;
// Shades and horizontal rules span the page width minus 6 % on each side.
constexpr double shadeMargin = 0.06; // of the page width, on each side

} // namespace

PrintedDocument::PrintedDocument(QString name, QSizeF pageSize, QString fontFamily)
    : m_name(std::move(name))
    , m_pageSize(pageSize)
    , m_fontFamily(std::move(fontFamily))
{
}

void PrintedDocument::addRow(Row row, double gap)
{
    // The baseline sits the gap plus one font size below the previous row's bottom, and the next
    // row starts 0.45 size below the baseline, leaving room for descenders: size 10 and gap 2 from
    // top 100 give baseline 112 and next top 116.5.
    const double top = m_nextTop;
    const double baseline = m_nextTop + gap + row.size;
    m_nextTop = baseline + row.size * 0.45;
    m_rows.append({std::move(row), baseline, top});
}

void PrintedDocument::cutBelowLastRow(double margin)
{
    // Only the height changes, to the running bottom plus margin, so rows added afterwards would
    // fall below the page end.
    m_pageSize.setHeight(m_nextTop + margin);
}

QFont PrintedDocument::font(const Row &row, const Cell &cell) const
{
    QFont font(m_fontFamily);
    // The size is rounded to whole pixels, so 9.5 becomes 10; painter units are points here, so a
    // pixel is a point.
    font.setPixelSize(qRound(row.size));
    font.setBold(cell.bold);
    return font;
}

double PrintedDocument::leftEdge(const Row &row, const Cell &cell) const
{
    // Measured with the same font the row draws with, so right and centre anchors line up with the
    // drawn text.
    const double width = QFontMetricsF(font(row, cell)).horizontalAdvance(cell.text);
    switch (cell.anchor) {
    case Anchor::left:
        return cell.x;
    case Anchor::right:
        return cell.x - width;
    case Anchor::centre:
        return cell.x - width / 2;
    }
    // Reached only for a value outside the enum; it falls back to treating x as the left edge.
    return cell.x;
}

QString PrintedDocument::truthText() const
{
    QStringList lines;
    for (const PlacedRow &placed : m_rows) {
        QList<Cell> cells = placed.row.cells;
        // Sorted by drawn left edge rather than x, since right- or centre-anchored x values are
        // not left edges; stable_sort keeps cells with equal edges in insertion order.
        std::stable_sort(cells.begin(), cells.end(), [&](const Cell &a, const Cell &b) {
            return leftEdge(placed.row, a) < leftEdge(placed.row, b);
        });
        QStringList texts;
        for (const Cell &cell : cells)
            texts.append(cell.text);
        lines.append(texts.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

void PrintedDocument::draw(QPainter &painter) const
{
    const double left = m_pageSize.width() * shadeMargin;
    const double right = m_pageSize.width() * (1 - shadeMargin);
    for (const PlacedRow &placed : m_rows) {
        const Row &row = placed.row;
        if (row.shade)
            painter.fillRect(QRectF(left, placed.baseline - row.size * 1.1, right - left, row.size * 1.6),
                             *row.shade);
        if (row.ruleBelow) {
            painter.setPen(QPen(Qt::black, 0.6));
            // Half a size below the baseline, the same depth at which the column rules end.
            const double y = placed.baseline + row.size * 0.5;
            painter.drawLine(QPointF(left, y), QPointF(right, y));
        }
        painter.setPen(QPen(Qt::black, 0.8));
        for (const double x : row.columnRules)
            painter.drawLine(QPointF(x, placed.top), QPointF(x, placed.baseline + row.size * 0.5));
        painter.setPen(Qt::black);
        for (const Cell &cell : row.cells) {
            painter.setFont(font(row, cell));
            painter.drawText(QPointF(leftEdge(row, cell), placed.baseline), cell.text);
        }
    }
}

QByteArray PrintedDocument::pdf() const
{
    // ExactMatch keeps the custom size, including a height set by cutBelowLastRow, rather than
    // snapping to a standard paper size.
    const QPageSize page(m_pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return samples::pdfFromPainter(page, 1, [this](QPainter &painter, int) { draw(painter); });
}

QImage PrintedDocument::scan(double dotsPerInch) const
{
    const double scale = dotsPerInch / pointsPerInch;
    // At 300 dpi the scale is 300 / 72 ≈ 4.17, so a 595 × 842 point page becomes 2479 × 3508
    // pixels.
    QImage image((m_pageSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    // Returned as 8-bit grey; the photo path converts it back to RGB before tinting.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace kestrova
