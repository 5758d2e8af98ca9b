#pragma once

#include "library/SortMenuController.h"

#include <QAbstractButton>

class QMenu;

namespace kestrova {

// The sort menu's button: arrows and the current key; a click opens the menu of keys.
class SortMenuView : public QAbstractButton {
    Q_OBJECT

public:
    SortMenuView(WarrantyViewModel &viewModel, bool compact, QWidget *parent = nullptr);

    // The menu as it would open now (the caller owns it).
    QMenu *buildMenu(QWidget *parent);
    SortMenuController &controller() { return m_controller; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showMenu();

    SortMenuController m_controller;
    bool m_compact;
};

} // namespace kestrova
