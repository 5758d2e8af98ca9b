#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPixmap>

#include <functional>

namespace kestrova {

// A drop shadow drawn as Qt's draws it, but kept between paints. Qt's renders the widget anew
// and blurs it at every paint, which walks the whole window each time anything under the widget
// is redrawn; this one does so only when the widget's look or size changes. `look` gives a
// number that changes whenever the widget draws differently (pressed, focused, another theme).
class KeptDropShadow final : public QGraphicsDropShadowEffect {
    Q_OBJECT

public:
    explicit KeptDropShadow(std::function<int()> look, QObject *parent = nullptr);

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    void forget() { m_kept = QPixmap(); }

    std::function<int()> m_look;
    QPixmap m_kept;
    int m_keptLook = 0;
};

} // namespace kestrova
