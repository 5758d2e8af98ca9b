#pragma once

#include <QObject>

class QCoreApplication;

namespace kestrova {

// Return and Enter press the focused button as Space does, in every window: Qt leaves them to
// push buttons in a dialog, so tiles, tool buttons, sidebar rows and a main window's buttons
// would pass them on. Self-drawn controls that answer Space (the view-mode toggle, a product
// card) get it too. Check boxes keep Return for their window.
class ReturnPress : public QObject {
    Q_OBJECT

public:
    // Filters the application's key events for as long as it runs.
    static void install(QCoreApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReturnPress(QObject *parent);
};

} // namespace kestrova
