/*
 * A fixed-size clickable chip that draws a coloured dot and the storage caption on a rounded card
 * background. Both the drawing and the alert opened on click are read from one StorageStatus,
 * which setPersistence replaces before asking for a new size and repaint. A guarded pointer to the
 * open alert keeps further clicks from opening a second one.
 */
#include "library/SyncIndicatorView.h"

#include "ui/AlertBox.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace kestrova {

namespace {
// Dot diameter, gap between dot and text, and the horizontal and vertical padding, shared by
// sizeHint and paintEvent.
constexpr int kDot = 8;
constexpr int kSpacing = 8;
constexpr int kPadH = 14;
constexpr int kPadV = 8;
} // namespace

SyncIndicatorView::SyncIndicatorView(QWidget *parent)
    : QAbstractButton(parent)
    , m_status(PersistenceStatus::icloud, QString())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &SyncIndicatorView::showInfo);
    // A theme change only repaints, because every colour is read from the theme in paintEvent.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SyncIndicatorView::setPersistence(PersistenceStatus status, const QString &error)
{
    m_status = StorageStatus(status, error);
    setAccessibleName(m_status.caption());
    // The caption's width changes the size hint, so the layout is told to ask again.
    updateGeometry();
    update();
}

void SyncIndicatorView::showInfo()
{
    // While the earlier alert still exists the click does nothing; the QPointer becomes null once
    // that box is destroyed.
    if (m_info)
        return;
    auto *box = makeAlert(window(), m_status.title(), m_status.message(), QStringLiteral("info.circle"),
                          m_status.color());
    // The only button has the reject role and is also the escape button, so Esc closes the alert
    // the same way as OK.
    box->setEscapeButton(box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole));
    m_info = box;
    // open shows the box window-modal and returns at once, so the caller is not blocked.
    box->open();
}

// Example: a caption 60 pixels wide gives 14 + 8 + 8 + 60 + 14 = 104 in width; the height is 8
// above and below the taller of the text line and the dot.
QSize SyncIndicatorView::sizeHint() const
{
    const QFontMetrics metrics(Typography::font(TextStyle::Caption));
    return {kPadH + kDot + kSpacing + metrics.horizontalAdvance(m_status.caption()) + kPadH,
            kPadV + std::max(metrics.height(), kDot) + kPadV};
}

void SyncIndicatorView::paintEvent(QPaintEvent *)
{
    const Theme &theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // The radius is half the height, capped at 20, which gives rounded pill ends.
    const qreal radius = std::min(20.0, area.height() / 2);
    Paint::fillRounded(painter, area, radius, theme[NamedColor::CardBackground]);
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme[m_status.color()]);
    painter.drawEllipse(QRectF(kPadH, (area.height() - kDot) / 2, kDot, kDot));
    painter.setFont(Typography::font(TextStyle::Caption));
    painter.setPen(theme[NamedColor::TextSecondary]);
    const qreal x = kPadH + kDot + kSpacing;
    painter.drawText(QRectF(x, 0, area.width() - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_status.caption());
}

} // namespace kestrova
