#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace kestrova {

// Shows an image whole, with its proportions kept, centred on black.
class FittedImageView : public QWidget {
    Q_OBJECT
public:
    explicit FittedImageView(QImage image, QWidget *parent = nullptr);

    // Where the image is drawn in the current size.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPixmap m_scaled;
};

} // namespace kestrova
