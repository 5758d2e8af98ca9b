/*
 * A 220-pixel-tall drop target with a dashed rounded border, an icon circle, a headline, a caption
 * and a browse button. Clicking inside the rounded shape or pressing the button emits
 * browseRequested; dragging acceptable content over it highlights the zone, and a drop emits
 * dropped with what DroppedDocument makes of the data. blockTop is shared by painting and button
 * placement, so the drawn block and the button stay aligned.
 */
#include "editor/DropZone.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace kestrova {

namespace {

constexpr int zoneHeight = 220;
constexpr int radius = 20;
constexpr int iconCircle = 64;

} // namespace

DropZone::DropZone(QWidget *parent)
    : QWidget(parent)
    , m_browse(new QPushButton(QStringLiteral("Parcourir..."), this))
{
    setAcceptDrops(true);
    setFixedHeight(zoneHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    m_browse->setFont(Typography::font(TextStyle::Subheadline, QFont::Medium));
    m_browse->setCursor(Qt::PointingHandCursor);
    m_browse->setFlat(true);
    const Theme &theme = Theme::instance();
    // The text takes the active colour and the background the same colour at 10 percent; HexArgb
    // keeps that alpha in the style sheet's colour.
    m_browse->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px;"
                       " padding: 8px 16px; }")
            .arg(theme[NamedColor::StatusActive].name(),
                 withAlpha(theme[NamedColor::StatusActive], 0.1).name(QColor::HexArgb)));
    connect(m_browse, &QPushButton::clicked, this, &DropZone::browseRequested);
}

QSize DropZone::sizeHint() const
{
    return {400, zoneHeight};
}

QPainterPath DropZone::shape() const
{
    QPainterPath path;
    // The 1-pixel inset keeps the 2-pixel border inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    return path;
}

void DropZone::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    const QColor active = theme[NamedColor::StatusActive];
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(), m_isDropTargeted ? withAlpha(active, 0.1) : theme[NamedColor::CardBackground]);
    QPen border(m_isDropTargeted ? active : theme[NamedColor::Border], 2);
    border.setDashPattern({4, 4}); // in pen widths: 8 points drawn, 8 points gap
    painter.setPen(border);
    painter.drawPath(shape());

    const QFont headline = Typography::font(TextStyle::Headline);
    const QFont caption = Typography::font(TextStyle::Caption);
    const int headlineHeight = QFontMetrics(headline).height();
    const int captionHeight = QFontMetrics(caption).height();
    // Drawing starts at the shared block top and moves down by each item's height plus its gap.
    int y = blockTop();
    const QRectF circle((width() - iconCircle) / 2.0, y, iconCircle, iconCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(active, 0.1));
    painter.drawEllipse(circle);
    IconProvider::paint(painter, circle,
                        m_isDropTargeted ? QStringLiteral("arrow.down.doc.fill")
                                         : QStringLiteral("doc.badge.plus"),
                        28, active);
    y += iconCircle + 16;
    painter.setFont(headline);
    painter.setPen(theme[NamedColor::TextPrimary]);
    painter.drawText(QRect(0, y, width(), headlineHeight), Qt::AlignCenter,
                     QString::fromUtf8("Glissez-déposez votre fichier"));
    y += headlineHeight + 8;
    painter.setFont(caption);
    painter.setPen(theme[NamedColor::TextTertiary]);
    painter.drawText(QRect(0, y, width(), captionHeight), Qt::AlignCenter,
                     QStringLiteral("PDF, JPG, PNG ou HEIC"));
}

// Icon circle, headline, caption and button form one block centred in the zone.
int DropZone::blockTop() const
{
    const int texts = QFontMetrics(Typography::font(TextStyle::Headline)).height() + 8 +
                      QFontMetrics(Typography::font(TextStyle::Caption)).height();
    // For example, with a headline 20 high, a caption 15 and a button 32: texts are 43, the block
    // is 64 + 16 + 43 + 16 + 32 = 171, and its top is (220 − 171) / 2 = 24.
    return (height() - (iconCircle + 16 + texts + 16 + m_browse->sizeHint().height())) / 2;
}

void DropZone::resizeEvent(QResizeEvent *)
{
    const QSize button = m_browse->sizeHint();
    // The button is placed from the bottom by the same margin as the block's top: in the example
    // its top is 220 − 24 − 32 = 164.
    m_browse->setGeometry((width() - button.width()) / 2, height() - blockTop() - button.height(),
                          button.width(), button.height());
}

void DropZone::mousePressEvent(QMouseEvent *event)
{
    // Clicks in the corners outside the rounded shape do nothing.
    if (event->button() == Qt::LeftButton && shape().contains(event->position()))
        emit browseRequested();
}

void DropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // An ignored drag leaves the zone unhighlighted, and no drop follows.
    if (!DroppedDocument::isAcceptable(*event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    setDropTargeted(true);
}

void DropZone::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropTargeted(false);
}

void DropZone::dropEvent(QDropEvent *event)
{
    // The highlight is reset before the document is handed on.
    setDropTargeted(false);
    event->acceptProposedAction();
    emit dropped(DroppedDocument::fromMimeData(*event->mimeData()));
}

void DropZone::setDropTargeted(bool targeted)
{
    // An unchanged state causes no repaint.
    if (m_isDropTargeted == targeted)
        return;
    m_isDropTargeted = targeted;
    update();
}

} // namespace kestrova
