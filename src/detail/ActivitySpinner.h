#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kestrova {

// An indeterminate progress indicator: an arc turning while the widget is shown.
class ActivitySpinner : public QWidget {
    Q_OBJECT

public:
    explicit ActivitySpinner(int diameter, NamedColor color, QWidget *parent = nullptr);

    // For still pictures of the sheet: where the arc starts, in degrees.
    void setAngle(int degrees);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    NamedColor m_color;
    int m_timer = 0;
    int m_angle = 90;
};

} // namespace kestrova
