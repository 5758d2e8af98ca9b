#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kestrova {

// The bar from purchase to expiry: a track, the elapsed share filled in the status colour and
// a white knob at the end of the fill.
class TimelineBar : public QWidget {
    Q_OBJECT

public:
    TimelineBar(double progress, NamedColor color, QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    QSize sizeHint() const override { return {200, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress;
    NamedColor m_color;
};

} // namespace kestrova
