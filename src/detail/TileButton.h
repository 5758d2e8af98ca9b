#pragma once

#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QAbstractButton>

#include <functional>

namespace kestrova {

// A flat button drawn as a filled rounded shape with a symbol and a caption, either side by
// side or the symbol above. Colours come from the theme at paint time, so a scheme change
// needs no rebuild.
class TileButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Arrangement { row, column };
    using Brush = std::function<QBrush(const QRectF &rect)>;

    struct Look {
        Arrangement arrangement = Arrangement::row;
        TextStyle textStyle = TextStyle::Headline;
        QFont::Weight weight = QFont::DemiBold;
        int iconSize = 16;
        int verticalPadding = 14;
        qreal radius = 12;
        Brush background;
        std::function<QColor()> foreground;
        int horizontalPadding = 16;
    };

    TileButton(const QString &icon, const QString &label, Look look, QWidget *parent = nullptr);

    QString iconName() const { return m_icon; }
    void setIconName(const QString &icon);
    void setLabel(const QString &label);
    // Turns the symbol into a spinning arc while something runs.
    void setBusy(bool busy);
    bool isBusy() const { return m_busyTimer != 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Background of one named colour at an opacity, and a left-to-right gradient of two.
    static Brush fill(NamedColor color, double opacity = 1.0);
    static Brush gradient(NamedColor from, NamedColor to, bool diagonal);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void paintSymbol(QPainter &painter, const QRectF &rect, const QColor &color) const;

    QString m_icon;
    Look m_look;
    int m_busyTimer = 0;
    int m_busyAngle = 0;
};

} // namespace kestrova
