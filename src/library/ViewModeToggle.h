#pragma once

#include <QWidget>

namespace kestrova {

// Two-segment control that stores the preferred presentation ("list" or "grid").
class ViewModeToggle : public QWidget {
    Q_OBJECT

public:
    explicit ViewModeToggle(QWidget *parent = nullptr);

    QString viewMode() const { return m_viewMode; }
    // Shows the stored value; a value that is neither tag selects no segment.
    void setViewMode(const QString &viewMode);

    QSize sizeHint() const override;

signals:
    // The user chose a segment; the owner writes it to "viewMode".
    void viewModeChosen(const QString &viewMode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Left and right pick a segment, Space the other one.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF segment(int index) const;
    void choose(int index);

    QString m_viewMode;
};

} // namespace kestrova
