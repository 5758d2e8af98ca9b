/*
 * Item view over a flat list model that places each row's card by GridLayout arithmetic and
 * scrolls only vertically, by pixel. The scroll range comes from the layout's content height plus
 * a bottom margin and is recomputed on resize and on geometry updates. Painting asks the layout
 * for the rows crossing the exposed band, reads each one's CardContent from CardRole and hands it
 * to WarrantyCardPainter. A press and release on the same card emit cardClicked, or
 * deleteRequested when both land on the delete button; keys and the context menu emit the same
 * signals for the current card. Selection is off and the selection hooks do nothing.
 */
#include "library/WarrantyGridView.h"

#include "library/CardContent.h"
#include "library/WarrantyCardPainter.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kestrova {

WarrantyGridView::WarrantyGridView(QWidget *parent)
    : QAbstractItemView(parent)
{
    // With selection off, the current index alone marks the keyboard's card, which paintEvent
    // rings.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // Tracking lets mouseMoveEvent switch the cursor over cards without a button held.
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // A theme change only repaints, so the cards pick up new colours; no geometry is recomputed.
    connect(&Theme::instance(), &Theme::changed, viewport(), qOverload<>(&QWidget::update));
}

int WarrantyGridView::count() const
{
    // With no model the grid counts zero cards, so every method below sees an empty grid.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

GridLayout WarrantyGridView::gridLayout() const
{
    // The scroll bar's room is always kept: columns counted with and without it would flip
    // between two layouts as the bar comes and goes with the rows they make.
    const int width = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    return GridLayout(width, WarrantyCardPainter::cardHeight());
}

void WarrantyGridView::setBottomMargin(int margin)
{
    if (margin == m_bottomMargin)
        return;
    m_bottomMargin = margin;
    // The margin is part of the scroll range, so the range is recomputed at once.
    updateGeometries();
}

QPoint WarrantyGridView::toContent(const QPoint &viewportPoint) const
{
    // Only the vertical offset applies, since horizontal scrolling is off and horizontalOffset is
    // 0.
    return viewportPoint + QPoint(0, verticalOffset());
}

QRect WarrantyGridView::visualRect(const QModelIndex &index) const
{
    // A row past the count gives an empty rect, which scrollTo takes as nothing to do.
    if (!index.isValid() || index.row() >= count())
        return {};
    return gridLayout().itemRect(index.row()).translated(0, -verticalOffset());
}

void WarrantyGridView::scrollTo(const QModelIndex &index, ScrollHint)
{
    const QRect rect = visualRect(index);
    if (rect.isEmpty())
        return;
    // Scrolls the least distance that shows the whole card and ignores the hint. With offset 1000,
    // a 600-pixel viewport and the card's bottom at 650, the value becomes 1000+650-600+1 = 1051,
    // which puts that bottom pixel on row 599.
    if (rect.top() < 0)
        verticalScrollBar()->setValue(verticalOffset() + rect.top());
    else if (rect.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalOffset() + rect.bottom() - viewport()->height() + 1);
}

QModelIndex WarrantyGridView::indexAt(const QPoint &point) const
{
    if (!model())
        return {};
    // GridLayout returns a negative row for gaps and for points past the last card, which gives an
    // invalid index.
    const int row = gridLayout().indexAt(toContent(point), count());
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

QModelIndex WarrantyGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int total = count();
    if (total == 0)
        return {};
    const int columns = gridLayout().columns();
    // With no current card the row is -1, so Next lands on card 0 and Previous clamps to 0.
    int row = currentIndex().isValid() ? currentIndex().row() : -1;
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        row -= 1;
        break;
    case MoveRight:
    case MoveNext:
        row += 1;
        break;
    case MoveUp:
        row -= columns;
        break;
    case MoveDown:
        // Down with no current card goes to the first card rather than to row columns-1.
        row = row < 0 ? 0 : row + columns;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = total - 1;
        break;
    case MovePageUp:
    case MovePageDown: {
        // A page is as many whole rows as fit in the viewport, at least one. With a row height of
        // 200 and spacing of 20, a 700-pixel viewport gives 700/220 = 3 rows, so a page moves 3 ×
        // columns cards.
        const int rows =
            std::max(1, viewport()->height() / (gridLayout().rowHeight() + GridLayout::kSpacing));
        row += (action == MovePageUp ? -rows : rows) * columns;
        break;
    }
    }
    // The clamp keeps every move inside the list: Up from card 1 with 4 columns gives -3, which
    // lands on 0, and Down past the last row lands on the last card.
    return model()->index(std::clamp(row, 0, total - 1), 0, rootIndex());
}

int WarrantyGridView::horizontalOffset() const
{
    return 0;
}

int WarrantyGridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool WarrantyGridView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void WarrantyGridView::setSelection(const QRect &, QItemSelectionModel::SelectionFlags) {}

QRegion WarrantyGridView::visualRegionForSelection(const QItemSelection &) const
{
    return {};
}

void WarrantyGridView::updateGeometries()
{
    const GridLayout layout = gridLayout();
    const int content = layout.contentHeight(count()) + m_bottomMargin;
    verticalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setPageStep(viewport()->height());
    // The maximum is the content height minus the viewport, floored at 0 so short lists don't
    // scroll. Content of 2100 with a 600-pixel viewport allows offsets 0 to 1500.
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void WarrantyGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // Columns, content height and page step all depend on the viewport's size.
    updateGeometries();
}

void WarrantyGridView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    const GridLayout layout = gridLayout();
    const int offset = verticalOffset();
    // The exposed rect is shifted into content coordinates so that the layout returns only the
    // rows crossing the damaged band.
    const auto [first, last] =
        layout.visibleRange(exposed.top() + offset, exposed.bottom() + offset, count());
    // Reset on every paint, so lastPaintedCount reports this paint alone.
    m_lastPainted = 0;
    // When Paint::showsFocus says no, the invalid index matches no card and nothing is ringed.
    const QModelIndex current = Paint::showsFocus(*this) ? currentIndex() : QModelIndex();
    for (int row = first; row <= last; ++row) {
        const QRect card = layout.itemRect(row).translated(0, -offset);
        // A row in range can still miss a narrow exposed rect; it is skipped before the model
        // formats its content.
        if (!card.intersects(exposed))
            continue;
        const QModelIndex index = model()->index(row, 0, rootIndex());
        const auto content = index.data(CardRole).value<CardContent>();
        WarrantyCardPainter::paint(painter, card, content,
                                   {.withDeleteButton = true, .focused = index == current});
        ++m_lastPainted;
    }
}

bool WarrantyGridView::viewportEvent(QEvent *event)
{
    // The cards look the same whether the window is active or not (the focused card's ring goes
    // with the focus, which redraws it): a sheet opening over the window need not draw them again.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        return QAbstractScrollArea::viewportEvent(event);
    return QAbstractItemView::viewportEvent(event);
}

bool WarrantyGridView::onDeleteButton(const QModelIndex &index, const QPoint &viewportPoint) const
{
    // This uses the same rect the painter draws the button in, so the clickable area matches what
    // shows.
    return index.isValid() &&
           WarrantyCardPainter::deleteButtonRect(visualRect(index)).contains(viewportPoint);
}

void WarrantyGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Only a left press records m_pressed; other buttons go to the base class.
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // A persistent index follows its row through model changes and turns invalid if the row is
    // removed.
    m_pressed = indexAt(point);
    m_pressedOnDelete = onDeleteButton(m_pressed, point);
    // The card becomes current even when the press is on its delete button.
    if (m_pressed.isValid())
        setCurrentIndex(m_pressed);
}

void WarrantyGridView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no recorded left press does nothing.
    if (event->button() != Qt::LeftButton || !m_pressed.isValid())
        return;
    const QPoint point = event->position().toPoint();
    const QModelIndex released = indexAt(point);
    const QModelIndex pressed = m_pressed;
    // Deleting needs both the press and the release on the delete button of the same card.
    const bool onDelete = m_pressedOnDelete && onDeleteButton(released, point);
    // The press is cleared before any early return or emit, so the next release starts from
    // nothing.
    m_pressed = QPersistentModelIndex();
    // Dragging off the card before releasing cancels the click.
    if (released != pressed)
        return;
    if (onDelete)
        emit deleteRequested(pressed);
    else if (!m_pressedOnDelete)
        emit cardClicked(pressed);
}

void WarrantyGridView::mouseMoveEvent(QMouseEvent *event)
{
    // Hand cursor over any card; arrow over gaps and below the last card.
    viewport()->setCursor(indexAt(event->position().toPoint()).isValid() ? Qt::PointingHandCursor
                                                                         : Qt::ArrowCursor);
}

void WarrantyGridView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Without a current card these keys fall through to the base class.
    if (current.isValid() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit cardClicked(current);
        return;
    }
    if (current.isValid() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        emit deleteRequested(current);
        return;
    }
    // Arrows, Home, End and the page keys reach moveCursor through the base class.
    QAbstractItemView::keyPressEvent(event);
}

void WarrantyGridView::contextMenuEvent(QContextMenuEvent *event)
{
    // Persistent, because exec runs its own event loop, during which the row may go away; validity
    // is checked again afterwards.
    const QPersistentModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    QMenu menu(this);
    QAction *remove = menu.addAction(
        IconProvider::icon(QStringLiteral("trash"), Theme::instance()[NamedColor::StatusExpired]),
        QStringLiteral("Supprimer"));
    if (menu.exec(event->globalPos()) == remove && index.isValid())
        emit deleteRequested(index);
}

} // namespace kestrova
