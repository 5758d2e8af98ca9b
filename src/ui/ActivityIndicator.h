#pragma once

#include <QWidget>

namespace kestrova {

// An indeterminate progress indicator: spokes fading round a circle, turning while shown.
class ActivityIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ActivityIndicator(int diameter, QWidget *parent = nullptr);

    bool isAnimating() const { return m_timer != 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_timer = 0;
    int m_step = 0;
};

} // namespace kestrova
