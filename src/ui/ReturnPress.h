#pragma once

#include <QObject>

class QCoreApplication;
class QWidget;

namespace kestrova {

// Return and Enter press the focused button as Space does, in every window: Qt leaves them to
// push buttons in a dialog, so tiles, tool buttons, sidebar rows and a main window's buttons
// would pass them on. Self-drawn controls marked with pressedByReturn() (the view-mode toggle,
// a product card) get Space too. Everything else keeps Return: a text field, a combo box, a spin
// box or a text edit answers it itself or leaves it to its dialog's default button, and check
// boxes leave it to their window.
class ReturnPress : public QObject {
    Q_OBJECT

public:
    // Filters the application's key events for as long as it runs.
    static void install(QCoreApplication &application);

    // Marks a control drawn by us that answers Space in its own key handler. Only marked
    // controls are sent Space: a widget's base class says nothing, since line edits, combo boxes
    // and spin boxes derive straight from QWidget as these controls do.
    static void pressedByReturn(QWidget &control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReturnPress(QObject *parent);
};

} // namespace kestrova
