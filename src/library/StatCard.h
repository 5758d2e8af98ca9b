#pragma once

#include "ui/RoundedPanel.h"
#include "ui/Theme.h"

namespace kestrova {

// One figure tile of the statistics sheet: a symbol, the figure, and its caption.
class StatCard : public RoundedPanel {
    Q_OBJECT

public:
    StatCard(const QString &title, const QString &value, const QString &icon, NamedColor color,
             QWidget *parent = nullptr);
};

} // namespace kestrova
