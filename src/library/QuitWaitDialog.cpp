/*
 * A window-modal dialog that mirrors a QuitController. The controller's stateChanged signal drives
 * follow(), which sets the message, the button visibility and whether the dialog is shown. The
 * buttons only forward to the controller, and Escape or closing the window count as choosing to
 * wait.
 */
#include "library/QuitWaitDialog.h"

#include "ui/ActivityIndicator.h"
#include "ui/SheetPresentation.h"
#include "ui/Typography.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

QuitWaitDialog::QuitWaitDialog(QuitController &quit, QWidget *parent)
    : QDialog(parent)
    , m_quitController(quit)
{
    // Blocks only the parent window, not the whole application.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QuitController::waitingTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);

    auto *heading = new QHBoxLayout;
    heading->addWidget(new ActivityIndicator(20));
    auto *title = new QLabel(QuitController::waitingTitle());
    title->setFont(Typography::font(TextStyle::Headline));
    heading->addWidget(title, 1);
    layout->addLayout(heading);

    m_message = new QLabel;
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setMinimumWidth(360);
    layout->addWidget(m_message);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_quit = new QPushButton(QuitController::quitWithoutSavingText());
    // Not auto-default, so Enter never picks quitting without saving; waiting is the default.
    m_quit->setAutoDefault(false);
    m_keepWaiting = new QPushButton(QuitController::keepWaitingText());
    m_keepWaiting->setDefault(true);
    buttons->addWidget(m_quit);
    buttons->addWidget(m_keepWaiting);
    layout->addLayout(buttons);

    connect(m_keepWaiting, &QPushButton::clicked, &quit, &QuitController::keepWaiting);
    connect(m_quit, &QPushButton::clicked, &quit, &QuitController::quitWithoutSaving);
    connect(&quit, &QuitController::stateChanged, this, &QuitWaitDialog::follow);
    // Called once here so the dialog matches the controller's state at construction.
    follow();
}

QString QuitWaitDialog::message() const
{
    return m_message->text();
}

void QuitWaitDialog::follow()
{
    const QuitController::State state = m_quitController.state();
    m_message->setText(m_quitController.message());
    // Both choices are offered only once the wait is overdue; before that the dialog only shows
    // progress.
    const bool overdue = state == QuitController::State::overdue;
    m_keepWaiting->setVisible(overdue);
    m_quit->setVisible(overdue);
    // A running state means no quit is waiting, so the dialog is hidden.
    if (state == QuitController::State::running) {
        hide();
        return;
    }
    // The message length changes with the state, so the size is recomputed before showing.
    adjustSize();
    // The sheet is opened only once; later states just update the visible dialog.
    if (!isVisible())
        openSheet(*this);
}

void QuitWaitDialog::reject()
{
    // The base reject is not called, so the dialog stays open until the controller's state hides
    // it.
    m_quitController.keepWaiting();
}

void QuitWaitDialog::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the dialog open; the window's close button is treated like Escape.
    event->ignore();
    reject();
}

} // namespace kestrova
