#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kestrova {

// A plain container drawn as a filled rounded rectangle in a named colour of the theme.
class RoundedPanel : public QWidget {
    Q_OBJECT

public:
    RoundedPanel(NamedColor fill, qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NamedColor m_fill;
    qreal m_radius;
};

} // namespace kestrova
