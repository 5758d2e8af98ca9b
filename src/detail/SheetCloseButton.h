#pragma once

#include <QToolButton>

namespace kestrova {

// The icon-only close button at the top of the detail and certificate sheets.
class SheetCloseButton : public QToolButton {
    Q_OBJECT

public:
    explicit SheetCloseButton(QWidget *parent = nullptr);

private:
    void applyColor();
};

} // namespace kestrova
