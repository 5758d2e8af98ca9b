#pragma once

#include <QLabel>

class QPropertyAnimation;

namespace kestrova {

// A short word that something happened, shown over a window next to the control it concerns;
// it fades by itself and is gone without a click.
class Toast : public QLabel {
    Q_OBJECT

public:
    static constexpr int defaultHoldMs = 1600;
    static constexpr int defaultFadeMs = 400;

    // Shown above `anchor` (below it when there is no room), inside the anchor's window.
    static Toast *showNear(QWidget *anchor, const QString &text, int holdMs = defaultHoldMs,
                           int fadeMs = defaultFadeMs);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Toast(QWidget *window, const QString &text);
    void placeNear(QWidget *anchor);
    void fadeAfter(int holdMs, int fadeMs);
};

} // namespace kestrova
