#pragma once

#include "attachments/PdfFitBudget.h"
#include "attachments/PdfPageLayout.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

#include <memory>

namespace kestrova {

class PdfPageSource;

// The pages of a PDF in one vertical scroll, each fitted to the width, on black. Pages are drawn
// away from the interface thread, strip by strip as they come into view, and only the strips
// that meet the view are kept (PdfFitBudget): any page a document holds is drawn, within the
// same memory however large or long it is.
class PdfPagesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PdfPagesView(QWidget *parent = nullptr);

    void setSource(std::shared_ptr<PdfPageSource> source);
    // The same document with more pages after those shown: what is drawn and the place in view
    // stay as they are.
    void addPages(std::shared_ptr<PdfPageSource> longer);

    const PdfPageLayout &pageLayout() const { return m_layout; }
    // Every strip that meets the view is drawn: the view was painted since it last changed and
    // lacked nothing.
    bool isDrawn() const { return m_source && m_painted && m_missing.isEmpty() && !m_drawing; }
    // A strip is being drawn, or its picture is on its way to the view.
    bool isDrawingStrip() const { return m_drawing; }
    // Pixels of the strips held.
    qint64 heldPixels() const { return m_strips.totalCost(); }

signals:
    // A strip arrived.
    void stripDrawn();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Strip {
        int page = 0;
        int index = 0;
        friend bool operator==(const Strip &, const Strip &) = default;
        friend size_t qHash(const Strip &strip, size_t seed = 0)
        {
            return qHashMulti(seed, strip.page, strip.index);
        }
    };

    // A page as drawn: its width and height in device pixels, and the rows of one strip.
    struct Drawing {
        int width = 0;
        int height = 0;
        int stripRows = 1;
    };

    void relayout();
    // The scroll bar over the laid-out column, at `top`.
    void setScrollTop(int top);
    Drawing drawingOf(int page) const;
    void paintPage(QPainter &painter, int page, int top);
    void drawNext();

    std::shared_ptr<PdfPageSource> m_source;
    PdfPageLayout m_layout;
    int m_layoutWidth = -1;
    qreal m_scale = 1.0;
    // Strips of the current layout and plan, by cost in pixels; a new layout drops them.
    QCache<Strip, QImage> m_strips;
    quint64 m_generation = 0;
    QList<Strip> m_missing;
    bool m_painted = false;
    bool m_drawing = false;
};

} // namespace kestrova
