#pragma once

#include "editor/DroppedDocument.h"

#include <QWidget>

class QPushButton;

namespace kestrova {

// The large dashed target of the scan step: files are dropped on it, and a click anywhere
// inside its rounded shape (or on "Parcourir...") asks for the file dialog.
class DropZone : public QWidget {
    Q_OBJECT
public:
    explicit DropZone(QWidget *parent = nullptr);

    bool isDropTargeted() const { return m_isDropTargeted; }
    QPushButton *browseButton() const { return m_browse; }
    QSize sizeHint() const override;

signals:
    void browseRequested();
    void dropped(const QList<kestrova::DroppedDocument> &items);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDropTargeted(bool targeted);
    QPainterPath shape() const;
    int blockTop() const;

    bool m_isDropTargeted = false;
    QPushButton *m_browse;
};

} // namespace kestrova
