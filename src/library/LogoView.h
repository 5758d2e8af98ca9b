#pragma once

#include <QWidget>

namespace kestrova {

// The application logo in a rounded square whose corner radius is 0.22 × its size.
class LogoView : public QWidget {
    Q_OBJECT

public:
    explicit LogoView(qreal size, QWidget *parent = nullptr);

    qreal logoSize() const { return m_size; }
    static qreal cornerRadius(qreal size) { return size * 0.22; }
    // Paints the logo into rect, clipped to the rounded square; shared with painted views.
    static void paintLogo(QPainter &painter, const QRectF &rect);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
};

} // namespace kestrova
