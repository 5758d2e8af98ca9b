#pragma once

#include "detail/TileButton.h"

namespace kestrova {

// One tile of the detail sheet's action grid: a symbol over a caption on the card colour.
class ActionButton : public TileButton {
    Q_OBJECT

public:
    ActionButton(const QString &icon, const QString &label, QWidget *parent = nullptr);
};

} // namespace kestrova
