#pragma once

#include "platform/files/ShareService.h"

#include <QMenu>

class QAbstractButton;

namespace kestrova {

// The small menu a share button opens: "Copier" and "Envoyer par e-mail". Each says what it did:
// a copy is confirmed, a mail program that cannot be opened is reported.
class ShareMenu : public QMenu {
    Q_OBJECT

public:
    using ItemSource = std::function<ShareItem()>;

    // Opens under `button` on each click; `item` is read when an entry is chosen.
    ShareMenu(QAbstractButton *button, ShareService &share, ItemSource item);

    QAction *copyAction() const { return m_copy; }
    QAction *emailAction() const { return m_email; }

    static QString copiedText();
    static QString emailFailedText();

private:
    void copyItem();
    void emailItem();

    QAbstractButton *m_button;
    ShareService &m_share;
    ItemSource m_item;
    QAction *m_copy;
    QAction *m_email;
};

} // namespace kestrova
