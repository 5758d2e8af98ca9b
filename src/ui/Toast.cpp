/*
 * Two kinds of transient message are built on one QFrame with a QGraphicsOpacityEffect. The pill
 * is a dark capsule that paintEvent draws with white text; the card takes its look from a style
 * sheet built from the Theme. showNear places a pill beside its anchor and starts a linear
 * fade-out once the hold ends. atBottomOf makes a hidden card that follows its area's resizes
 * through an event filter. animate runs the fade, plus a slide along "pos" for the card, in one
 * parallel group held in m_animation so that a later call can stop it; settle runs only when a
 * group reaches its end.
 */
#include "ui/Toast.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

namespace kestrova {

namespace {

// Pixels between the pill and the edge of its anchor.
constexpr int anchorGap = 8;
// Pixels between a shown card's lower edge and the bottom of its area.
constexpr int cardBottomSpace = 40;
constexpr int cardSymbol = 16;

// This is called only from the constructor, so a card keeps the colours of the scheme that was in
// force when it was built.
QString cardStyleSheet()
{
    const Theme &theme = Theme::instance();
    // Stands in for the translucent material behind the card.
    const QColor background = withAlpha(theme[NamedColor::CardBackground], 0.85);
    // Qt style sheets write the namespace's "::" as "--". HexArgb gives #AARRGGBB, so the 0.85
    // opacity reaches the sheet.
    return QStringLiteral("kestrova--Toast { background: %1; border-radius: 12px; }"
                          "kestrova--Toast QLabel { color: %2; background: transparent; }")
        .arg(background.name(QColor::HexArgb), theme[NamedColor::TextPrimary].name());
}

} // namespace

Toast::Toast(QWidget *parent, Form form, const QString &text)
    : QFrame(parent)
    , m_form(form)
    , m_text(new QLabel(text, this))
    , m_opacity(new QGraphicsOpacityEffect(this))
{
    // Plain text makes a message containing "<" or "&" show as typed instead of being read as
    // markup.
    m_text->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    if (form == Form::pill) {
        row->setContentsMargins(16, 8, 16, 8);
        m_text->setFont(Typography::font(TextStyle::Subheadline, QFont::DemiBold));
        m_text->setAlignment(Qt::AlignCenter);
        QPalette p = m_text->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        m_text->setPalette(p);
    } else {
        row->setContentsMargins(16, 16, 16, 16);
        m_text->setFont(Typography::font(TextStyle::Body));
        setStyleSheet(cardStyleSheet());
    }
    row->addWidget(m_text);
    // The pill exists only to fade out, so it starts opaque. The card starts transparent and is
    // shown only by animate.
    m_shown = form == Form::pill;
    m_opacity->setOpacity(m_shown ? 1.0 : 0.0);
    setGraphicsEffect(m_opacity);
    // A word, not a control: clicks go to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

Toast *Toast::showNear(QWidget *anchor, const QString &text, int holdMs, int fadeMs)
{
    // The pill is parented to the anchor's top-level window rather than to the anchor, so it may
    // lie outside the anchor's bounds. settle deletes it after the fade, so the returned pointer
    // is stale after about holdMs + fadeMs.
    auto *toast = new Toast(anchor->window(), Form::pill, text);
    // Sizing must come first, because placeNear reads width() and height().
    toast->adjustSize();
    toast->placeNear(anchor);
    toast->show();
    toast->raise();
    // The toast is the timer's context, so the fade is dropped if the toast is destroyed first.
    QTimer::singleShot(holdMs, toast,
                       [toast, fadeMs] { toast->animate(false, fadeMs, QEasingCurve::Linear); });
    return toast;
}

Toast *Toast::atBottomOf(QWidget *area, const QString &symbol, const QColor &symbolColor, const QString &text)
{
    auto *toast = new Toast(area, Form::card, text);
    toast->addSymbol(symbol, symbolColor);
    toast->hide();
    // The card watches the area's resizes to stay centred at its bottom; see eventFilter.
    area->installEventFilter(toast);
    return toast;
}

void Toast::addSymbol(const QString &symbol, const QColor &color)
{
    auto *icon = new QLabel(this);
    // Rendering at the area's device pixel ratio keeps the symbol sharp on high-density screens.
    icon->setPixmap(IconProvider::pixmap(symbol, cardSymbol, color, parentWidget()->devicePixelRatioF()));
    // Index 0 puts the symbol to the left of the text.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, icon);
}

QString Toast::text() const
{
    return m_text->text();
}

void Toast::placeNear(QWidget *anchor)
{
    QWidget *window = parentWidget();
    const QRect target(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    // The pill goes above the anchor when it fits. For example, with the anchor's top at 30 and a
    // pill 32 high, y = 30 − 8 − 32 = −10, so the pill drops below the anchor.
    int y = target.top() - anchorGap - height();
    if (y < 0)
        y = target.bottom() + anchorGap;
    // The pill is centred on the anchor and clamped to the window. The max(0, …) keeps the upper
    // bound of the clamp at or above 0 when the pill is wider than the window; the pill then sits
    // at x = 0.
    const int x = std::clamp(target.center().x() - width() / 2, 0, std::max(0, window->width() - width()));
    move(x, y);
}

QPoint Toast::bottomPosition(bool shown) const
{
    const QWidget *area = parentWidget();
    const int x = (area->width() - width()) / 2;
    // A hidden card's top lies on the area's bottom edge, just out of view, which is where a rise
    // starts.
    return {x, shown ? area->height() - height() - cardBottomSpace : area->height()};
}

bool Toast::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parent()) {
        adjustSize();
        // A running slide is not disturbed here; settle puts the card in its final place
        // afterwards.
        if (!m_animation || m_animation->state() != QAbstractAnimation::Running)
            move(bottomPosition(m_shown));
    }
    return QFrame::eventFilter(watched, event);
}

void Toast::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    animate(shown, slideMs, QEasingCurve::InOutQuad);
}

void Toast::animate(bool shown, int durationMs, const QEasingCurve &curve)
{
    // Setting m_shown before anything else means setShown and settle read the target state, even
    // while a move is under way.
    m_shown = shown;
    if (m_animation)
        m_animation->stop();
    auto *group = new QParallelAnimationGroup(this);
    // No start value is set, so the fade starts from the current opacity and a reversal continues
    // smoothly.
    auto *fade = new QPropertyAnimation(m_opacity, "opacity");
    fade->setEndValue(shown ? 1.0 : 0.0);
    group->addAnimation(fade);
    if (m_form == Form::card) {
        adjustSize();
        auto *move = new QPropertyAnimation(this, "pos");
        // A visible card starts from where it is now; a hidden card starts below the edge.
        move->setStartValue(isVisible() ? pos() : bottomPosition(false));
        move->setEndValue(bottomPosition(shown));
        group->addAnimation(move);
    }
    // Both animations get the same duration and curve, so the fade and the slide end together.
    for (int i = 0; i < group->animationCount(); ++i) {
        auto *animation = static_cast<QPropertyAnimation *>(group->animationAt(i));
        animation->setDuration(durationMs);
        animation->setEasingCurve(curve);
    }
    // Showing happens before the animation starts; hiding waits for settle, after the fade has
    // ended.
    if (shown) {
        show();
        raise();
    }
    connect(group, &QAbstractAnimation::finished, this, &Toast::settle);
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void Toast::settle()
{
    if (m_form == Form::pill)
        deleteLater();
    else if (m_shown)
        // The area may have changed size while the card rose.
        move(bottomPosition(true));
    else
        hide();
}

// The card is drawn by its style sheet. The pill is a capsule whose radius is half its height,
// filled with a fixed translucent dark colour in both schemes.
void Toast::paintEvent(QPaintEvent *event)
{
    if (m_form == Form::card) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(28, 28, 30, 230));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace kestrova
