/*
 * Builds message boxes that delete themselves when they close, so the returned pointer is valid
 * only until then. makeAlert gives the themed look, and the failure alert and the delete
 * confirmation build on it. The save error uses QMessageBox's own warning icon. The open functions
 * call open(), which returns at once; the confirmation comes back unopened, for the caller to
 * open.
 */
#include "ui/AlertBox.h"

#include "ui/IconProvider.h"
#include "ui/PlainText.h"
#include "ui/Typography.h"

#include <QPushButton>

namespace kestrova {

QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(title);
    // The title is also the bold main text, set by the style sheet below.
    box->setText(title);
    box->setInformativeText(message);
    // This comes after both texts are set, so that it applies to them.
    makeTextsPlain(*box);
    box->setIconPixmap(
        IconProvider::pixmap(symbol, 40, Theme::instance()[symbolColor], box->devicePixelRatioF()));
    // The default message box wraps short messages into a narrow column.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: 600; min-width: 320px; }"
                                      "QLabel#qt_msgbox_informativelabel { min-width: 320px; }"));
    return box;
}

QMessageBox *openFailureAlert(QWidget *parent, const QString &title, const QString &message)
{
    QMessageBox *box = makeAlert(parent, title, message, QStringLiteral("exclamationmark.triangle.fill"),
                                 NamedColor::StatusExpired);
    // "OK" is also the escape button, so Escape closes the alert.
    box->setEscapeButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box->open();
    return box;
}

QMessageBox *openNotOpenedAlert(QWidget *parent, const QString &message)
{
    return openFailureAlert(parent, QStringLiteral("Ouverture impossible"), message);
}

QMessageBox *openSaveErrorAlert(QWidget *parent, const QString &message)
{
    auto *alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Erreur d'enregistrement"), message,
                                  QMessageBox::NoButton, parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    makeTextsPlain(*alert);
    alert->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    alert->open();
    return alert;
}

QMessageBox *makeDeleteConfirmation(QWidget *parent, std::function<void(bool confirmed)> finished)
{
    auto *box = makeAlert(parent, QStringLiteral("Supprimer cette garantie ?"),
                          QString::fromUtf8("Cette action est irréversible."), QStringLiteral("trash"),
                          NamedColor::StatusExpired);
    QPushButton *remove = box->addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    QPalette destructive = remove->palette();
    destructive.setColor(QPalette::ButtonText, Theme::instance()[NamedColor::StatusExpired]);
    remove->setPalette(destructive);
    // Return and Escape both pick "Annuler", so no key press alone deletes.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // However the box closes, only a click on "Supprimer" reports true. The lambda dies with the
    // box, which it captures raw.
    QObject::connect(box, &QMessageBox::finished, box, [box, remove, finished = std::move(finished)] {
        finished(box->clickedButton() == remove);
    });
    return box;
}

} // namespace kestrova
