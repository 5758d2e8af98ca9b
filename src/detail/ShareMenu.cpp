/*
 * A popup menu owned by the share button, with a copy action and an email action. Each click on
 * the button pops the menu just below it, at least as wide as the button. Each action asks the
 * item source for the current item when it is chosen, then hands it to the share service. The
 * result is reported through a toast near the button.
 */
#include "detail/ShareMenu.h"

#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Toast.h"

#include <QAbstractButton>
#include <QPointer>

namespace kestrova {

ShareMenu::ShareMenu(QAbstractButton *button, ShareService &share, ItemSource item)
    : QMenu(button)
    , m_button(button)
    , m_share(share)
    , m_item(std::move(item))
{
    const QColor iconColor = Theme::instance()[NamedColor::TextPrimary];
    m_copy = addAction(IconProvider::icon(QStringLiteral("doc.on.doc"), iconColor), QStringLiteral("Copier"));
    m_email = addAction(IconProvider::icon(QStringLiteral("envelope"), iconColor),
                        QStringLiteral("Envoyer par e-mail"));
    connect(m_copy, &QAction::triggered, this, &ShareMenu::copyItem);
    connect(m_email, &QAction::triggered, this, &ShareMenu::emailItem);
    // The width is set again on each click because the button may have been resized since; the
    // menu opens at the button's bottom-left corner.
    connect(button, &QAbstractButton::clicked, this, [this] {
        setMinimumWidth(m_button->width());
        popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
    });
}

QString ShareMenu::copiedText()
{
    return QString::fromUtf8("Copié dans le presse-papiers");
}

QString ShareMenu::emailFailedText()
{
    return QString::fromUtf8("Aucune messagerie n'a pu être ouverte");
}

void ShareMenu::copyItem()
{
    // The copy is confirmed as soon as the share service's copy call returns.
    m_share.copy(m_item());
    Toast::showNear(m_button, copiedText());
}

void ShareMenu::emailItem()
{
    // The answer may come after the sheet has closed.
    QPointer<QAbstractButton> button(m_button);
    // The callback captures only a QPointer, never this. When the button is gone by the time the
    // answer comes, the failure toast is skipped.
    m_share.sendByEmail(m_item(), [button](bool opened) {
        if (!opened && button)
            Toast::showNear(button, emailFailedText());
    });
}

} // namespace kestrova
