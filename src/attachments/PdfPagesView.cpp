/*
 * Shows a PdfPageSource's pages in a scrolling column: relayout builds a PdfPageLayout for the
 * viewport's width and takes a pixel scale from PdfFitBudget, paintEvent paints the visible pages
 * from cached strips and lists the missing ones, and drawNext renders the first missing strip in
 * the background. Only one strip renders at a time, and its arrival triggers a repaint, which asks
 * for the next. A generation counter, bumped by each new layout, drops strips rendered for an
 * older one.
 */
#include "attachments/PdfPagesView.h"

#include "attachments/PdfPageSource.h"
#include "platform/BackgroundWork.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace kestrova {

PdfPagesView::PdfPagesView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(false);
    // Cache costs are strip pixels, so the budget bounds the pixels held.
    m_strips.setMaxCost(PdfFitBudget::heldPixels());
}

void PdfPagesView::setSource(std::shared_ptr<PdfPageSource> source)
{
    m_source = std::move(source);
    // Forces relayout to rebuild even at an unchanged width, since the pages differ.
    m_layoutWidth = -1;
    relayout();
}

void PdfPagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PdfPagesView::scrollContentsBy(int, int)
{
    m_painted = false;
    viewport()->update();
}

void PdfPagesView::relayout()
{
    const qreal scale =
        PdfFitBudget::plan(viewport()->width(), viewport()->size(), devicePixelRatioF()).scale;
    const int width = viewport()->width();
    // The same place of the document stays in view as the pages grow or shrink.
    const double place = m_layout.height() > 0 ? double(verticalScrollBar()->value()) / m_layout.height() : 0;
    if (width != m_layoutWidth || scale != m_scale) {
        // Strips of another width or scale would be drawn stretched: they go.
        m_layout = m_source ? PdfPageLayout(m_source->pageSizes(), width) : PdfPageLayout();
        m_layoutWidth = width;
        m_scale = scale;
        m_strips.clear();
        ++m_generation;
    }
    setScrollTop(int(std::lround(place * m_layout.height())));
}

void PdfPagesView::addPages(std::shared_ptr<PdfPageSource> longer)
{
    m_source = std::move(longer);
    if (m_layoutWidth < 0)
        return relayout();
    // The pages shown keep their places in the column: only the ones added come below.
    const int top = verticalScrollBar()->value();
    // The generation and the cached strips stay: at the same width the earlier pages get the same
    // rects and drawings.
    m_layout = PdfPageLayout(m_source->pageSizes(), m_layoutWidth);
    setScrollTop(top);
}

void PdfPagesView::setScrollTop(int top)
{
    // The range ends one viewport above the column's end, so a column shorter than the view does
    // not scroll.
    verticalScrollBar()->setRange(0, std::max(0, m_layout.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setValue(top);
    m_painted = false;
    viewport()->update();
}

PdfPagesView::Drawing PdfPagesView::drawingOf(int page) const
{
    const QRect rect = m_layout.pageRect(page);
    const QSizeF points = m_source->pageSizes().at(page);
    Drawing drawing;
    drawing.width = std::max(1, int(std::ceil(rect.width() * m_scale)));
    // The height follows the page's proportions in points rather than the rect's rounded height;
    // paintPage maps rows back through rowsPerPixel.
    drawing.height = std::max(1, int(std::round(drawing.width * points.height() / points.width())));
    drawing.stripRows = PdfFitBudget::plan(rect.width(), viewport()->size(), devicePixelRatioF()).stripRows;
    return drawing;
}

void PdfPagesView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::black);
    m_missing.clear();
    if (!m_source)
        return;
    // relayout ends with an update, so the next paint draws with the new scale.
    if (PdfFitBudget::plan(viewport()->width(), viewport()->size(), devicePixelRatioF()).scale != m_scale) {
        // Moved to a screen of another pixel ratio.
        relayout();
        return;
    }
    const int top = verticalScrollBar()->value();
    const auto [first, last] = m_layout.pagesBetween(top, top + viewport()->height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = first; page < last; ++page)
        paintPage(painter, page, top);
    m_painted = true;
    // While a strip is on its way, the repaint that follows its arrival starts the next one.
    if (!m_drawing)
        drawNext();
}

void PdfPagesView::paintPage(QPainter &painter, int page, int top)
{
    const QRect rect = m_layout.pageRect(page).translated(0, -top);
    if (rect.isEmpty())
        return;
    painter.fillRect(rect, Qt::white);
    const Drawing drawing = drawingOf(page);
    // For example, a rect 400 pixels tall drawn 800 rows tall at scale 2 gives 2 rows per layout
    // pixel.
    const double rowsPerPixel = double(drawing.height) / rect.height();
    const int shownTop = std::max(0, -rect.top());
    const int shownBottom = std::min(rect.height(), viewport()->height() - rect.top());
    // Strips cover only the rows of the rect inside the viewport, and the last one is clamped to
    // the page's final row.
    const int firstStrip = int(shownTop * rowsPerPixel) / drawing.stripRows;
    const int lastStrip =
        std::min(int(std::ceil(shownBottom * rowsPerPixel)) - 1, drawing.height - 1) / drawing.stripRows;
    for (int index = firstStrip; index <= lastStrip; ++index) {
        const Strip strip{page, index};
        const QImage *image = m_strips.object(strip);
        if (!image) {
            m_missing.append(strip);
            continue;
        }
        const int stripTop = index * drawing.stripRows;
        const int rows = std::min(drawing.stripRows, drawing.height - stripTop);
        painter.drawImage(
            QRectF(rect.left(), rect.top() + stripTop / rowsPerPixel, rect.width(), rows / rowsPerPixel),
            *image);
    }
}

void PdfPagesView::drawNext()
{
    if (m_missing.isEmpty())
        return;
    const Strip strip = m_missing.first();
    const Drawing drawing = drawingOf(strip.page);
    const int top = strip.index * drawing.stripRows;
    const int rows = std::min(drawing.stripRows, drawing.height - top);
    m_drawing = true;
    runInBackground<QImage>(
        outsideFilePool(), this,
        [source = m_source, strip, width = drawing.width, top, rows] {
            return source->drawStrip(strip.page, width, top, rows);
        },
        [this, strip, generation = m_generation, rows, width = drawing.width](const QImage &image) {
            m_drawing = false;
            // A strip of an older layout is dropped, but the repaint still lists what the current
            // layout lacks.
            if (generation == m_generation) {
                // A strip that does not draw stays white rather than being asked for again.
                QImage shown = image;
                if (shown.isNull()) {
                    shown = QImage(1, 1, QImage::Format_RGB32);
                    shown.fill(Qt::white);
                }
                m_strips.insert(strip, new QImage(std::move(shown)),
                                std::max<qint64>(1, qint64(width) * rows));
                emit stripDrawn();
            }
            viewport()->update();
        });
}

} // namespace kestrova
