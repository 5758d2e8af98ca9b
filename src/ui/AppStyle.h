#pragma once

#include <QProxyStyle>

namespace kestrova {

// Fusion with the theme's focus ring and check boxes: Fusion's own focus frame is a faint
// tint and its check box edge is darker than the window, which vanishes on a dark card.
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    AppStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    static void drawCheckBox(const QStyleOption *option, QPainter *painter);
    static bool showsFocusFrame(const QStyleOption *option, const QWidget *widget);
    static QRectF focusRect(const QStyleOption *option, const QWidget *widget);
};

} // namespace kestrova
