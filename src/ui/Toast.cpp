#include "ui/Toast.h"

#include "ui/Typography.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace kestrova {

namespace {

constexpr int kGap = 8;

} // namespace

Toast::Toast(QWidget *window, const QString &text)
    : QLabel(text, window)
{
    setTextFormat(Qt::PlainText);
    setFont(Typography::font(TextStyle::Subheadline, QFont::DemiBold));
    setAlignment(Qt::AlignCenter);
    setContentsMargins(16, 8, 16, 8);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    // A word, not a control: clicks go to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

Toast *Toast::showNear(QWidget *anchor, const QString &text, int holdMs, int fadeMs)
{
    auto *toast = new Toast(anchor->window(), text);
    toast->adjustSize();
    toast->placeNear(anchor);
    toast->QLabel::show();
    toast->raise();
    toast->fadeAfter(holdMs, fadeMs);
    return toast;
}

void Toast::placeNear(QWidget *anchor)
{
    QWidget *window = parentWidget();
    const QRect target(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    int y = target.top() - kGap - height();
    if (y < 0)
        y = target.bottom() + kGap;
    const int x = std::clamp(target.center().x() - width() / 2, 0, std::max(0, window->width() - width()));
    move(x, y);
}

void Toast::fadeAfter(int holdMs, int fadeMs)
{
    auto *opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(1.0);
    setGraphicsEffect(opacity);
    auto *fade = new QPropertyAnimation(opacity, "opacity", this);
    fade->setDuration(fadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    QTimer::singleShot(holdMs, fade, [fade] { fade->start(); });
}

void Toast::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(28, 28, 30, 230));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace kestrova
