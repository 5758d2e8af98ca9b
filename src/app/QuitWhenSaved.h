#pragma once

#include "core/QuitController.h"

#include <QObject>

class QMainWindow;

namespace kestrova {

class WarrantyRepository;

// A quit or a close of the main window waits, in the window, for the writes asked for before:
// the event loop runs on meanwhile, so a later launch still reaches this instance.
class QuitWhenSaved : public QObject {
    Q_OBJECT

public:
    QuitWhenSaved(WarrantyRepository &repository, QMainWindow &window);
    ~QuitWhenSaved() override;

    // The window is wanted again: the quit is called off.
    void cancel() { m_controller.cancel(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuitController m_controller;
};

} // namespace kestrova
