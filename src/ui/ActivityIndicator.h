#pragma once

#include "core/ColorScheme.h"

#include <QWidget>

#include <optional>

namespace kestrova {

// An indeterminate progress indicator: spokes fading round a circle, turning while shown.
class ActivityIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ActivityIndicator(int diameter, QWidget *parent = nullptr);

    bool isAnimating() const { return m_timer != 0; }
    // Spokes in this scheme's colours whatever the application's: for a sign on a surface that
    // looks the same in both, such as the PDF viewer's black.
    void setScheme(ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_timer = 0;
    int m_step = 0;
    std::optional<ColorScheme> m_scheme;
};

} // namespace kestrova
