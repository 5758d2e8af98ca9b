/*
 * Paints the attachment card: a rounded card fill, a focus ring when the widget shows focus, an 80
 * by 60 preview at the left, a title and caption naming the kind of document, and an action icon
 * at the right edge. The preview image and the PDF flag come from the ThumbnailButton base through
 * thumbnail() and isPDF(). Until an image is there, a PDF draws its document symbol in the frame,
 * while bytes that are neither PDF nor image make the paint return before anything is drawn.
 */
#include "editor/AttachmentThumbnail.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

namespace {

// Margin around the preview frame, and between the right-hand icon and the card's edge.
constexpr int inset = 12;
const QSize previewSize(80, 60);

} // namespace

AttachmentThumbnail::AttachmentThumbnail(QWidget *parent)
    : ThumbnailButton(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AttachmentThumbnail::sizeHint() const
{
    // The height is the preview plus one inset above and one below: 60 + 2 × 12 = 84; the width of
    // 300 is only a preference, since the horizontal policy is Expanding.
    return {300, previewSize.height() + 2 * inset};
}

void AttachmentThumbnail::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(card, theme[NamedColor::CardBackground]);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, QRectF(rect()), 12);

    // Centred vertically: at a height of 84 the frame's top is (84 − 60) / 2 = 12.
    const QRect frame(QPoint(inset, (height() - previewSize.height()) / 2), previewSize);
    const QImage &preview = thumbnail();
    if (preview.isNull()) {
        IconProvider::paint(painter, frame, QStringLiteral("doc.fill"), 32, theme[NamedColor::StatusActive]);
    } else {
        // Scaled to cover the whole 80 by 60 frame, so one side overflows: a 600 by 1200 portrait
        // becomes 80 by 160, and the drawImage source rectangle below crops it.
        const QImage filled =
            preview.scaled(previewSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(frame), 8, 8);
        painter.save();
        painter.setClipPath(clip);
        // PDF pages are drawn without a background of their own.
        if (isPDF())
            painter.fillPath(clip, Qt::white);
        // A taller picture shows its top, where a receipt or a page names the store; a wider one
        // its middle.
        painter.drawImage(frame, filled,
                          QRect(QPoint((filled.width() - previewSize.width()) / 2, 0), previewSize));
        painter.restore();
        // A white page on a white card needs an edge to be seen.
        painter.setPen(QPen(theme[NamedColor::Border], 1));
        painter.drawPath(clip);
    }

    // frame.right() is the frame's last pixel column, hence the + 1: with the inset of 12 it is
    // 91, so the text starts at 104 for a PDF and at 100 for an image.
    const int textLeft = frame.right() + 1 + (isPDF() ? 12 : 8);
    const QFont title = Typography::font(TextStyle::Subheadline, QFont::Medium);
    const QFont caption = Typography::font(TextStyle::Caption);
    const int titleHeight = QFontMetrics(title).height();
    // Title and caption, 4 pixels apart, are centred together as one block.
    const int top = (height() - titleHeight - 4 - QFontMetrics(caption).height()) / 2;
    painter.setFont(title);
    painter.setPen(theme[NamedColor::TextPrimary]);
    // 40 pixels are kept free at the right for the action icon.
    painter.drawText(QRect(textLeft, top, width() - textLeft - 40, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     isPDF() ? QStringLiteral("Document PDF") : QStringLiteral("Image"));
    painter.setFont(caption);
    painter.setPen(theme[NamedColor::TextTertiary]);
    painter.drawText(
        QRect(textLeft, top + titleHeight + 4, width() - textLeft - 40, QFontMetrics(caption).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        isPDF() ? QString::fromUtf8("Cliquez pour prévisualiser") : QStringLiteral("Cliquez pour agrandir"));
    IconProvider::paint(painter, QRectF(width() - inset - 20, 0, 20, height()),
                        isPDF() ? QStringLiteral("eye")
                                : QStringLiteral("arrow.up.left.and.arrow.down.right"),
                        16, theme[NamedColor::TextTertiary]);
}

} // namespace kestrova
