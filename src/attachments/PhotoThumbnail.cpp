/*
 * Draws a photo attachment as a rounded square `side` pixels wide, with an icon-and-label caption
 * centred below it; the picture itself is decoded by ThumbnailButton. A click opens one
 * FullImageView sheet over the window. The sheet deletes itself on close, and the QPointer then
 * clears, so a later click can open it again.
 */
#include "attachments/PhotoThumbnail.h"

#include "attachments/FullImageView.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/SheetPresentation.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

namespace {

constexpr int cornerRadius = 12;
constexpr int captionSpacing = 8;
constexpr int iconSpacing = 4;
constexpr int placeholderSymbol = 28;

// The caption icon is as tall as one Caption2 line.
int captionIconSize()
{
    return QFontMetrics(Typography::font(TextStyle::Caption2)).height();
}

// This is the width of the icon, the gap and the label together; sizeHint and paintCaption both
// use it, so the centred caption fits.
int captionWidth(const QString &label)
{
    return captionIconSize() + iconSpacing +
           QFontMetrics(Typography::font(TextStyle::Caption)).horizontalAdvance(label);
}

} // namespace

PhotoThumbnail::PhotoThumbnail(const QByteArray &imageData, const QString &label, const QString &icon,
                               DesktopFiles &files, QWidget *parent)
    : ThumbnailButton(parent)
    , m_label(label)
    , m_icon(icon)
    , m_files(files)
{
    setBytes(imageData);
    setText(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &PhotoThumbnail::showFullImage);
}

QSize PhotoThumbnail::sizeHint() const
{
    const int captionHeight = QFontMetrics(Typography::font(TextStyle::Caption)).height();
    // The widget is at least `side` wide, and wider when the caption is; its height is the square,
    // the gap and one caption line.
    return {std::max(side, captionWidth(m_label)), side + captionSpacing + captionHeight};
}

void PhotoThumbnail::showFullImage()
{
    // A second click while the sheet is open does nothing.
    if (m_fullImage)
        return;
    m_fullImage = new FullImageView(bytes(), m_label, m_files, window());
    m_fullImage->setAttribute(Qt::WA_DeleteOnClose);
    openSheet(*m_fullImage);
}

void PhotoThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The square is centred horizontally, since a long caption can make the widget wider than
    // `side`.
    const QRect frame((width() - side) / 2, 0, side, side);
    paintThumbnail(painter, frame);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, QRectF(frame), cornerRadius);
    paintCaption(painter, QRect(0, side + captionSpacing, width(), height() - side - captionSpacing));
}

void PhotoThumbnail::paintThumbnail(QPainter &painter, const QRect &frame) const
{
    QPainterPath clip;
    clip.addRoundedRect(frame, cornerRadius, cornerRadius);
    // save and restore keep the rounded clip from cutting off the focus ring and the caption
    // painted afterwards.
    painter.save();
    painter.setClipPath(clip);
    const QImage &picture = thumbnail();
    if (picture.isNull()) {
        const Theme &theme = Theme::instance();
        painter.fillRect(frame, theme[NamedColor::CardBackground]);
        IconProvider::paint(painter, frame, QStringLiteral("photo"), placeholderSymbol,
                            theme[NamedColor::TextTertiary]);
    } else {
        // Fill the square and crop the overflow, keeping the proportions.
        QRect source(QPoint(), picture.size().scaled(frame.size(), Qt::KeepAspectRatioByExpanding));
        source.moveCenter(frame.center());
        painter.drawImage(source, picture);
    }
    painter.restore();
}

void PhotoThumbnail::paintCaption(QPainter &painter, const QRect &area) const
{
    const QColor colour = Theme::instance()[NamedColor::TextTertiary];
    const int iconSize = captionIconSize();
    const int height = QFontMetrics(Typography::font(TextStyle::Caption)).height();
    // `left` centres the measured caption within the area.
    const qreal left = area.left() + (area.width() - captionWidth(m_label)) / 2.0;
    IconProvider::paint(painter, QRectF(left, area.top(), iconSize, height), m_icon, iconSize, colour);
    painter.setFont(Typography::font(TextStyle::Caption));
    painter.setPen(colour);
    painter.drawText(QRectF(left + iconSize + iconSpacing, area.top(), area.right() - left, height),
                     Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

} // namespace kestrova
