#include "ui/AppStyle.h"

#include "ui/Paint.h"
#include "ui/Theme.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace kestrova {

namespace {

// The box leaves room around it for the focus ring inside the indicator's square.
constexpr int kIndicator = 20;
constexpr qreal kBox = 14;
constexpr qreal kBoxRadius = 3.5;

} // namespace

AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
        return kIndicator;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
        drawCheckBox(option, painter);
        return;
    case PE_FrameFocusRect:
        if (showsFocusFrame(option, widget))
            Paint::focusRing(*painter, focusRect(option, widget), 4);
        return;
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion's own edge of a focused field is too faint on a dark card.
        if (option->state & State_HasFocus)
            Paint::focusRing(*painter, QRectF(option->rect), 4);
        return;
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A text field of several lines: Fusion keeps its frame the same with or without focus.
        if (qobject_cast<const QAbstractScrollArea *>(widget) && widget->hasFocus() &&
            (option->state & State_KeyboardFocusChange))
            Paint::focusRing(*painter, QRectF(option->rect), 4);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

bool AppStyle::showsFocusFrame(const QStyleOption *option, const QWidget *widget)
{
    // A push button, plain or with its own style sheet, wears the ring whenever it has the focus,
    // as a text field does: a sheet opens with the focus on one ("Annuler", "Fermer"), which
    // Return then presses.
    if (qobject_cast<const QPushButton *>(widget))
        return option->state & State_HasFocus;
    // Others like Fusion, only once the keyboard has moved the focus; a check box shows it on its box.
    return (option->state & State_KeyboardFocusChange) && !qobject_cast<const QCheckBox *>(widget);
}

QRectF AppStyle::focusRect(const QStyleOption *option, const QWidget *widget)
{
    // A push button is ringed whole: its own focus rectangle hugs the text of a flat link.
    if (qobject_cast<const QPushButton *>(widget))
        return QRectF(widget->rect());
    return QRectF(option->rect).adjusted(-1, -1, 1, 1);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The application's style sheet keeps Fusion's focus frame from a plain push button; one
    // with its own sheet is drawn by the sheet and asks for the frame instead.
    if (element == CE_PushButton && showsFocusFrame(option, widget))
        Paint::focusRing(*painter, focusRect(option, widget), 4);
    // Fusion draws no focus on a tab of a tab bar.
    const State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if (element == CE_TabBarTab && (option->state & keyboardFocus) == keyboardFocus)
        Paint::focusRing(*painter, QRectF(option->rect).adjusted(1, 1, -1, -1), 4);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                  QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Lists and date or number fields: the same faint edge as a text field.
    if ((control == CC_ComboBox || control == CC_SpinBox) && (option->state & State_HasFocus))
        Paint::focusRing(*painter, QRectF(option->rect), 4);
}

void AppStyle::drawCheckBox(const QStyleOption *option, QPainter *painter)
{
    const Theme &theme = Theme::instance();
    const QRectF area(option->rect);
    const QRectF box(area.center().x() - kBox / 2, area.center().y() - kBox / 2, kBox, kBox);
    const bool on = option->state & (State_On | State_NoChange);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.45);
    if (on) {
        Paint::fillRounded(*painter, box, kBoxRadius, theme.focus());
        // White on the light scheme's dark accent, the window's colour on the dark scheme's bright one.
        const QColor mark =
            theme.scheme() == ColorScheme::dark ? theme[NamedColor::Background] : QColor(Qt::white);
        QPainterPath path;
        if (option->state & State_NoChange) {
            path.moveTo(box.left() + 3.5, box.center().y());
            path.lineTo(box.right() - 3.5, box.center().y());
        } else {
            path.moveTo(box.left() + 3.2, box.top() + 7.2);
            path.lineTo(box.left() + 5.9, box.top() + 9.9);
            path.lineTo(box.right() - 3.2, box.top() + 4.2);
        }
        painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
    } else {
        Paint::fillRounded(*painter, box, kBoxRadius, theme[NamedColor::CardBackground]);
        Paint::strokeRounded(*painter, box, kBoxRadius, theme.outline(), 1.5);
    }
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
        Paint::focusRing(*painter, box.adjusted(-3, -3, 3, 3), kBoxRadius + 3);
    painter->restore();
}

} // namespace kestrova
