#include "ui/SheetPresentation.h"

#include "ui/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace kestrova {

namespace {

QWindow *ownerWindow(const QDialog &sheet)
{
    QWidget *parent = sheet.parentWidget();
    return parent ? parent->window()->windowHandle() : nullptr;
}

// Mapped and not minimised: some window managers keep a minimised window's exposure as it was.
bool onScreen(const QWindow &window)
{
    return window.isExposed() && !(window.windowStates() & Qt::WindowMinimized);
}

void openNow(QDialog &sheet)
{
    WindowPlacement::fitToScreen(sheet);
    // The native window exists from here on; the window manager learns whose sheet it is
    // before it is mapped.
    static_cast<void>(sheet.winId());
    if (QWindow *owner = ownerWindow(sheet))
        sheet.windowHandle()->setTransientParent(owner);
    sheet.open();
}

// Opens its sheet once the owner's window is on screen: exposed, that is mapped by the window
// manager, and not minimised. Lives as a child of the sheet, so a sheet closed meanwhile takes it along.
class OpenWhenExposed final : public QObject {
public:
    OpenWhenExposed(QDialog &sheet, QWindow &owner)
        : QObject(&sheet)
        , m_sheet(&sheet)
    {
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool change = event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange;
        if (change && onScreen(*static_cast<QWindow *>(watched))) {
            watched->removeEventFilter(this);
            // After the owner has drawn itself for this exposure.
            QMetaObject::invokeMethod(
                m_sheet,
                [sheet = m_sheet] {
                    if (sheet)
                        openNow(*sheet);
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QDialog> m_sheet;
};

} // namespace

void openSheet(QDialog &sheet)
{
    sheet.setWindowModality(Qt::WindowModal);
    QWindow *owner = ownerWindow(sheet);
    const bool ownerOnScreen = !sheet.parentWidget() || (owner && onScreen(*owner));
    if (ownerOnScreen) {
        openNow(sheet);
        return;
    }
    if (!owner) {
        // Not created yet: its native window comes with its first show.
        static_cast<void>(sheet.parentWidget()->window()->winId());
        owner = ownerWindow(sheet);
    }
    new OpenWhenExposed(sheet, *owner);
}

} // namespace kestrova
