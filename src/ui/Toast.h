#pragma once

#include <QFrame>
#include <QPointer>

class QAbstractAnimation;
class QEasingCurve;
class QGraphicsOpacityEffect;
class QLabel;

namespace kestrova {

// A short word that something happened, shown over a window and gone without a click. Two forms:
// a dark pill next to the control it concerns, which fades and goes by itself; and a card with a
// symbol at the bottom of an area, which rises from the bottom edge while fading in and leaves
// the same way when told.
class Toast : public QFrame {
    Q_OBJECT

public:
    static constexpr int defaultHoldMs = 1600;
    static constexpr int defaultFadeMs = 400;
    static constexpr int slideMs = 250;

    // The pill, shown above `anchor` (below it when there is no room), inside the anchor's window.
    static Toast *showNear(QWidget *anchor, const QString &text, int holdMs = defaultHoldMs,
                           int fadeMs = defaultFadeMs);
    // The card, hidden until setShown(true); it stays centred at the bottom of `area` as the area
    // changes size.
    static Toast *atBottomOf(QWidget *area, const QString &symbol, const QColor &symbolColor,
                             const QString &text);

    QString text() const;
    // The card rises into place or leaves; a move under way is taken over from where it is.
    void setShown(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Form { pill, card };

    Toast(QWidget *parent, Form form, const QString &text);
    void addSymbol(const QString &symbol, const QColor &color);
    void placeNear(QWidget *anchor);
    QPoint bottomPosition(bool shown) const;
    void animate(bool shown, int durationMs, const QEasingCurve &curve);
    // Where a finished animation leaves the toast: the pill gone, the card in place or hidden.
    void settle();

    Form m_form;
    QLabel *m_text;
    QGraphicsOpacityEffect *m_opacity;
    bool m_shown = false;
    QPointer<QAbstractAnimation> m_animation;
};

} // namespace kestrova
