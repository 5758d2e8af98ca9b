#pragma once

#include <QImage>
#include <QWidget>

namespace kestrova {

// The taken photo shown for approval: whole, proportions kept, corners rounded.
class CapturedPhotoView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumPhotoHeight = 350;

    explicit CapturedPhotoView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    QRect photoRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace kestrova
