#pragma once

#include "library/GridLayout.h"

#include <QAbstractItemView>

namespace kestrova {

// The card grid: lays cards out by arithmetic and paints only those in view, so thousands of
// warranties cost no more than the few on screen. Cards come from the model's CardRole.
class WarrantyGridView : public QAbstractItemView {
    Q_OBJECT

public:
    static constexpr int CardRole = Qt::UserRole + 1;

    explicit WarrantyGridView(QWidget *parent = nullptr);

    GridLayout gridLayout() const;
    // Room below the last row, so that what floats over the grid's foot never hides a card.
    void setBottomMargin(int margin);
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    // Cards painted by the last paint event, for checking that scrolling paints only what shows.
    int lastPaintedCount() const { return m_lastPainted; }

signals:
    void cardClicked(const QModelIndex &index);
    void deleteRequested(const QModelIndex &index);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int count() const;
    QPoint toContent(const QPoint &viewportPoint) const;
    bool onDeleteButton(const QModelIndex &index, const QPoint &viewportPoint) const;

    QPersistentModelIndex m_pressed;
    bool m_pressedOnDelete = false;
    int m_lastPainted = 0;
    int m_bottomMargin = 100;
};

} // namespace kestrova
