#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>

namespace kestrova {

struct DesktopFiles;
class FullImageView;

// A small clickable preview of an attachment that opens it full size.
class PhotoThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 100;

    PhotoThumbnail(const QByteArray &imageData, const QString &label, const QString &icon,
                   DesktopFiles &files, QWidget *parent = nullptr);

    // The placeholder shows while the attachment is decoded, and for bytes that do not decode.
    bool isShowingPlaceholder() const { return m_thumbnail.isNull(); }
    bool isLoaded() const { return m_loaded; }
    bool isShowingFullImage() const { return !m_fullImage.isNull(); }
    FullImageView *fullImageView() const { return m_fullImage; }
    QString iconName() const { return m_icon; }

    QSize sizeHint() const override;

signals:
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFullImage();
    void paintThumbnail(QPainter &painter, const QRect &frame) const;
    void paintCaption(QPainter &painter, const QRect &area) const;

    QByteArray m_imageData;
    QString m_label;
    QString m_icon;
    DesktopFiles &m_files;
    QImage m_thumbnail;
    bool m_loaded = false;
    QPointer<FullImageView> m_fullImage;
};

} // namespace kestrova
