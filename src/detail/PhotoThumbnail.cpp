/*
 * Paints a fixed-size button with the image as a rounded, cropped square and a smaller centred
 * caption underneath. The thumbnail is decoded once, in the constructor. A click opens a
 * FullImageView over the window.
 */
#include "detail/PhotoThumbnail.h"

#include "detail/AttachmentFile.h"
#include "detail/FullImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

namespace {

constexpr int cornerRadius = 12;
constexpr int captionSpacing = 8;

// sizeHint and paintCaption both use this font, which is 85% of the widget's point size, so the
// measured space matches the drawn caption.
QFont captionFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

} // namespace

PhotoThumbnail::PhotoThumbnail(const QByteArray &imageData, const QString &label, const QString &icon,
                               DesktopFiles &files, QWidget *parent)
    : QAbstractButton(parent), m_imageData(imageData), m_label(label), m_icon(icon), m_files(files),
      m_thumbnail(AttachmentFile(imageData).thumbnailImage())
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &PhotoThumbnail::showFullImage);
}

QSize PhotoThumbnail::sizeHint() const
{
    const QFontMetrics metrics(captionFont(font()));
    // The width is the square's side, or the caption's width when that is longer. The height is
    // the square, the spacing, and one caption line.
    return {std::max(side, metrics.horizontalAdvance(m_label)), side + captionSpacing + metrics.height()};
}

void PhotoThumbnail::showFullImage()
{
    // Clicks do nothing while m_fullImage is set.
    if (m_fullImage)
        return;
    m_fullImage = new FullImageView(m_imageData, m_label, m_files, window());
    // The full view frees itself when closed.
    m_fullImage->setAttribute(Qt::WA_DeleteOnClose);
    m_fullImage->open();
}

void PhotoThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect frame((width() - side) / 2, 0, side, side);
    paintThumbnail(painter, frame);
    paintCaption(painter, QRect(0, side + captionSpacing, width(), height() - side - captionSpacing));
}

void PhotoThumbnail::paintThumbnail(QPainter &painter, const QRect &frame) const
{
    QPainterPath clip;
    clip.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter.save();
    painter.setClipPath(clip);
    // A null thumbnail, as when the bytes do not decode, gets a plain rounded placeholder.
    if (m_thumbnail.isNull()) {
        painter.fillRect(frame, palette().color(QPalette::AlternateBase));
    } else {
        // Fill the square and crop the overflow, keeping the proportions.
        QRect source(QPoint(), m_thumbnail.size().scaled(frame.size(), Qt::KeepAspectRatioByExpanding));
        // The scaled rectangle overflows the frame, and the clip crops it. For example, a 200×100
        // image in an 80-pixel frame scales to 160×80 and is centred, so 40 pixels are cut off
        // each side.
        source.moveCenter(frame.center());
        painter.drawImage(source, m_thumbnail);
    }
    // Removes the rounded clip before the caption is drawn below the square.
    painter.restore();
}

void PhotoThumbnail::paintCaption(QPainter &painter, const QRect &area) const
{
    painter.setFont(captionFont(font()));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, m_label);
}

} // namespace kestrova
