#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kestrova {

// An indeterminate progress indicator: an arc turning while the widget is shown.
class ActivitySpinner : public QWidget {
    Q_OBJECT

public:
    explicit ActivitySpinner(int diameter, NamedColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setAngle(int degrees);

    NamedColor m_color;
    int m_timer = 0;
    int m_angle = 90;
};

} // namespace kestrova
