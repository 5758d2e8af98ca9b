#pragma once

#include "attachments/ThumbnailButton.h"

#include <QPointer>

namespace kestrova {

struct DesktopFiles;
class FullImageView;

// A small clickable preview of an attachment that opens it full size.
class PhotoThumbnail : public ThumbnailButton {
    Q_OBJECT
public:
    static constexpr int side = 100;

    PhotoThumbnail(const QByteArray &imageData, const QString &label, const QString &icon,
                   DesktopFiles &files, QWidget *parent = nullptr);

    // The placeholder shows while the attachment is decoded, and for bytes that do not decode.
    bool isShowingPlaceholder() const { return thumbnail().isNull(); }
    bool isShowingFullImage() const { return !m_fullImage.isNull(); }
    FullImageView *fullImageView() const { return m_fullImage; }
    QString iconName() const { return m_icon; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFullImage();
    void paintThumbnail(QPainter &painter, const QRect &frame) const;
    void paintCaption(QPainter &painter, const QRect &area) const;

    QString m_label;
    QString m_icon;
    DesktopFiles &m_files;
    QPointer<FullImageView> m_fullImage;
};

} // namespace kestrova
