#pragma once

#include "core/QuitController.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kestrova {

// Over the main window while a quit waits for the writes: "Enregistrement en cours…", and past
// the bound how many changes are not saved, with the choice to wait or to quit without them.
// Shown and hidden with the quit's state; only its buttons end it.
class QuitWaitDialog : public QDialog {
    Q_OBJECT

public:
    QuitWaitDialog(QuitController &quit, QWidget *parent);

    QPushButton *keepWaitingButton() const { return m_keepWaiting; }
    QPushButton *quitButton() const { return m_quit; }
    QString message() const;

public slots:
    // Escape asks to wait on rather than to give anything up.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void follow();

    QuitController &m_quitController;
    QLabel *m_message = nullptr;
    QPushButton *m_keepWaiting = nullptr;
    QPushButton *m_quit = nullptr;
};

} // namespace kestrova
