#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

namespace kestrova {

// A row of mutually exclusive segments. Unlike a button group it can show no segment
// selected, for a stored value that matches none of them.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(QStringList labels, QWidget *parent = nullptr);

    std::optional<int> current() const { return m_current; }
    // Shows a segment as selected without emitting activated().
    void setCurrent(std::optional<int> index);
    QStringList labels() const { return m_labels; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user chose a segment (by click or arrow key).
    void activated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF segmentRect(int index) const;
    void choose(int index);

    QStringList m_labels;
    std::optional<int> m_current;
};

} // namespace kestrova
